"""A virtual desktop: Xvfb on a free display with a panel along the bottom that carries an
XEmbed system tray (IceWM's taskbar, or tint2 under Openbox); and what can be seen of it from
outside, through the X tools only (xwininfo, xprop, xdotool, ImageMagick import)."""
import os
import re
import subprocess
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from .processes import CheckFailed, read_line, wait_until

# IceWM with its taskbar and system tray, and nothing that costs start-up time or draws
# attention in a screenshot: no clock, monitors, mail check, address bar or workspace buttons.
ICEWM_PREFERENCES = """\
TaskBarEnableSystemTray=1
TaskBarAtTop=0
TaskBarAutoHide=0
TaskBarShowTray=0
TaskBarShowClock=0
TaskBarShowCPUStatus=0
TaskBarShowMEMStatus=0
TaskBarShowNetStatus=0
TaskBarShowMailboxStatus=0
TaskBarShowAPMStatus=0
TaskBarShowWorkspaces=0
ShowAddressBar=0
"""
# tint2 with its system tray alone, on a dark panel 8 pixels higher than its icons (22 pixels
# unless the desktop asks for others).
TINT2_CONFIG = """\
panel_items = S
panel_size = 100% {panel_size}
panel_position = bottom center horizontal
panel_layer = top
strut_policy = follow_size
rounded = 0
border_width = 0
background_color = #202020 100
panel_background_id = 1
systray_padding = 4 4 4
systray_icon_size = {icon_size}
"""
DESKTOP_COLOUR = "#2e4a62"
# The panels: the window whose grandchildren are the tray's icons, and the panel's own window.
PANELS = {"icewm": ("SystemTray", "TaskBar"), "tint2": ("tint2", "tint2")}

_TREE_LINE = re.compile(
    r'^(?P<indent>\s*)(?P<id>0x[0-9a-f]+) (?:"(?P<name>.*)"|\(has no name\)): \(.*\)'
    r"\s+(?P<w>\d+)x(?P<h>\d+)\+-?\d+\+-?\d+\s+\+(?P<x>-?\d+)\+(?P<y>-?\d+)$"
)


@dataclass
class Window:
    id: int
    name: str
    x: int  # absolute position on the screen
    y: int
    width: int
    height: int
    parent: "Window | None" = None

    def ancestors(self):
        node = self.parent
        while node:
            yield node
            node = node.parent

    def __str__(self):
        return f'{self.id:#x} "{self.name}" {self.width}x{self.height}+{self.x}+{self.y}'


class VirtualDesktop:
    """Xvfb plus a panel ("icewm", or "tint2" under Openbox), started in the given
    ProcessGroup; stopped with it."""

    def __init__(self, processes, width=1280, height=800, panel="icewm", taskbar_colour=None,
                 tray_icon_size=22):
        """taskbar_colour: IceWM's taskbar in this colour ("rgb:f0/f0/f0") instead of its
        theme's; tray_icon_size: the size of tint2's tray icons (44 as on a screen at twice
        the scale)."""
        self._processes = processes
        self.width, self.height = width, height
        self.panel = panel
        tray_name, self._panel_name = PANELS[panel]
        self._config = tempfile.TemporaryDirectory(prefix="breezel-desktop-")
        config = Path(self._config.name)
        (config / "icewm").mkdir()
        (config / "icewm" / "preferences").write_text(ICEWM_PREFERENCES)
        if taskbar_colour:
            (config / "icewm" / "prefoverride").write_text(f'ColorDefaultTaskBar="{taskbar_colour}"\n')
        (config / "tint2rc").write_text(
            TINT2_CONFIG.format(panel_size=tray_icon_size + 8, icon_size=tray_icon_size))
        runtime = config / "runtime"
        runtime.mkdir(mode=0o700)

        # Xvfb picks a free display number itself and writes it to the pipe once it is ready.
        read_end, write_end = os.pipe()
        log = config / "xvfb.log"
        with open(log, "wb") as output:
            self.xvfb = processes.start(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=output, stderr=subprocess.STDOUT)
        os.close(write_end)
        try:
            number = read_line(read_end, 30, "Xvfb to report its display number")
        finally:
            os.close(read_end)
        if not number:
            raise CheckFailed("expected Xvfb to report its display number; it reported none: "
                              + log.read_text(errors="replace")[-500:])
        self.display = f":{number}"

        self.env = dict(os.environ)
        self.env.update(DISPLAY=self.display, ICEWM_PRIVCFG=str(config / "icewm"),
                        # Openbox keeps its log in the cache folder.
                        XDG_RUNTIME_DIR=str(runtime), XDG_CACHE_HOME=str(config / "cache"),
                        QT_QPA_PLATFORM="xcb")
        # Without a session bus Qt uses the XEmbed tray, which IceWM hosts.
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.env.pop("WAYLAND_DISPLAY", None)

        self.run("xsetroot", "-solid", DESKTOP_COLOUR)
        commands = [["icewm"]] if panel == "icewm" else [
            ["openbox"], ["tint2", "-c", str(config / "tint2rc")]]
        for command in commands:
            processes.start(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.system_tray = wait_until(lambda: self.find_window(tray_name), 10,
                                      f"the {panel} panel with its system tray")

    def close(self):
        self._config.cleanup()

    def start_compositor(self):
        """Starts xcompmgr, so that windows with an alpha channel are drawn translucent, and
        waits until it has put up its window (it owns the compositing selection by then)."""
        self.compositor = self._processes.start(["xcompmgr", "-n"], env=self.env,
                                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.find_window("xcompmgr"), 10, "xcompmgr compositing the screen")

    @property
    def middle(self):
        """The screen's centre: a place for the pointer away from the tray and its windows."""
        return self.width // 2, self.height // 2

    # --- reading the screen -------------------------------------------------------------

    def _capture(self, *args):
        """Runs an X tool on this desktop; returns its completed process, whatever its code."""
        return subprocess.run(args, env=self.env, capture_output=True, text=True)

    def run(self, *args, check=True):
        result = self._capture(*args)
        if check and result.returncode != 0:
            raise CheckFailed(f"expected `{' '.join(args)}` to succeed; it said {result.stderr.strip()!r}")
        return result.stdout

    def windows(self):
        """Every window below the root, with its absolute geometry and its parent."""
        stack, found = [], []
        for line in self._window_tree().splitlines():
            match = _TREE_LINE.match(line)
            if not match:
                continue
            depth = len(match["indent"])
            while stack and stack[-1][0] >= depth:
                stack.pop()
            window = Window(int(match["id"], 16), match["name"] or "", int(match["x"]), int(match["y"]),
                            int(match["w"]), int(match["h"]), stack[-1][1] if stack else None)
            stack.append((depth, window))
            found.append(window)
        return found

    def _window_tree(self):
        # A window destroyed while xwininfo walks the tree fails the walk; the next one sees
        # the tree without it.
        for _ in range(4):
            result = self._capture("xwininfo", "-root", "-tree")
            if result.returncode == 0:
                return result.stdout
            time.sleep(0.05)
        raise CheckFailed(f"expected xwininfo to list the window tree; it said {result.stderr.strip()!r}")

    def find_window(self, name):
        return next((w for w in self.windows() if w.name == name), None)

    def tray_clients(self):
        """Windows embedded in the system tray (each sits in an embedder window of the panel)."""
        return [w for w in self.windows() if w.parent and w.parent.parent
                and w.parent.parent.id == self.system_tray.id]

    def task_buttons(self):
        """The buttons of IceWM's task list, one per window it lists (none on other panels)."""
        pane = self.find_window("TaskPane") if self.panel == "icewm" else None
        return [w for w in self.windows() if pane and w.parent and w.parent.id == pane.id]

    def taskbar_thickness(self):
        """Height of the taskbar along the screen's bottom edge, from its frame's geometry."""
        panel = self.find_window(self._panel_name)
        frame = ([a for a in panel.ancestors() if a.parent is None] or [panel])[0]
        return self.height - frame.y

    def is_viewable(self, window_id):
        return "Map State: IsViewable" in self.run("xwininfo", "-id", str(window_id), check=False)

    def window_geometry(self, window_id):
        """(left, top, width, height) on the screen, or None when the window is gone."""
        result = self._capture("xwininfo", "-id", str(window_id))
        if result.returncode != 0:
            return None
        values = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(-?\d+)\s*$", result.stdout, re.M))
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def property(self, window_id, name):
        """The value text of one X property, or "" when the window does not have it."""
        text = self.run("xprop", "-id", str(window_id), name, check=False)
        return text.split("=", 1)[1].strip() if "=" in text else ""

    def client_list(self):
        """Ids of the windows that the window manager manages (_NET_CLIENT_LIST of the root)."""
        text = self.run("xprop", "-root", "_NET_CLIENT_LIST", check=False)
        return {int(h, 16) for h in re.findall(r"0x[0-9a-f]+", text)}

    def windows_of(self, pid):
        """Ids of the mapped windows whose _NET_WM_PID is pid."""
        text = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False)
        return [int(line) for line in text.split()]

    def pixel(self, picture, x, y):
        """The colour of one pixel of a picture as "#rrggbb"."""
        text = self.run("convert", f"{picture}[1x1+{x}+{y}]", "-depth", "8", "-format",
                        "#%[hex:p{0,0}]", "info:")
        return text.strip()[:7].lower()

    def differing_pixels(self, first, second, box):
        """How many pixels of the box (left, top, width, height) differ between two pictures."""
        left, top, width, height = box
        crop = f"[{width}x{height}+{left}+{top}]"
        result = self._capture("compare", "-metric", "AE", f"{first}{crop}", f"{second}{crop}", "null:")
        if result.returncode > 1:
            raise CheckFailed(f"expected ImageMagick to compare {first} and {second}; "
                              f"it said {result.stderr.strip()!r}")
        return int(float(result.stderr.split()[0]))

    # --- acting on it ---------------------------------------------------------------------

    def move_pointer(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    def pointer(self):
        values = dict(line.split("=", 1) for line in self.run("xdotool", "getmouselocation",
                                                               "--shell").split())
        return int(values["X"]), int(values["Y"])

    def click(self, button):
        self.run("xdotool", "click", str(button))

    def click_at(self, x, y):
        """Moves the pointer to the place and clicks the left button there."""
        self.move_pointer(x, y)
        time.sleep(0.1)  # a click that comes with the pointer's arrival can go unseen
        self.click(1)

    def click_in(self, window, place):
        """Clicks at a place given relative to the window's top left corner."""
        left, top, _, _ = self.window_geometry(window)
        self.click_at(left + place[0], top + place[1])

    def type_text(self, text):
        self.run("xdotool", "type", "--delay", "20", text)

    def drag(self, start, end, steps=10):
        """Presses the left button at start, moves to end in steps and releases it there."""
        self.move_pointer(*start)
        self.run("xdotool", "mousedown", "1")
        for step in range(1, steps + 1):
            time.sleep(0.03)
            self.move_pointer(start[0] + (end[0] - start[0]) * step // steps,
                              start[1] + (end[1] - start[1]) * step // steps)
        time.sleep(0.1)
        self.run("xdotool", "mouseup", "1")

    def keys(self, *names):
        self.run("xdotool", "key", *names)

    def screenshot(self, path):
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        self.run("import", "-window", "root", str(path))
        return path
