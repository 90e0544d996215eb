#!/usr/bin/env python3
"""The settings dialog on a real desktop (Xvfb, IceWM), driven only from outside: chosen from
the tray menu, its pages, the towns list downloaded from the demo service, a town picked by
typing its first letters and Enter, and the weather of that town fetched after the dialog.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/)."""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import SETTINGS_PAGE_ENTRY as PAGE_ENTRY, SETTINGS_REFRESH_BUTTON as REFRESH_BUTTON, run_demo_checks, SETTINGS_DIALOG_SIZE as DIALOG_SIZE
from harness.processes import check, run_check_script, wait_until

PAGES = ["general", "region", "network", "profiles"]


def main(executable, build):
    run_demo_checks(executable, build, "settings-failure.png", run_checks)


def run_checks(session, applet, shots):
    desktop, service = session.desktop, session.service
    icon = session.wait_for_first_fetch(applet)

    dialog = applet.open_settings_dialog(icon)
    left, top, width, height = desktop.window_geometry(dialog)
    check((width, height) == DIALOG_SIZE, f"the dialog {DIALOG_SIZE[0]}x{DIALOG_SIZE[1]}", f"{width}x{height}")
    middle = (left + width // 2, top + height // 2)
    check(all(abs(a - b) <= 40 for a, b in zip(middle, desktop.middle)), "the dialog centred on the screen",
          f"its middle at {middle}")
    check(not desktop.task_buttons(), "no button in IceWM's task list", f"{len(desktop.task_buttons())}")
    print(f"ok: Settings from the tray menu opened the dialog {width}x{height} at {left},{top}")

    def click(place):
        desktop.click_in(dialog, place)
        time.sleep(0.3)

    def shoot(page):
        path = shots / f"settings-{page}.png"
        desktop.run("import", "-window", str(dialog), str(path))
        print(f"ok: screenshot {path}")

    shoot("general")
    for page in (2, 3):
        click(PAGE_ENTRY(page))
        shoot(PAGES[page])

    click(PAGE_ENTRY(1))
    click(REFRESH_BUTTON)
    wait_until(lambda: "towns.xml" in service.last_request(), 5, "the towns list requested from the service",
               seen=lambda: service.last_request())
    time.sleep(1.0)  # the list has arrived in the combo box
    shoot("region")
    print("ok: the Region page downloaded the demo service's towns list")

    # Novosibirsk is known only from the downloaded list: the demo profile stores two towns.
    desktop.run("xdotool", "type", "--delay", "80", "Nov")
    time.sleep(0.3)
    desktop.run("xdotool", "key", "Return")
    time.sleep(0.5)
    check(applet.dialog_windows() != [], "the dialog open after Enter in the dropped-down towns list", "it closed")
    desktop.run("xdotool", "key", "Return")
    wait_until(lambda: not applet.dialog_windows(), 5, "Enter on the Region page to close the dialog",
               seen=lambda: "the dialog still mapped")
    wait_until(lambda: "29634" in service.last_request(), 5, "a fetch for Novosibirsk (29634) after the dialog",
               seen=lambda: service.last_request())
    print("ok: typing \"Nov\" and Enter chose it in the list, a second Enter closed the dialog, "
          "and a fetch for Novosibirsk followed")

    profile = (session.folder / "profiles" / "Demo.bzp").read_text()
    check("TownName=Novosibirsk" in profile and "ST2=" in profile, "the town and the three towns stored",
          profile[-300:])
    time.sleep(0.5)
    applet.rest_pointer_on(icon)
    window = applet.wait_for_info_window(icon, 5)
    time.sleep(0.3)
    left, top, width, height = desktop.window_geometry(window)
    path = shots / "settings-after.png"
    desktop.run("import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", str(path))
    print(f"ok: resting on the tray icon shows the new town's weather: {path}")


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
