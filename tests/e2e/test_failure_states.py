#!/usr/bin/env python3
"""A failed fetch after a good reading, seen from outside on IceWM: the service answering
HTTP 500, the service sending something that is not weather, the service gone. Each time the
info window keeps the reading under a status line (so it grows by that line) and the tray
keeps the temperature, faded and marked; a good fetch brings the window back as it was.
Screenshots of each state go to <build>/e2e/failure-*.png.

Arguments: the breezel executable, the build folder."""
import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import DEMO_INFO_WINDOW_HEIGHT, DEMO_PROFILE, check_changed, run_demo_checks
from harness.processes import check, run_check_script, wait_until

SHOW_TIMEOUT = 5.0
HIDE_TIMEOUT = 2.5


def set_query(session, path):
    """Points the demo profile's weather query at another path of the service."""
    profile = session.folder / "profiles" / f"{DEMO_PROFILE}.bzp"
    text = re.sub(r"(?m)^STRING=http://127\.0\.0\.1:\d+/.*$",
                  f"STRING=http://127.0.0.1:{session.service.port}{path}", profile.read_text())
    profile.write_text(text, newline="\r\n")


def update_and_look(session, applet, icon, shots, name, expect_request):
    """Update weather from the tray menu, then rest on the icon: the info window's geometry
    and a screenshot once the fetch has ended."""
    if expect_request:
        session.service.forget_last_request()
    applet.choose_from_tray_menu(icon, "first")  # Update weather
    session.desktop.move_pointer(*session.desktop.middle)
    if expect_request:
        wait_until(lambda: expect_request in session.service.last_request(), 5,
                   f"the applet to ask for {expect_request}", seen=session.service.last_request)
    time.sleep(1.0)  # the fetch has ended and the window shows its outcome
    applet.rest_pointer_on(icon)
    window = applet.wait_for_info_window(icon, SHOW_TIMEOUT)
    time.sleep(0.3)
    shot = session.desktop.screenshot(shots / f"failure-{name}.png")
    geometry = session.desktop.window_geometry(window)
    session.desktop.move_pointer(*session.desktop.middle)
    applet.wait_for_no_info_window(icon, HIDE_TIMEOUT, "after the pointer moved away")
    print(f"ok: {name}: the info window is {geometry[2]}x{geometry[3]}; screenshot {shot}")
    return shot, geometry


def run_checks(session, applet, shots):
    icon = session.wait_for_first_fetch(applet)
    applet.rest_pointer_on(icon)
    window = applet.wait_for_info_window(icon, SHOW_TIMEOUT)
    time.sleep(0.3)
    reading_shot = session.desktop.screenshot(shots / "failure-0-reading.png")
    reading = session.desktop.window_geometry(window)
    check(reading[3] == DEMO_INFO_WINDOW_HEIGHT, f"the reading's window {DEMO_INFO_WINDOW_HEIGHT} px high",
          f"{reading[3]} px")
    session.desktop.move_pointer(*session.desktop.middle)
    applet.wait_for_no_info_window(icon, HIDE_TIMEOUT, "after the pointer moved away")

    failures = [("1-http-500", "/status/500"), ("2-not-weather", "/echo/27612")]
    for name, path in failures:
        set_query(session, path)
        shot, geometry = update_and_look(session, applet, icon, shots, name, path)
        check(geometry[3] > reading[3], "the window taller than the reading's by its status line",
              f"{geometry[3]} px against {reading[3]} px")
        check_changed(session.desktop, reading_shot, shot, (icon.x, icon.y, icon.width, icon.height),
                      "the tray icon (the temperature faded and marked)")

    set_query(session, "/files/@townnum@.xml")
    shot, geometry = update_and_look(session, applet, icon, shots, "3-back", "27612.xml")
    check(geometry[3] == reading[3], "the window as tall as the reading's again",
          f"{geometry[3]} px against {reading[3]} px")

    session.service.stop()
    shot, geometry = update_and_look(session, applet, icon, shots, "4-service-down", None)
    check(geometry[3] > reading[3], "the window taller than the reading's by its status line",
          f"{geometry[3]} px against {reading[3]} px")
    check_changed(session.desktop, reading_shot, shot, (icon.x, icon.y, icon.width, icon.height),
                  "the tray icon (the temperature faded and marked)")

    applet.choose_from_tray_menu(icon, "last")  # Exit
    check(applet.wait_for_exit(5) == 0, "exit code 0 after Exit", "another")


def main(executable, build):
    run_demo_checks(executable, build, "failure-states-failure.png", run_checks)


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
