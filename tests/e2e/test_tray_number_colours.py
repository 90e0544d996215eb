#!/usr/bin/env python3
"""The tray number on IceWM's XEmbed tray with a light and with a dark taskbar: dark digits on
the light one, light digits on the dark one, each reading at 4.5:1 or more against the
taskbar; and the info window in a light and in a dark theme (Qt's GTK platform theme with
Adwaita and Adwaita:dark), its text reading on its background. Screenshots, the icon enlarged
four times, go to <build>/e2e/tray-colours/.

Arguments: the breezel executable, the build folder."""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import demo_session, enlarged_crop
from harness.contrast import relative_luminance, text_on_background
from harness.processes import check, run_check_script

READABLE = 4.5
SHOW_AFTER_REST = 1.5
# (name, IceWM taskbar colour, the GTK theme the applet runs under, digits darker than panel)
CASES = [("light", "rgb:f0/f0/f0", "Adwaita", True),
         ("dark", "rgb:20/20/20", "Adwaita:dark", False)]


def check_case(executable, shots, name, taskbar, theme, dark_digits):
    with demo_session(executable, taskbar_colour=taskbar) as session:
        env = dict(session.desktop.env, QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME=theme)
        applet = session.start_applet(env=env)
        with session.screenshot_on_failure(shots / f"failure-{name}.png", applet):
            icon = session.wait_for_first_fetch(applet)
            time.sleep(1.5)  # the panel's colour read again once the tray has painted it
            shot = session.desktop.screenshot(shots / f"tray-{name}.png")
            print(f"ok: the icon four times enlarged: {enlarged_crop(shot, icon, shots / f'tray-{name}-icon.png')}")
            # The panel around the icon, and the digits inside it.
            background, digits, ratio = text_on_background(shot, (icon.x - 2, icon.y, icon.width + 4, icon.height))
            check(ratio >= READABLE, f"the tray number at {READABLE}:1 or more on the {name} taskbar "
                  f"({background})", f"{digits} at {ratio:.2f}:1")
            darker = relative_luminance(digits) < relative_luminance(background)
            check(darker == dark_digits, f"{'dark' if dark_digits else 'light'} digits on the {name} taskbar",
                  f"{digits} on {background}")
            print(f"ok: {name} taskbar {background}: digits {digits}, {ratio:.1f}:1")

            applet.rest_pointer_on(icon)
            window = applet.wait_for_info_window(icon, SHOW_AFTER_REST)
            time.sleep(0.5)  # painted
            left, top, width, height = session.desktop.window_geometry(window)
            shot = session.desktop.screenshot(shots / f"info-window-{name}.png")
            # The temperature's row: its caption and value on the card.
            row = (left + 4, top + 22, width - 8, 16)
            background, text, ratio = text_on_background(shot, row)
            check(ratio >= READABLE, f"the info window's text at {READABLE}:1 or more ({theme})",
                  f"{text} on {background} at {ratio:.2f}:1")
            card_dark = relative_luminance(background) < 0.2
            check(card_dark == (not dark_digits), f"a {'dark' if not dark_digits else 'light'} card under {theme}",
                  f"the card {background}")
            print(f"ok: info window under {theme}: card {background}, text {text}, {ratio:.1f}:1")


def main(executable, build):
    shots = Path(build) / "e2e" / "tray-colours"
    for case in CASES:
        check_case(executable, shots, *case)


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
