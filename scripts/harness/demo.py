"""The demo for a machine without a display: the applet on the virtual desktop of the
end-to-end tests, fetching from a loopback demo weather service with the demo profile;
rests the pointer on the tray icon, saves a picture of the screen, exits the applet and
says what it saw.

Usage: python3 -m harness.demo BUILD_DIR   (from scripts/; runs BUILD_DIR/Breezel/breezel)"""
import sys
import time
from pathlib import Path

from .applet import DEMO_DATA, DEMO_PROFILE, demo_session, expected_info_window_place
from .processes import CheckFailed


def main(build):
    build = Path(build).resolve()
    picture = build / "demo.png"
    with demo_session(build / "Breezel" / "breezel") as session:
        desktop = session.desktop
        print(f"demo: virtual desktop {desktop.display} ({desktop.width}x{desktop.height}, IceWM), "
              f"demo weather service on 127.0.0.1:{session.service.port} serving {DEMO_DATA}")
        print(f"demo: applet copied into {session.folder} with profile {DEMO_PROFILE}")
        desktop.move_pointer(*desktop.middle)
        started = time.monotonic()
        applet = session.start_applet()
        icon = applet.wait_for_tray_icon(10)
        print(f"demo: tray icon {icon.width}x{icon.height} at {icon.x},{icon.y} "
              f"{(time.monotonic() - started) * 1000:.0f} ms after start")
        time.sleep(1)  # the first fetch is done
        pointer = applet.rest_pointer_on(icon)
        rested = time.monotonic()
        window = applet.wait_for_info_window(icon, 5)
        left, top, width, height = desktop.window_geometry(window)
        print(f"demo: pointer resting on the icon at {pointer[0]},{pointer[1]}; the info window "
              f"was shown after {time.monotonic() - rested:.1f} s, {width}x{height} at {left},{top} "
              f"(expected at {expected_info_window_place(desktop, pointer[0], (width, height))})")
        time.sleep(0.3)
        desktop.screenshot(picture)
        desktop.move_pointer(*desktop.middle)
        applet.wait_for_no_info_window(icon, 5, "after the pointer moved away")
        applet.choose_from_tray_menu(icon, "last")  # Exit
        print(f"demo: Exit chosen from the tray menu; the applet ended with exit code "
              f"{applet.wait_for_exit(10)}")
    print(f"demo: picture of the screen: {picture}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        main(sys.argv[1])
    except CheckFailed as failure:
        sys.exit(f"demo: {failure}")
