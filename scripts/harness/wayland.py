"""A headless Wayland desktop: sway (wlroots' headless backend, pixman renderer, no input
devices) with waybar along the bottom, whose tray is a StatusNotifierItem host, on a session
D-Bus of its own; and what can be seen of it from outside: sway's window tree (swaymsg), the
items' D-Bus properties and menus (gdbus), screenshots (grim).

sway refuses to run as root. Run as root, the desktop and everything started in it run as an
ordinary system user, created on first use."""
import grp
import json
import os
import pwd
import re
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

from .applet import DEMO_DATA, Applet, WeatherService, lay_out_portable_folder
from .processes import CheckFailed, ProcessGroup, read_line, wait_until

SESSION_USER = "breezel-e2e"
DESKTOP_COLOUR = "#2e4a62"
PANEL_COLOUR = "#dcdad5"  # a light panel, where a minus drawn too small is hardest to see
PANEL_HEIGHT = 30
TRAY_ICON_SIZE = 22
# No Xwayland: the applet runs as a Wayland client, and Debian's sway does not pull it in.
SWAY_CONFIG = f"""\
xwayland disable
output HEADLESS-1 resolution {{width}}x{{height}} position 0 0 background {DESKTOP_COLOUR} solid_color
default_border none
focus_follows_mouse no
"""
WAYBAR_CONFIG = {"layer": "top", "position": "bottom", "height": PANEL_HEIGHT,
                 "modules-right": ["tray"], "tray": {"icon-size": TRAY_ICON_SIZE, "spacing": 4}}
WAYBAR_STYLE = """\
* {{ font-family: sans-serif; font-size: 12px; }}
window#waybar {{ background: {panel}; }}
"""
WATCHER = ("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
ITEM_INTERFACE = "org.kde.StatusNotifierItem"
MENU_INTERFACE = "com.canonical.dbusmenu"
STARTUP_TIMEOUT = 20


def session_user():
    """(uid, gid) to run the session as: our own, or when we are root the session user's,
    created as a system user without a home or a login shell if it does not exist yet."""
    if os.geteuid() != 0:
        return os.getuid(), os.getgid()
    try:
        entry = pwd.getpwnam(SESSION_USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                        "--shell", "/usr/sbin/nologin", SESSION_USER], check=True)
        entry = pwd.getpwnam(SESSION_USER)
    return entry.pw_uid, entry.pw_gid


def give_to(path, uid, gid):
    """Hands a file or a folder with everything in it to the user."""
    if os.geteuid() != 0:
        return
    os.chown(path, uid, gid)
    for root, folders, files in os.walk(path):
        for name in folders + files:
            os.chown(os.path.join(root, name), uid, gid, follow_symlinks=False)


class WaylandDesktop:
    """sway + waybar + a session bus, started in the given ProcessGroup; stopped with it."""

    def __init__(self, processes, width=1280, height=800, panel_colour=PANEL_COLOUR):
        self._processes = processes
        self.panel_colour = panel_colour
        self.width, self.height = width, height
        self.uid, self.gid = session_user()
        self.runtime = Path(tempfile.mkdtemp(prefix="breezel-wayland-"))
        os.chmod(self.runtime, 0o700)
        (self.runtime / "sway.conf").write_text(SWAY_CONFIG.format(width=width, height=height))
        (self.runtime / "waybar.json").write_text(json.dumps(WAYBAR_CONFIG))
        (self.runtime / "waybar.css").write_text(WAYBAR_STYLE.format(panel=panel_colour))
        give_to(self.runtime, self.uid, self.gid)
        self.env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": str(self.runtime),
            "XDG_RUNTIME_DIR": str(self.runtime), "XDG_CONFIG_HOME": str(self.runtime / "config"),
            "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "wayland", "NO_AT_BRIDGE": "1",
            "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1",
        }
        self._start_bus()
        self._start_sway()
        self.panel = self.start(["waybar", "-c", str(self.runtime / "waybar.json"),
                                 "-s", str(self.runtime / "waybar.css")],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(self._host_registered, STARTUP_TIMEOUT,
                   "waybar's tray registered as a StatusNotifierItem host",
                   seen=lambda: "no host on the session bus")

    def start(self, args, **popen_args):
        """Starts a process in the session, as the session's user."""
        popen_args.setdefault("env", self.env)
        if os.geteuid() == 0:
            popen_args.update(user=self.uid, group=self.gid, extra_groups=[])
        return self._processes.start(args, **popen_args)

    def run(self, *args, check=True, timeout=10):
        """Runs a command in the session; its output, or CheckFailed when it fails."""
        popen_args = {"user": self.uid, "group": self.gid, "extra_groups": []} \
            if os.geteuid() == 0 else {}
        try:
            result = subprocess.run(args, env=self.env, capture_output=True, text=True,
                                    timeout=timeout, **popen_args)
        except subprocess.TimeoutExpired:
            raise CheckFailed(f"{' '.join(args)} to answer within {timeout} s; it did not")
        if check and result.returncode != 0:
            raise CheckFailed(f"{' '.join(args)} to succeed; it said {result.stderr.strip()!r}")
        return result.stdout

    def close(self):
        shutil.rmtree(self.runtime, ignore_errors=True)

    def _start_bus(self):
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                          f"--address=unix:path={self.runtime / 'bus'}"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout.fileno(), STARTUP_TIMEOUT,
                                                         "the session bus's address")

    def _start_sway(self):
        self.log = self.runtime / "sway.log"
        with open(self.log, "w") as log:
            self.compositor = self.start(["sway", "-c", str(self.runtime / "sway.conf")],
                                         stdout=log, stderr=subprocess.STDOUT)

        def sockets():
            if self.compositor.poll() is not None:
                raise CheckFailed(f"sway to run; it ended with {self.compositor.returncode}: "
                                  f"{self.log.read_text()[-600:]}")
            displays = [p.name for p in self.runtime.glob("wayland-*") if p.is_socket()]
            ipc = [str(p) for p in self.runtime.glob("sway-ipc.*.sock")]
            return (displays[0], ipc[0]) if displays and ipc else None
        display, ipc = wait_until(sockets, STARTUP_TIMEOUT, "sway's Wayland and IPC sockets",
                                  seen=lambda: "none in the runtime folder")
        self.env.update(WAYLAND_DISPLAY=display, SWAYSOCK=ipc)

    def _host_registered(self):
        answer = self.run("gdbus", "call", "--session", "--dest", WATCHER[0], "--object-path",
                          WATCHER[1], "--method", "org.freedesktop.DBus.Properties.Get",
                          WATCHER[0], "IsStatusNotifierHostRegistered", check=False)
        return "true" in answer

    # --- what can be seen --------------------------------------------------------------

    def registered_items(self):
        """The StatusNotifierItems waybar's watcher knows, as (bus name, object path)."""
        answer = self.run("gdbus", "call", "--session", "--dest", WATCHER[0], "--object-path",
                          WATCHER[1], "--method", "org.freedesktop.DBus.Properties.Get",
                          WATCHER[0], "RegisteredStatusNotifierItems")
        items = re.findall(r"'([^']+)'", answer)
        return [tuple(item.split("/", 1)) if "/" in item else (item, "StatusNotifierItem")
                for item in items]

    def item_of(self, pid):
        """The (bus name, object path) of the item the process registered, or None."""
        for name, path in self.registered_items():
            owner = self.run("gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                             "--object-path", "/org/freedesktop/DBus", "--method",
                             "org.freedesktop.DBus.GetConnectionUnixProcessID", name, check=False)
            if re.search(rf"\b{pid}\b", owner):
                return name, "/" + path
        return None

    def item_property(self, item, name):
        return self.run("gdbus", "call", "--session", "--dest", item[0], "--object-path", item[1],
                        "--method", "org.freedesktop.DBus.Properties.Get", ITEM_INTERFACE, name)

    def activate(self, item):
        """What a host does on a left click on the item."""
        self.run("gdbus", "call", "--session", "--dest", item[0], "--object-path", item[1],
                 "--method", f"{ITEM_INTERFACE}.Activate", "0", "0")

    def click_menu_item(self, item, label):
        """Clicks the item's D-Bus menu entry with the given label, as a host's menu does."""
        menu = re.search(r"'(/[^']*)'", self.item_property(item, "Menu")).group(1)
        call = ["gdbus", "call", "--session", "--dest", item[0], "--object-path", menu, "--method"]
        layout = self.run(*call, f"{MENU_INTERFACE}.GetLayout", "--", "0", "-1", "[]")
        entry = re.search(rf"\((\d+), \{{[^}}]*'label': <'{re.escape(label)}'>", layout)
        if not entry:
            raise CheckFailed(f"an entry {label!r} in the item's menu; its layout is {layout[:400]}")
        self.run(*call, f"{MENU_INTERFACE}.Event", entry.group(1), "clicked", "<0>", "0")

    def windows_of(self, pid):
        """The mapped windows of the process in sway's tree: dicts with name, rect, focused."""
        tree = json.loads(self.run("swaymsg", "-r", "-t", "get_tree"))
        found = []

        def walk(node):
            if node.get("pid") == pid and node.get("visible"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(tree)
        return found

    def screenshot(self, path, box=None):
        """grim's picture of the screen, or of the box (x, y, width, height), saved to path."""
        shot = self.runtime / "shot.png"
        geometry = ["-g", f"{box[0]},{box[1]} {box[2]}x{box[3]}"] if box else []
        self.run("grim", *geometry, str(shot))
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(shot, path)
        return Path(path)

    # --- what a user does --------------------------------------------------------------

    def click_at(self, x, y):
        """A left click at the position through sway's seat (the headless seat has no mouse)."""
        self.run("swaymsg", "seat", "-", "cursor", "set", str(x), str(y))
        self.run("swaymsg", "seat", "-", "cursor", "press", "button1")
        time.sleep(0.05)
        self.run("swaymsg", "seat", "-", "cursor", "release", "button1")


def run_wayland_demo(executable, shots, failure_shot, run_checks, panel_colour=PANEL_COLOUR,
                     env=None, prepare=None):
    """The applet in a portable folder with the demo profile on the Wayland desktop (waybar in
    the panel colour), the demo service beside it: runs run_checks(desktop, applet); on a failed
    check a screenshot named failure_shot lands in shots and the applet's output is printed.
    env: variables added to the session's for the applet; prepare(folder): a change to the
    portable folder before the applet starts."""
    with ProcessGroup() as processes:
        desktop = WaylandDesktop(processes, panel_colour=panel_colour)
        folder = None
        try:
            service = WeatherService(processes, DEMO_DATA)
            folder = lay_out_portable_folder(executable, service.port)
            if prepare:
                prepare(Path(folder.name))
            give_to(folder.name, desktop.uid, desktop.gid)
            applet = Applet(desktop, processes, Path(folder.name) / Path(executable).name,
                            cwd=folder.name, env=dict(desktop.env, **(env or {})),
                            start=desktop.start)
            try:
                run_checks(desktop, applet)
            except CheckFailed:
                print(f"screenshot of the failure: {desktop.screenshot(Path(shots) / failure_shot)}")
                print(f"the applet said: {applet.output().strip()[-800:] or 'nothing'}")
                raise
        finally:
            processes.stop_all()
            desktop.close()
            if folder:
                folder.cleanup()
