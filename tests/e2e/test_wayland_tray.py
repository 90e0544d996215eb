#!/usr/bin/env python3
"""The applet on Wayland: headless sway with waybar, whose tray is a StatusNotifierItem host,
seen only from outside: the item registered with waybar's watcher, the weather in its tooltip
(for a town whose name looks like markup, which the host must show as written),
Activate (a host's left click) showing and hiding the info window, a click elsewhere hiding it,
Exit from the item's D-Bus menu; screenshots by grim.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/wayland/)."""
import ast
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.processes import check, run_check_script, wait_until
from harness.wayland import TRAY_ICON_SIZE, run_wayland_demo

ITEM_TIMEOUT = 10.0
WINDOW_TIMEOUT = 3.0
# A town name that reads as markup: a lone "&" once made waybar's whole tooltip an empty box.
TOWN = "Fish & Chips <b>x</b>"
# The demo service's answer for Moscow, as the info window shows it with the default units.
DEMO_VALUES = ["\u22124 \u00b0C", "Cloudy", "83 %", "996 hPa", "4 m/s", "Next 24 hours: "]
GRAB_WARNING = "grabbing the mouse only for popup windows"


def main(executable, build):
    shots = Path(build) / "e2e" / "wayland"
    run_wayland_demo(executable, shots, "failure.png",
                     lambda desktop, applet: run_checks(desktop, applet, shots),
                     prepare=lambda folder: name_the_town(folder, TOWN))


def name_the_town(folder, name):
    profile = next((folder / "profiles").glob("*.bzp"))
    text = profile.read_text()
    check("TownName=Moscow" in text, "the demo profile naming Moscow", text[:200])
    profile.write_text(text.replace("TownName=Moscow", f"TownName={name}"), newline="\r\n")


GVARIANT_STRING = r"""('(?:[^'\\]|\\.)*'|"(?:[^"\\]|\\.)*")"""


def tooltip_markup(answer):
    """The title of the item's ToolTip property (icon, image, title, text) as gdbus prints it."""
    found = re.search(rf"{GVARIANT_STRING}, {GVARIANT_STRING}\)>,\)\s*$", answer)
    check(found, "the ToolTip property to end with its title and text", answer[-300:])
    return ast.literal_eval(found.group(1))


def shown_text(markup):
    """What a host shows for a tooltip read as Pango markup (XML elements and entities); None
    when it is no valid markup, which waybar shows as an empty box."""
    try:
        return "".join(ElementTree.fromstring(f"<markup>{markup}</markup>").itertext())
    except ElementTree.ParseError:
        return None


def info_window(desktop, applet):
    return [w for w in desktop.windows_of(applet.pid) if w.get("name") == "Breezel"]


def wait_for_window(desktop, applet, shown, why):
    wait_until(lambda: bool(info_window(desktop, applet)) == shown, WINDOW_TIMEOUT,
               f"the info window {'shown' if shown else 'hidden'} {why}",
               seen=lambda: "it shown" if info_window(desktop, applet) else "it hidden")
    print(f"ok: the info window is {'shown' if shown else 'hidden'} {why}")


def run_checks(desktop, applet, shots):
    item = wait_until(lambda: desktop.item_of(applet.pid), ITEM_TIMEOUT,
                      "the applet's StatusNotifierItem registered with waybar's watcher",
                      seen=lambda: desktop.registered_items() or "no item")
    print(f"ok: the item {item[0]}{item[1]} is registered with waybar's tray")

    tooltip = wait_until(
        lambda: (lambda text: text if all(v in text for v in DEMO_VALUES) else None)(
            desktop.item_property(item, "ToolTip")),
        ITEM_TIMEOUT, f"the item's ToolTip to hold {DEMO_VALUES}",
        seen=lambda: desktop.item_property(item, "ToolTip").strip())
    print(f"ok: the ToolTip holds the weather: {tooltip.strip()}")
    shown = shown_text(tooltip_markup(tooltip))
    first_line = f"{TOWN}: \u22124 \u00b0C \u00b7 Feels like \u22128 \u00b0C"
    check(shown is not None and shown.split("\n")[0] == first_line,
          f"the tooltip, read as markup, to begin with exactly {first_line!r}", repr(shown))
    print(f"ok: read as markup the tooltip shows {first_line!r} as written")


    panel_box = (desktop.width - 4 * TRAY_ICON_SIZE, desktop.height - 30, 4 * TRAY_ICON_SIZE, 30)
    tray_shot = desktop.screenshot(shots / "tray.png", panel_box)
    subprocess.run(["convert", str(tray_shot), "-filter", "point", "-resize", "400%",
                    str(shots / "tray-icon.png")], check=True)
    print(f"ok: the tray, four times enlarged: {shots / 'tray-icon.png'}")

    check(not info_window(desktop, applet), "no info window at start", "one shown")
    desktop.activate(item)
    wait_for_window(desktop, applet, True, "after Activate")
    window = info_window(desktop, applet)[0]
    rect = window["rect"]
    check(rect["x"] >= 0 and rect["y"] >= 0 and rect["x"] + rect["width"] <= desktop.width
          and rect["y"] + rect["height"] <= desktop.height,
          f"the info window whole on the {desktop.width}x{desktop.height} output", rect)
    time.sleep(0.3)  # painted
    print(f"ok: screenshot {desktop.screenshot(shots / 'info-window.png')}")

    desktop.activate(item)
    wait_for_window(desktop, applet, False, "after a second Activate")

    desktop.activate(item)
    wait_for_window(desktop, applet, True, "after Activate again")
    desktop.click_at(100, 100)
    wait_for_window(desktop, applet, False, "after a click elsewhere")
    time.sleep(0.5)  # past the moment in which a click on the icon counts as that same click
    desktop.activate(item)
    wait_for_window(desktop, applet, True, "after Activate once more")
    desktop.activate(item)
    wait_for_window(desktop, applet, False, "after the last Activate")

    desktop.click_menu_item(item, "Exit")
    code = applet.wait_for_exit(5)
    check(code == 0, "exit code 0 after Exit from the item's menu", f"exit code {code}")
    print("ok: Exit from the item's D-Bus menu ended the applet with exit code 0")
    check(GRAB_WARNING not in applet.output(), f"no warning about {GRAB_WARNING!r}",
          applet.output().strip()[-400:])
    print("ok: no pointer grab was tried")


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
