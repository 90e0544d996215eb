#!/usr/bin/env python3
"""A new weather profile made on a real desktop: tray menu, Settings, Profiles, New...; a
name and a query typed into the profile editor (moved through by keys, as its layout places
the fields by the window's size), Try, OK in the editor and OK in the settings dialog. The
editor opens whole on the screen; the new profile is then the current one and the next fetch
asks its query. Screenshots of the editor's pages and of the settings dialog go to
<build>/e2e/.

Arguments: the breezel executable, the build folder."""
import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import run_demo_checks, SETTINGS_DIALOG_SIZE as SETTINGS_SIZE, SETTINGS_OK_BUTTON
from harness.processes import check, run_check_script, wait_until

# Client areas as designed, and places inside them (x, y from the client area's corner).
SETTINGS_PROFILES_ENTRY = (60, 57)
SETTINGS_NEW_BUTTON = (445, 73)

NEW_PROFILE = "Typed"
NEW_TOWN_FILE = "29634.xml"  # another town's answer among the demo service's files
# The Answer page's fields in their tab order, for the demo's XML answers: the parent tag, then
# each quantity's tag and two sub tags (and its unit, left as the new profile's template has it).
ANSWER_FIELDS = ["FORECAST",
                 "TEMPERATURE", "max", "min", None,
                 "PHENOMENA", "cloudiness", "",
                 "RELWET", "max", "min",
                 "WIND", "max", "min", None,
                 "PRESSURE", "max", "min"]


def window_of_size(desktop, applet, size):
    """A mapped window of the applet whose client area has the given size, or None."""
    for window in desktop.windows_of(applet.pid):
        geometry = desktop.window_geometry(window)
        if geometry and geometry[2:] == size:
            return window
    return None


def fill_fields(desktop, values):
    """Types each value over the focused field's text and moves on with Tab; None skips one."""
    for value in values:
        if value is not None:
            desktop.keys("ctrl+a", "BackSpace")
            if value:
                desktop.type_text(value)
        desktop.keys("Tab")


def editor_window(desktop, applet, settings):
    """The mapped dialog of ours besides the settings dialog, or None."""
    return next((w for w in applet.dialog_windows() if w != settings), None)


def wait_for_window(desktop, applet, size, what):
    window = wait_until(lambda: window_of_size(desktop, applet, size), 5,
                        f"the {what} ({size[0]}x{size[1]}) to be mapped",
                        seen=lambda: "no such window of ours")
    time.sleep(0.3)  # painted
    return window


def main(executable, build):
    run_demo_checks(executable, build, "editor-failure.png", run_checks)


def run_checks(session, applet, shots):
    desktop, service, folder = session.desktop, session.service, session.folder
    icon = session.wait_for_first_fetch(applet)

    menu = applet.open_tray_menu(icon)
    time.sleep(0.3)  # the menu has the keyboard
    desktop.keys("Down", "Down", "Down", "Return")  # Update weather, Add your opinion, Settings
    settings = wait_for_window(desktop, applet, SETTINGS_SIZE, "settings dialog")
    print(f"ok: Settings in the tray menu {menu:#x} opened the settings dialog {settings:#x}")

    desktop.click_in(settings, SETTINGS_PROFILES_ENTRY)
    time.sleep(0.3)
    print(f"ok: screenshot {desktop.screenshot(shots / 'settings-profiles.png')}")
    desktop.click_in(settings, SETTINGS_NEW_BUTTON)
    editor = wait_until(lambda: editor_window(desktop, applet, settings), 5,
                        "the profile editor to be mapped", seen=lambda: "no such window of ours")
    time.sleep(0.3)  # painted
    print(f"ok: New... opened the profile editor {editor:#x}")
    left, top, width, height = desktop.window_geometry(editor)
    check(left >= 0 and top >= 0 and left + width <= desktop.width and top + height <= desktop.height,
          "the editor whole on the screen", f"{width}x{height} at {left},{top}")

    # The name field has the focus; Tab leads past "Copy the current profile" to the page list,
    # then into the shown page.
    query = f"http://127.0.0.1:{service.port}/files/{NEW_TOWN_FILE}"
    desktop.type_text(NEW_PROFILE)
    desktop.keys("Tab", "Tab", "Tab", "ctrl+a")  # the copy button, the page list, the query
    desktop.type_text(query)
    desktop.keys("Tab", "Up")  # the answer format: XML, not the template's JSON
    time.sleep(0.2)
    print(f"ok: screenshot {desktop.screenshot(shots / 'editor-general.png')}")

    desktop.keys("ctrl+Next", "Tab")  # the Answer page, its parent tag
    fill_fields(desktop, ANSWER_FIELDS)
    desktop.keys("ctrl+Next", "ctrl+Prior", "space")  # back on the Answer page: its Try button
    wait_until(lambda: NEW_TOWN_FILE in service.last_request(), 5, "Try to ask the typed query",
               seen=lambda: service.last_request())
    time.sleep(0.5)  # the values are shown
    print(f"ok: screenshot after Try {desktop.screenshot(shots / 'editor-tags.png')}")

    desktop.keys("ctrl+Next")  # the Towns query page, its towns list URL
    time.sleep(0.2)
    print(f"ok: screenshot {desktop.screenshot(shots / 'editor-towns-query.png')}")

    # Back through the page list, the copy button, the name field and Cancel to OK.
    desktop.keys(*["shift+Tab"] * 5, "space")
    wait_until(lambda: editor_window(desktop, applet, settings) is None, 5,
               "the profile editor to close on OK", seen=lambda: "it still mapped")
    saved = folder / "profiles" / f"{NEW_PROFILE}.bzp"
    text = saved.read_text() if saved.is_file() else "no file"
    check(all(line in text for line in (f"STRING={query}", "FORMAT=XML", "PARENT_TAG=PRESSURE")),
          f"{saved.name} holding the typed query, format and tags", text)
    print(f"ok: OK in the editor wrote {saved.name}")
    time.sleep(0.3)
    print(f"ok: screenshot {desktop.screenshot(shots / 'settings-new-profile.png')}")

    service.forget_last_request()  # Try asked the same query
    desktop.click_in(settings, SETTINGS_OK_BUTTON)
    wait_until(lambda: window_of_size(desktop, applet, SETTINGS_SIZE) is None, 5,
               "the settings dialog to close on OK", seen=lambda: "it still mapped")
    settings_file = (folder / "Breezel.ini").read_text()
    check(re.search(rf"^DEFAULT={NEW_PROFILE}\s*$", settings_file, re.M),
          f"DEFAULT={NEW_PROFILE} in Breezel.ini", settings_file)
    wait_until(lambda: f"GET /files/{NEW_TOWN_FILE}" in service.last_request(), 5,
               "a weather fetch with the new profile's query after the dialog closed",
               seen=lambda: service.last_request())
    print(f"ok: {NEW_PROFILE} is the current profile and the fetch that followed asked its query")

    applet.choose_from_tray_menu(icon, "last")  # Exit
    check(applet.wait_for_exit(5) == 0, "exit code 0 after Exit", "another")


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
