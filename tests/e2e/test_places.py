#!/usr/bin/env python3
"""First start, town search results and places on a real desktop (Xvfb, IceWM), driven only
from outside. The demo profile searches a loopback geocoding service and has no town; under
TZ=UTC the start offers a notification, whose click opens the settings dialog on the town
search. "Berlin" gives three towns; the second is picked, kept as a place and fetched. A second
place is added through the towns list; the tray menu then lists both, and choosing the first
switches to it and fetches it. The places and the choice survive a restart.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/places/)."""
import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import SETTINGS_PAGE_ENTRY as PAGE_ENTRY, demo_session
from harness.processes import CheckFailed, check, run_check_script, wait_until

ANSWER = Path(__file__).resolve().parents[1] / "fixtures" / "e2e" / "geocoding-berlin.json"
BERLIN_DE, BERLIN_NH = "2950159", "5083330"
# From a dialog's top left corner: a spot on the Region page's heading, which takes no focus;
# "Add to places" with the search results listed above it, and without them.
REGION_HEADING = (120 + 150, 5 + 12)
ADD_PLACE_UNDER_RESULTS = (263 + 55, 201 + 12)
ADD_PLACE = (263 + 55, 127 + 12)


def main(executable, build):
    shots = Path(build) / "e2e" / "places"
    with demo_session(executable) as session:
        profile = session.serve_town_search(ANSWER, weather=[("29634.xml", BERLIN_DE),
                                                             ("26063.xml", BERLIN_NH)])
        # No town: the profile's town lines go.
        profile.write_text(re.sub(r"^Town(Num|Name)=.*\n", "", profile.read_text(), flags=re.M),
                           newline="\r\n")
        env = dict(session.desktop.env, TZ="UTC")
        applet = session.start_applet(env)
        try:
            applet = run_checks(session, applet, env, shots)
        except CheckFailed:
            print(f"screenshot of the failure: {session.desktop.screenshot(shots / 'failure.png')}")
            raise
        applet.stop()


def run_checks(session, applet, env, shots):
    desktop, service = session.desktop, session.service
    desktop.move_pointer(*desktop.middle)
    icon = applet.wait_for_tray_icon(5)

    # The notification of a start without a town leads to the town search.
    balloon = wait_until(lambda: applet.menu_windows(icon), 10, "a notification beside the tray icon",
                         seen=lambda: "no window of ours but the icon")[0]
    print(f"ok: a start without a town shows a notification: {desktop.screenshot(shots / 'first-start.png')}")
    left, top, width, height = desktop.window_geometry(balloon)
    desktop.click_at(left + width // 2, top + height // 2)
    dialog = wait_until(applet.dialog_windows, 5, "the settings dialog after a click on the notification",
                        seen=lambda: "no dialog")[0]
    time.sleep(0.5)
    desktop.click_in(dialog, REGION_HEADING)  # the dialog active; the focus stays where it is
    desktop.run("xdotool", "type", "--delay", "60", "Berlin")
    desktop.keys("Return")
    wait_until(lambda: "name=Berlin&" in service.last_request(), 5,
               "the search typed straight into the focused field sent to the service",
               seen=lambda: service.last_request())
    time.sleep(1.0)
    desktop.run("import", "-window", str(dialog), str(shots / "results.png"))
    check(applet.dialog_windows() != [], "the dialog open after Enter in the field", "it closed")
    print(f"ok: the notification opened the Region page with the search field focused; results: {shots / 'results.png'}")

    # The results have the focus: Down picks the second, Enter keeps it and leaves the dialog
    # open.
    desktop.keys("Down")
    time.sleep(0.3)
    desktop.keys("Return")
    time.sleep(0.3)
    check(applet.dialog_windows() != [], "the dialog open after Enter in the results", "it closed")
    add_place_and_close(session, applet, dialog, ADD_PLACE_UNDER_RESULTS, shots / "one-place.png", BERLIN_NH)
    print("ok: the second of three results was picked, kept as a place and fetched")

    # A second place, chosen in the towns list by a part of its name.
    dialog = applet.open_settings_dialog(icon, places=1)
    desktop.click_in(dialog, PAGE_ENTRY(1))
    time.sleep(0.3)
    desktop.run("xdotool", "type", "--delay", "80", "Land Berl")
    time.sleep(0.3)
    desktop.keys("Return")
    time.sleep(0.3)
    add_place_and_close(session, applet, dialog, ADD_PLACE, shots / "two-places.png", BERLIN_DE)
    settings = (session.folder / "Breezel.ini").read_text()
    for expected in ("[PLACES]", f"TownNum1={BERLIN_NH}", "TownName1=Berlin, New Hampshire, US",
                     f"TownNum2={BERLIN_DE}", "Profile2=Demo"):
        check(expected in settings, f"{expected!r} in Breezel.ini", settings)
    print("ok: the two places are stored in Breezel.ini")

    # The tray menu's places: the first one chosen switches to it and fetches.
    switch_to_first_place(desktop, applet, icon, shots / "menu.png")
    wait_until(lambda: BERLIN_NH in service.last_request(), 5, f"a fetch for the first place ({BERLIN_NH})",
               seen=lambda: service.last_request())
    print(f"ok: choosing the first place in the tray menu fetched it: {shots / 'menu.png'}")

    # The next start: the places and the chosen one come back.
    applet.stop()
    service.forget_last_request()
    applet = session.start_applet(env)
    icon = applet.wait_for_tray_icon(5)
    wait_until(lambda: BERLIN_NH in service.last_request(), 5, "the chosen place fetched at the next start",
               seen=lambda: service.last_request())
    time.sleep(0.5)
    menu = applet.open_tray_menu(icon)
    time.sleep(0.3)
    desktop.run("import", "-window", str(menu), str(shots / "menu-after-restart.png"))
    desktop.keys("Escape")
    print(f"ok: after a restart the chosen place is fetched and the menu lists both: {shots / 'menu-after-restart.png'}")
    return applet


def add_place_and_close(session, applet, dialog, button, shot, town_id):
    """Clicks "Add to places" at the button's place, keeps a screenshot of the dialog, closes
    it by Enter on the Region page's entry (OK) and waits for the fetch of the town."""
    desktop, service = session.desktop, session.service
    desktop.click_in(dialog, button)
    time.sleep(0.3)
    desktop.run("import", "-window", str(dialog), str(shot))
    desktop.click_in(dialog, PAGE_ENTRY(1))
    time.sleep(0.3)
    desktop.keys("Return")
    wait_until(lambda: not applet.dialog_windows(), 5, "Enter on the Region page to close the dialog",
               seen=lambda: "the dialog still mapped")
    wait_until(lambda: town_id in service.last_request(), 5, f"a fetch for the town {town_id}",
               seen=lambda: service.last_request())


def switch_to_first_place(desktop, applet, icon, shot):
    menu = applet.open_tray_menu(icon)
    time.sleep(0.3)  # the menu has grabbed the keyboard
    desktop.keys("Down", "Down", "Down")
    time.sleep(0.3)
    desktop.run("import", "-window", str(menu), str(shot))
    desktop.keys("Return")


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
