#!/usr/bin/env python3
"""A hostile towns list on a real desktop (Xvfb, IceWM), watched only from outside: the demo
profile's towns query answers a 60 MB JSON array of zeros, sent slowly, while the settings
dialog's Region page counts its progress. The tray menu opens within a second before, during
and after the download, and the list, which names no town and is far too long, leaves the
profile's towns as they were.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/)."""
import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import SETTINGS_PAGE_ENTRY as PAGE_ENTRY, SETTINGS_REFRESH_BUTTON as REFRESH_BUTTON, demo_session
from harness.processes import CheckFailed, check, run_check_script, wait_until

LIST_BYTES = 60_000_000
# 64 KiB every 20 ms: the list takes some 20 s to arrive.
PIECE, DELAY_MS = 65536, 20
DOWNLOAD_SECONDS = LIST_BYTES / PIECE * DELAY_MS / 1000
MENU_LIMIT = 1.0


def main(executable, build):
    shots = Path(build) / "e2e"
    with demo_session(executable) as session:
        profile = session.folder / "profiles" / "Demo.bzp"
        text = profile.read_text()
        text = re.sub(r"QUERY=http://127\.0\.0\.1:\d+/files/towns\.xml",
                      f"QUERY=http://127.0.0.1:{session.service.port}/zeros/{LIST_BYTES}"
                      f"?piece={PIECE}&delay={DELAY_MS}", text)
        # The list as JSON: its elements, bare numbers, name no town.
        text = re.sub(r"(\[STATIONS\]\n(?:[^\[].*\n)*?)MEASURE=1", r"\1MEASURE=2", text)
        profile.write_text(text, newline="\r\n")
        towns_before = towns_block(profile.read_text())
        applet = session.start_applet()
        try:
            run_checks(session, applet, profile, towns_before)
        except CheckFailed:
            print(f"screenshot of the failure: {session.desktop.screenshot(shots / 'hostile-towns-failure.png')}")
            raise


def towns_block(profile_text):
    lines = profile_text.splitlines()
    count = [line for line in lines if line.startswith("COUNT=")]
    return [line for line in lines if line.startswith("ST") or line.startswith("marker")] + count


def run_checks(session, applet, profile, towns_before):
    desktop, service = session.desktop, session.service
    icon = session.wait_for_first_fetch(applet)

    dialogs = applet.dialog_windows

    timings = []

    def menu_opens(when):
        """Right-clicks the icon, times the menu's appearance, and closes it again."""
        ignore = dialogs()
        applet.rest_pointer_on(icon)
        time.sleep(0.2)
        start = time.monotonic()
        desktop.click(3)
        menu = wait_until(lambda: applet.menu_windows(icon, ignore), 10, f"the tray menu to open {when}",
                          seen=lambda: "no menu window")[0]
        elapsed = time.monotonic() - start
        timings.append(elapsed)
        check(elapsed <= MENU_LIMIT, f"the tray menu open within {MENU_LIMIT:g} s {when}", f"{elapsed:.2f} s")
        desktop.run("xdotool", "key", "Escape")
        wait_until(lambda: menu not in applet.menu_windows(icon, ignore), 5, "the menu closed by Escape",
                   seen=lambda: "still mapped")
        desktop.move_pointer(*desktop.middle)
        time.sleep(0.3)
        return menu

    menu = menu_opens("before the download")
    time.sleep(0.3)
    dialog = applet.open_settings_dialog(icon)

    def click(place):
        desktop.click_in(dialog, place)
        time.sleep(0.3)

    click(PAGE_ENTRY(1))
    click(REFRESH_BUTTON)
    wait_until(lambda: "/zeros/" in service.last_request(), 5, "the towns list requested",
               seen=lambda: service.last_request())
    started = time.monotonic()
    print(f"ok: the {LIST_BYTES // 1_000_000} MB list is on its way (some {DOWNLOAD_SECONDS:.0f} s)")

    # During the download, and for a while after it (reading the list, handing it over).
    while time.monotonic() - started < DOWNLOAD_SECONDS + 8:
        menu_opens(f"{time.monotonic() - started:.0f} s into the download")
        time.sleep(0.7)
    print(f"ok: the tray menu opened {len(timings)} times, at most {max(timings):.2f} s after the click")

    # Enter on the Region page stores everything as OK does: the towns stay as they were.
    click(PAGE_ENTRY(1))
    desktop.run("xdotool", "key", "Return")
    wait_until(lambda: not dialogs(), 5, "Enter to close the dialog", seen=lambda: "the dialog still mapped")
    check(towns_block(profile.read_text()) == towns_before, "the profile's towns block and count unchanged",
          towns_block(profile.read_text()))
    print("ok: the hostile list changed no stored town")
    menu_opens("after the dialog closed")
    applet.stop()


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
