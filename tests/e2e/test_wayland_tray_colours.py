#!/usr/bin/env python3
"""The tray number on waybar (a StatusNotifierItem host, which tells nothing of its colour)
with a light and with a dark style: the applet follows the desktop's colour scheme, here its
GTK theme (Qt's GTK platform theme with Adwaita and Adwaita:dark), and draws dark digits on
the light panel and light digits on the dark one, each at 4.5:1 or more. Screenshots of the
tray, enlarged four times, go to <build>/e2e/wayland/.

Arguments: the breezel executable, the build folder."""
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.contrast import relative_luminance, text_on_background
from harness.processes import check, run_check_script, wait_until
from harness.wayland import PANEL_HEIGHT, TRAY_ICON_SIZE, run_wayland_demo

ITEM_TIMEOUT = 10.0
READABLE = 4.5
# (name, waybar's background, the GTK theme the applet runs under, digits darker than panel)
CASES = [("light", "#f0f0f0", "Adwaita", True), ("dark", "#202020", "Adwaita:dark", False)]


def check_case(executable, shots, name, panel, theme, dark_digits):
    def run_checks(desktop, applet):
        item = wait_until(lambda: desktop.item_of(applet.pid), ITEM_TIMEOUT,
                          "the applet's StatusNotifierItem registered with waybar",
                          seen=lambda: desktop.registered_items() or "no item")
        print(f"ok: the item {item[0]}{item[1]} is registered with the {name} waybar")
        # The weather shown (the tooltip holds it once the fetch has ended), not the animation.
        wait_until(lambda: "Moscow" in desktop.item_property(item, "ToolTip"), ITEM_TIMEOUT,
                   "the demo's weather in the item's tooltip",
                   seen=lambda: desktop.item_property(item, "ToolTip").strip())
        time.sleep(0.5)  # waybar has drawn the new picture
        box = (desktop.width - 3 * TRAY_ICON_SIZE, desktop.height - PANEL_HEIGHT,
               3 * TRAY_ICON_SIZE, PANEL_HEIGHT)

        def drawn_tray():
            shot = desktop.screenshot(shots / f"tray-{name}.png", box)
            return shot if text_on_background(shot, (0, 0, box[2], box[3]))[2] > 1.5 else None
        shot = wait_until(drawn_tray, ITEM_TIMEOUT, "the tray number drawn on waybar",
                          seen=lambda: "a bare panel")
        enlarged = shots / f"tray-{name}-enlarged.png"
        subprocess.run(["convert", str(shot), "-filter", "point", "-resize", "400%", str(enlarged)],
                       check=True)
        background, digits, ratio = text_on_background(shot, (0, 0, box[2], box[3]))
        check(ratio >= READABLE, f"the tray number at {READABLE}:1 or more on the {name} waybar "
              f"({background})", f"{digits} at {ratio:.2f}:1")
        darker = relative_luminance(digits) < relative_luminance(background)
        check(darker == dark_digits, f"{'dark' if dark_digits else 'light'} digits on the {name} "
              "waybar", f"{digits} on {background}")
        print(f"ok: {name} waybar {background}: digits {digits}, {ratio:.1f}:1, {enlarged}")

    run_wayland_demo(executable, shots, f"failure-{name}.png", run_checks, panel_colour=panel,
                     env={"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": theme})


def main(executable, build):
    shots = Path(build) / "e2e" / "wayland"
    for case in CASES:
        check_case(executable, shots, *case)


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
