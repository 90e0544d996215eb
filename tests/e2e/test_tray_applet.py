#!/usr/bin/env python3
"""The applet on real desktops (Xvfb with IceWM's taskbar tray, then tint2's tray under
Openbox; both XEmbed trays, so hover), seen only from outside: tray icon, hover, placement of
the info window, screenshots, a failing fetch, Exit.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/)."""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import (DEMO_INFO_WINDOW_HEIGHT, INFO_WINDOW_SIZE, check_changed, demo_session,
                            enlarged_crop, expected_info_window_place)
from harness.processes import CheckFailed, check, run_check_script, wait_until

ICON_TIMEOUT = 5.0  # "within a few seconds"
SHOW_AFTER_REST = 1.5
HIDE_TIMEOUT = 2.5


def hover_shows_window_in_place(desktop, applet, icon, status_line=False):
    """status_line: a failure's status line stands above the kept reading and makes the window
    taller."""
    pointer_x, _ = applet.rest_pointer_on(icon)
    window = applet.wait_for_info_window(icon, SHOW_AFTER_REST)
    print(f"ok: resting the pointer on the icon mapped the info window {window:#x}")

    left, top, width, height = desktop.window_geometry(window)
    # The designed width is the least: a wide system font widens the window to fit its values.
    # The demo's forecast adds its three rows of days below the designed rows.
    tall_enough = height > DEMO_INFO_WINDOW_HEIGHT if status_line else height == DEMO_INFO_WINDOW_HEIGHT
    check(width >= INFO_WINDOW_SIZE[0] and tall_enough,
          f"the info window at least {INFO_WINDOW_SIZE[0]} wide and "
          f"{'more than ' if status_line else ''}{DEMO_INFO_WINDOW_HEIGHT} high", f"{width}x{height}")
    expected = expected_info_window_place(desktop, pointer_x, (width, height))
    check((left, top) == expected,
          f"the info window at {expected} (pointer x {pointer_x}, taskbar "
          f"{desktop.taskbar_thickness()} px high, screen {desktop.width}x{desktop.height})",
          f"it at {(left, top)}")
    print(f"ok: the info window is {width}x{height} at {left},{top}, against the taskbar")

    check(not desktop.task_buttons(), "no button in the task list",
          f"{len(desktop.task_buttons())} button(s)")
    if window in desktop.client_list():
        state = desktop.property(window, "_NET_WM_STATE")
        check("_NET_WM_STATE_SKIP_TASKBAR" in state, "_NET_WM_STATE_SKIP_TASKBAR on the info window",
              f"_NET_WM_STATE = {state or 'none'}")
    print("ok: the info window has no taskbar entry")
    return window


# Each panel's screenshots go to their own folder under <build>/e2e/ (IceWM's to e2e/ itself).
PANEL_SHOTS = {"icewm": ".", "tint2": "tint2"}


def main(executable, build):
    for panel, folder in PANEL_SHOTS.items():
        print(f"== {panel}")
        shots = Path(build) / "e2e" / folder
        with demo_session(executable, panel) as session:
            applet = session.start_applet()
            try:
                run_checks(session.desktop, session.service, applet, shots)
            except CheckFailed:
                print(f"screenshot of the failure: {session.desktop.screenshot(shots / 'failure.png')}")
                raise


def run_checks(desktop, service, applet, shots):
    desktop.move_pointer(*desktop.middle)

    icon = applet.wait_for_tray_icon(ICON_TIMEOUT)
    print(f"ok: the tray icon {icon} is in the {desktop.panel} system tray")
    check(not applet.info_windows(icon), "no info window at start", "one mapped")

    # A pointer that keeps moving over the icon starts the second of rest anew at every move.
    x, y = applet.rest_pointer_on(icon)
    for step in range(6):
        time.sleep(0.4)
        desktop.move_pointer(x + (2 if step % 2 == 0 else -2), y)
    check(not applet.info_windows(icon), "no info window while the pointer keeps moving over the icon",
          "one mapped")
    print("ok: no info window while the pointer keeps moving over the icon")

    window = hover_shows_window_in_place(desktop, applet, icon)
    time.sleep(0.3)  # the window has painted the fetched values
    values_shot = desktop.screenshot(shots / "info-window.png")
    print(f"ok: screenshot {values_shot}")
    icon_shot = enlarged_crop(values_shot, icon, shots / "tray-icon.png")
    print(f"ok: the tray icon, four times enlarged: {icon_shot}")

    desktop.move_pointer(*desktop.middle)
    applet.wait_for_no_info_window(icon, HIDE_TIMEOUT, "after the pointer moved to the middle of the screen")
    print("ok: moving the pointer away unmapped the info window")

    window = hover_shows_window_in_place(desktop, applet, icon)
    left, top, width, height = desktop.window_geometry(window)
    desktop.move_pointer(left + width // 2, top + height // 2)
    time.sleep(HIDE_TIMEOUT)
    check(bool(applet.info_windows(icon)), "the info window to stay while the pointer is on it",
          f"it unmapped within {HIDE_TIMEOUT} s")
    print("ok: the info window stays while the pointer is on it")
    desktop.move_pointer(*desktop.middle)
    applet.wait_for_no_info_window(icon, HIDE_TIMEOUT, "after the pointer left it")
    print("ok: leaving the info window unmapped it")

    service.stop()
    menu = applet.open_tray_menu(icon)
    time.sleep(SHOW_AFTER_REST)
    check(not applet.info_windows(icon), "no info window popping up under the open tray menu",
          "one mapped")
    print("ok: no info window popped up under the open tray menu")
    applet.click_menu_item(menu, "first")  # Update weather
    desktop.move_pointer(*desktop.middle)
    time.sleep(1.0)  # the fetch fails at once: nothing listens on the port any more
    window = hover_shows_window_in_place(desktop, applet, icon, status_line=True)
    time.sleep(0.3)
    status_shot = desktop.screenshot(shots / "status.png")
    print(f"ok: screenshot after the failing fetch {status_shot}")
    check_changed(desktop, values_shot, status_shot, desktop.window_geometry(window),
                  "the info window (status line over the faded values)")
    check_changed(desktop, values_shot, status_shot, (icon.x, icon.y, icon.width, icon.height),
                  "the tray icon (the temperature faded and marked)")
    desktop.move_pointer(*desktop.middle)
    applet.wait_for_no_info_window(icon, HIDE_TIMEOUT, "before the menu opens")

    applet.choose_from_tray_menu(icon, "last")  # Exit
    code = applet.wait_for_exit(5)
    check(code == 0, "exit code 0 after Exit", f"exit code {code}")
    wait_until(lambda: all(w.id != icon.id for w in desktop.tray_clients()), 2,
               "the tray icon removed from the tray", seen=lambda: "it still there")
    print("ok: Exit ended the process with exit code 0 and removed the tray icon")


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
