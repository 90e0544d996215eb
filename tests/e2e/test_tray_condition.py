#!/usr/bin/env python3
""""Tray icon shows" on tint2's XEmbed tray at 22-pixel icons and at 44 (a screen at twice the
scale): the temperature, the demo's condition picture, or both. The condition and both look
different from the temperature alone. Screenshots of each icon, enlarged four times, go to
<build>/e2e/tray-condition/ to be looked at.

Arguments: the breezel executable, the build folder."""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import demo_session, enlarged_crop
from harness.processes import check, run_check_script

# (the name in the screenshots, [TRAY] SHOWS)
CHOICES = [("temperature", 0), ("condition", 1), ("both", 2)]
# (scale, tint2's icon size)
SCALES = [(1, 22), (2, 44)]


def icon_shot(executable, shots, name, shows, scale, size):
    """The tray icon's box in a screenshot of the desktop with the applet showing `shows`."""
    with demo_session(executable, panel="tint2", tray_icon_size=size) as session:
        with open(session.folder / "Breezel.ini", "a", newline="\r\n") as settings:
            settings.write(f"[TRAY]\nSHOWS={shows}\n")
        env = dict(session.desktop.env, QT_SCALE_FACTOR=str(scale))
        applet = session.start_applet(env=env)
        with session.screenshot_on_failure(shots / f"failure-{name}-{scale}x.png", applet):
            icon = session.wait_for_first_fetch(applet)
            time.sleep(1.5)  # the panel's colour read again once the tray has painted it
            shot = session.desktop.screenshot(shots / f"tray-{name}-{scale}x.png")
            box = (icon.x, icon.y, icon.width, icon.height)
            check(icon.width == size, f"a {size}-pixel icon in the tray", f"{icon.width}")
            print(f"ok: {name} at {scale}x: {enlarged_crop(shot, icon, shots / f'icon-{name}-{scale}x.png')}")
            return session.desktop, shot, box


def main(executable, build):
    shots = Path(build) / "e2e" / "tray-condition"
    for scale, size in SCALES:
        taken = {name: icon_shot(executable, shots, name, shows, scale, size)
                 for name, shows in CHOICES}
        desktop, temperature, box = taken["temperature"]
        for name in ("condition", "both"):
            _, shot, other = taken[name]
            check(other == box, f"the {name} icon where the temperature's was", f"{other} and {box}")
            changed = desktop.differing_pixels(temperature, shot, box)
            check(changed * 10 >= size * size, f"the {name} icon to differ from the temperature's "
                  f"in a tenth of its pixels or more at {scale}x", f"{changed} pixels")
            print(f"ok: the {name} icon differs from the temperature's in {changed} pixels at {scale}x")


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
