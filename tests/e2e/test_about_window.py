#!/usr/bin/env python3
"""The About window on a real desktop (Xvfb, IceWM), first without a compositor and then with
xcompmgr: chosen from the tray menu it shows its skin with the desktop seen through the clear
corners (and, when composited, through the translucent glow), a second About only keeps the one
window, a left drag moves it, a right click closes it, and so does a click on the profile link,
which then opens the settings dialog. Last, a skin of alternating clear and solid pixels, whose
exact shape would overrun the X server's request limit and which is larger than the screen, is
shown, drawn smaller to fit, without ending the applet.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/)."""
import struct
import sys
import time
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import DIALOG_TITLE, demo_session, SETTINGS_DIALOG_SIZE as SETTINGS_SIZE, SETTINGS_CANCEL_BUTTON
from harness.processes import CheckFailed, check, run_check_script, wait_until

ICON_TIMEOUT = 5.0
SKIN_SIZE = (429, 509)
# Points of the skin: a clear corner, the translucent glow left of the panel, the panel itself
# between the profile line and the credits (no label there).
CORNER = (1, 1)
GLOW = (10, 250)
PANEL = (214, 335)
# The current profile's link (its left end), moved 15 pixels right and down with the skin.
PROFILE_LINK = (221 + 15 + 4, 275 + 15 + 7)



def about_windows(applet, icon):
    return [w for w in applet.desktop.windows_of(applet.pid)
            if w != icon.id and applet.desktop.window_geometry(w)[2:] == SKIN_SIZE]


def choose_about(applet, icon, open_windows=()):
    """Opens the tray menu and chooses About: the last item is Exit, above it (past the
    separator) About."""
    menu = applet.open_tray_menu(icon, ignore=open_windows)
    time.sleep(0.3)  # the menu has grabbed the keyboard
    applet.desktop.keys("Up", "Up", "Return")
    wait_until(lambda: menu not in applet.desktop.windows_of(applet.pid), 3, "the tray menu to close",
               seen=lambda: "it still open")


def wait_for_about(applet, icon):
    return wait_until(lambda: about_windows(applet, icon), 5,
                      f"the About window ({SKIN_SIZE[0]}x{SKIN_SIZE[1]}) to be mapped",
                      seen=lambda: "no window of ours of that size")[0]


def check_about_window(desktop, applet, icon, shots, mode):
    composited = mode == "composited"
    choose_about(applet, icon)
    window = wait_for_about(applet, icon)
    left, top, width, height = desktop.window_geometry(window)
    print(f"ok: About from the tray menu mapped the About window {window:#x}, {width}x{height}")
    check(not desktop.task_buttons(), "no button in IceWM's task list for the About window",
          f"{len(desktop.task_buttons())} button(s)")

    time.sleep(0.5)  # painted, and composited when a compositor runs
    shot = desktop.screenshot(shots / f"about-{mode}.png")
    print(f"ok: screenshot {shot}")
    # The bare desktop in a screen corner (xcompmgr paints it grey, not in xsetroot's colour).
    bare = desktop.pixel(shot, 10, 10)
    colour = {name: desktop.pixel(shot, left + x, top + y)
              for name, (x, y) in (("corner", CORNER), ("glow", GLOW), ("panel", PANEL))}
    check(colour["corner"] == bare, f"the desktop ({bare}) through the clear corner", colour["corner"])
    check(colour["panel"] != bare, "the skin's panel drawn", "the desktop there")
    if composited:
        check(colour["glow"] != bare, "the translucent glow blended over the desktop",
              f"the bare desktop {colour['glow']}")
    else:
        check(colour["glow"] == bare, "the faint glow cut out without a compositor", colour["glow"])
    print(f"ok: desktop seen through the skin ({mode}): {colour}")

    choose_about(applet, icon, open_windows=[window])
    time.sleep(0.5)
    check(about_windows(applet, icon) == [window], "a second About to keep the one About window",
          f"{about_windows(applet, icon)}")
    print("ok: a second About kept the one window")

    start = (left + PANEL[0], top + PANEL[1])
    desktop.drag(start, (start[0] - 150, start[1] + 60))
    moved = wait_until(lambda: desktop.window_geometry(window)[:2] == (left - 150, top + 60) and
                       desktop.window_geometry(window), 3, "the About window moved by the drag (-150, +60)",
                       seen=lambda: f"it at {desktop.window_geometry(window)[:2]}, from {(left, top)}")
    print(f"ok: a left drag moved the About window from {(left, top)} to {moved[:2]}")
    time.sleep(0.3)
    check(about_windows(applet, icon) == [window], "the About window open after a drag on no link",
          "it closed")

    desktop.move_pointer(moved[0] + PANEL[0], moved[1] + PANEL[1])
    time.sleep(0.2)
    desktop.click(3)
    wait_until(lambda: not about_windows(applet, icon), 3, "a right click to close the About window",
               seen=lambda: "it still mapped")
    print("ok: a right click closed the About window")




def settings_windows(desktop, applet):
    """The settings dialog: captioned like the About window (name and version), told apart by its size."""
    return [w for w in desktop.windows_of(applet.pid)
            if DIALOG_TITLE.match(desktop.property(w, "WM_NAME")) and tuple(desktop.window_geometry(w)[2:]) == SETTINGS_SIZE]


def check_profile_link_closes(desktop, applet, icon):
    choose_about(applet, icon)
    window = wait_for_about(applet, icon)
    left, top, _, _ = desktop.window_geometry(window)
    desktop.move_pointer(left + PROFILE_LINK[0], top + PROFILE_LINK[1])
    time.sleep(0.2)
    desktop.click(1)
    wait_until(lambda: not about_windows(applet, icon), 3,
               "a click on the profile link to close the About window once the button is up",
               seen=lambda: "it still mapped")
    print("ok: a click on the profile link closed the About window")
    dialog = wait_until(lambda: settings_windows(desktop, applet), 5,
                        'the settings dialog mapped after the link', seen=lambda: "no such window")[0]
    left, top, _, _ = desktop.window_geometry(dialog)
    desktop.click_at(left + SETTINGS_CANCEL_BUTTON[0], top + SETTINGS_CANCEL_BUTTON[1])
    wait_until(lambda: not settings_windows(desktop, applet), 5, "Cancel to close the settings dialog",
               seen=lambda: "it still mapped")
    print("ok: the profile link opened the settings dialog, Cancel closed it")


SCATTERED_SKIN_SIDE = 2100


def write_checkerboard_png(path, side):
    """A PNG of side x side pixels, alternately solid black and clear."""
    pair = bytes([0, 0, 0, 255, 0, 0, 0, 0]) * (side // 2 + 1)
    rows = b"".join(b"\0" + pair[(y % 2) * 4:][:side * 4] for y in range(side))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)  # 8-bit RGBA
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def check_scattered_skin(desktop, applet, icon, folder):
    side = SCATTERED_SKIN_SIDE
    write_checkerboard_png(folder / "skins" / "default" / "about.png", side)
    choose_about(applet, icon)

    # Larger than the screen, the window is drawn smaller, square like its skin, and whole on it.
    def scattered_window():
        applet._fail_if_ended(f"the About window with the {side}x{side} checkerboard skin")
        return [w for w in desktop.windows_of(applet.pid)
                if w != icon.id and (lambda g: g[2] == g[3] and g[3] > SKIN_SIZE[1]
                                     and g[3] <= desktop.height)(desktop.window_geometry(w))]
    window = wait_until(scattered_window, 10,
                        f"the About window of the {side}x{side} skin, square and within the screen",
                        seen=lambda: "no window of ours of that kind")[0]
    time.sleep(1.0)  # shaped and painted
    applet._fail_if_ended("the applet to live on with the checkerboard skin shown")
    size = desktop.window_geometry(window)[2]
    print(f"ok: the {side}x{side} checkerboard skin shown {size}x{size} in window {window:#x}, "
          "the applet lives on")
    desktop.move_pointer(*desktop.middle)
    time.sleep(0.2)
    desktop.click(3)
    wait_until(lambda: not scattered_window(), 3, "a right click to close the About window",
               seen=lambda: "it still mapped")
    print("ok: a right click closed it")


def main(executable, build):
    shots = Path(build) / "e2e"
    with demo_session(executable) as session:
        desktop = session.desktop
        applet = session.start_applet()
        try:
            desktop.move_pointer(*desktop.middle)
            icon = applet.wait_for_tray_icon(ICON_TIMEOUT)
            check_about_window(desktop, applet, icon, shots, "plain")
            check_profile_link_closes(desktop, applet, icon)
            desktop.start_compositor()
            check_about_window(desktop, applet, icon, shots, "composited")
            check_scattered_skin(desktop, applet, icon, session.folder)
            applet.choose_from_tray_menu(icon, "last")  # Exit
            code = applet.wait_for_exit(5)
            check(code == 0, "exit code 0 after Exit", f"exit code {code}")
        except CheckFailed:
            print(f"screenshot of the failure: {desktop.screenshot(shots / 'about-failure.png')}")
            raise


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
