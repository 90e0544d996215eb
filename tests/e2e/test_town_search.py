#!/usr/bin/env python3
"""Town search on a real desktop (Xvfb, IceWM), driven only from outside: the demo profile's
towns query becomes a geocoding search with "@query@"; on the settings dialog's Region page
"Novosib" is typed into the search field and Enter searches the loopback service; the town
found is chosen at once, and after OK its weather is fetched.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/)."""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import SETTINGS_PAGE_ENTRY as PAGE_ENTRY, SETTINGS_SEARCH_FIELD as SEARCH_FIELD, demo_session
from harness.processes import CheckFailed, check, run_check_script, wait_until

ANSWER = Path(__file__).resolve().parents[1] / "fixtures" / "e2e" / "geocoding-novosib.json"


def main(executable, build):
    shots = Path(build) / "e2e"
    with demo_session(executable) as session:
        profile = session.serve_town_search(ANSWER)
        applet = session.start_applet()
        try:
            run_checks(session, applet, profile)
        except CheckFailed:
            print(f"screenshot of the failure: {session.desktop.screenshot(shots / 'town-search-failure.png')}")
            raise


def run_checks(session, applet, profile):
    desktop, service = session.desktop, session.service
    icon = session.wait_for_first_fetch(applet)

    dialogs = applet.dialog_windows
    dialog = applet.open_settings_dialog(icon)

    def click(place):
        desktop.click_in(dialog, place)
        time.sleep(0.3)

    click(PAGE_ENTRY(1))
    click(SEARCH_FIELD)
    desktop.run("xdotool", "type", "--delay", "60", "Novosib")
    desktop.run("xdotool", "key", "Return")
    wait_until(lambda: "name=Novosib&" in service.last_request(), 5, "the search sent to the service",
               seen=lambda: service.last_request())
    time.sleep(1.0)
    check(dialogs() != [], "the dialog still open after Enter in the search field", "it closed")
    print("ok: typing \"Novosib\" and Enter searched the loopback geocoding service")

    click(PAGE_ENTRY(1))
    desktop.run("xdotool", "key", "Return")  # Enter on the Region page: OK
    wait_until(lambda: not dialogs(), 5, "Enter on the Region page to close the dialog",
               seen=lambda: "the dialog still mapped")
    wait_until(lambda: "29634" in service.last_request(), 5, "a fetch for the town found (29634)",
               seen=lambda: service.last_request())
    saved = profile.read_text()
    check("TownName=Novosibirsk, Novosibirsk Oblast, RU" in saved and "Novosibirsk Oblast, RU@29634" in saved,
          "the town found stored as the town and in the towns block", saved[-300:])
    print("ok: the town found was fetched after OK and stored with the other towns")
    applet.stop()


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
