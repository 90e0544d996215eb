"""The applet in a portable folder of its own, its weather service on the loopback
interface, and the moves a user makes on it: resting the pointer on the tray icon,
choosing from the tray menu."""
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
from contextlib import contextmanager
from dataclasses import dataclass
from pathlib import Path

from .processes import CheckFailed, ProcessGroup, check, read_line, wait_until
from .xdesktop import VirtualDesktop

REPO = Path(__file__).resolve().parents[2]
DEMO_DATA = REPO / "data" / "demo"
FIXTURE_SERVER = REPO / "tests" / "fixtures" / "http_server.py"
DEMO_PROFILE = "Demo"

# The info window as designed, and its margin from the screen's right edge.
INFO_WINDOW_SIZE = (192, 131)
# The demo profile's forecast below the designed rows: a small gap, one row per day, then
# the chart of the next 24 hours after its own gap.
DEMO_FORECAST_DAYS = 3
DEMO_FORECAST_HEIGHT = 4 + DEMO_FORECAST_DAYS * 16 + 6 + 84
DEMO_INFO_WINDOW_HEIGHT = INFO_WINDOW_SIZE[1] + DEMO_FORECAST_HEIGHT
RIGHT_MARGIN = 5
# From a menu's top or bottom edge to the middle of its first or last item.
MENU_ITEM_INSET = 10

# The dialogs' caption: the applet's name, a blank and its version text.
# The settings dialog's size for the demo profile (its largest page, the Region page), and the
# middle of its OK and Cancel buttons at the bottom.
SETTINGS_DIALOG_SIZE = (503, 237)
SETTINGS_OK_BUTTON = (341 + 37, SETTINGS_DIALOG_SIZE[1] - 28 + 12)
SETTINGS_CANCEL_BUTTON = (422 + 37, SETTINGS_DIALOG_SIZE[1] - 28 + 12)
# Places in the settings dialog's client area: the middle of a page entry, Refresh.
SETTINGS_PAGE_ENTRY = lambda page: (5 + 50, 5 + 15 * page + 7)
SETTINGS_REFRESH_BUTTON = (328 + 80, 56 + 12)
# The Region page's search field, where the profile searches by name.
SETTINGS_SEARCH_FIELD = (205 + 99, 38 + 11)
DIALOG_TITLE = re.compile(r'^"Breezel ver \d+(\.\d+){3}')


class WeatherService:
    """The loopback HTTP server of the test fixtures, serving a folder's files at /files/<name>."""

    def __init__(self, processes, root):
        self._processes = processes
        self.process = processes.start([sys.executable, str(FIXTURE_SERVER), "--root", str(root)],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = read_line(self.process.stdout.fileno(), 30, "the weather service to print its port")
        if not line.isdigit():
            raise CheckFailed(f"expected the weather service to print its port; it printed {line!r}")
        self.port = int(line)
        # Whatever it prints later is read and dropped, so that a full pipe never stalls it.
        threading.Thread(target=self.process.stdout.read, daemon=True).start()

    def last_request(self):
        """The request line of the latest request the service answered."""
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/last-request", timeout=5) as answer:
            return (answer.read().decode().splitlines() or [""])[0]

    def requests(self):
        """Every request the service has answered so far, each as its request line followed by
        its conditional headers and an empty line."""
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/requests", timeout=5) as answer:
            return answer.read().decode()

    def forget_last_request(self):
        """Makes a request of our own the latest one, so that the applet's next one shows."""
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{self.port}/marker", timeout=5)
        except urllib.error.HTTPError:
            pass

    def stop(self):
        self._processes.stop(self.process)


def lay_out_portable_folder(executable, port):
    """A temporary portable folder: the executable, the skins and translations beside it,
    Breezel.ini selecting the demo profile, and that profile querying the service at the given
    port. Returns the folder as a TemporaryDirectory (removed by its cleanup())."""
    executable = Path(executable)
    folder = tempfile.TemporaryDirectory(prefix="breezel-portable-")
    root = Path(folder.name)
    shutil.copy2(executable, root / executable.name)
    for shipped in ("skins", "translations"):
        if (executable.parent / shipped).is_dir():
            shutil.copytree(executable.parent / shipped, root / shipped)
    select_demo_profile(root, port)
    return folder


def select_demo_profile(app_folder, port):
    """Puts the demo profile, querying the service at the given port, into the applet's folder
    and selects it in Breezel.ini (replacing that file)."""
    app_folder = Path(app_folder)
    (app_folder / "profiles").mkdir(exist_ok=True)
    profile = (DEMO_DATA / f"{DEMO_PROFILE}.bzp").read_text()
    profile = re.sub(r"http://127\.0\.0\.1:\d+/", f"http://127.0.0.1:{port}/", profile)
    (app_folder / "profiles" / f"{DEMO_PROFILE}.bzp").write_text(profile, newline="\r\n")
    (app_folder / "Breezel.ini").write_text(f"[PROFILES]\nDEFAULT={DEMO_PROFILE}\n", newline="\r\n")


@dataclass
class Session:
    processes: ProcessGroup
    desktop: VirtualDesktop
    service: WeatherService
    folder: Path  # the temporary portable folder
    executable: Path  # the applet's copy in it

    def start_applet(self, env=None):
        """env: the environment to run in (default: the desktop's)."""
        return Applet(self.desktop, self.processes, self.executable, cwd=self.folder, env=env)

    def serve_town_search(self, answer, weather=()):
        """Serves a copy of the demo documents with the geocoding answer beside them (and each
        (document, id) of weather as that town's weather), and makes the demo profile's towns
        query a search of that answer ("@query@", JSON, names "{name}, {admin1},
        {country_code}", ids "{id}"). Returns the profile's path."""
        served = self.folder / "served"
        shutil.copytree(DEMO_DATA, served)
        shutil.copy2(answer, served / "geocoding.json")
        for document, town_id in weather:
            shutil.copy2(DEMO_DATA / document, served / f"{town_id}.xml")
        self.service.stop()
        self.service = WeatherService(self.processes, served)
        profile = self.folder / "profiles" / f"{DEMO_PROFILE}.bzp"
        text = re.sub(r"http://127\.0\.0\.1:\d+/", f"http://127.0.0.1:{self.service.port}/",
                      profile.read_text())
        text = re.sub(r"\[STATIONS\]\n(?:[^\[\n].*\n)*?(?=COUNT=)",
                      "[STATIONS]\nQUERY=http://127.0.0.1:%d/files/geocoding.json?name=@query@&count=20\n"
                      "MEASURE=2\nLIST_TAG=results\nNAME_TAG={name}, {admin1}, {country_code}\nID_TAG={id}\n"
                      % self.service.port, text)
        profile.write_text(text, newline="\r\n")
        return profile

    @contextmanager
    def screenshot_on_failure(self, path, applet=None):
        """A failed check inside takes a screenshot to the path, and says where, and what the
        applet printed when one is given, before it goes on."""
        try:
            yield
        except CheckFailed:
            print(f"screenshot of the failure: {self.desktop.screenshot(path)}")
            if applet is not None:
                print(f"the applet said: {applet.output().strip()[-800:] or 'nothing'}")
            raise

    def wait_for_first_fetch(self, applet):
        """With the pointer away from the tray: the applet's icon once it is mapped and the demo
        profile's first fetch (Moscow, 27612) has ended and given the menu back."""
        self.desktop.move_pointer(*self.desktop.middle)
        icon = applet.wait_for_tray_icon(5)
        wait_until(lambda: "27612" in self.service.last_request(), 5, "the first fetch, for Moscow",
                   seen=lambda: self.service.last_request())
        time.sleep(0.5)  # its end has given the menu back and shown its values
        return icon


def enlarged_crop(shot, icon, path):
    """The icon's pixels (its x, y, width and height) cut out of a screenshot, each shown as
    4 x 4 pixels."""
    subprocess.run(["convert", str(shot), "-crop", f"{icon.width}x{icon.height}+{icon.x}+{icon.y}",
                    "+repage", "-filter", "point", "-resize", "400%", str(path)], check=True)
    return path


@contextmanager
def demo_session(executable, panel="icewm", taskbar_colour=None, tray_icon_size=22):
    """The virtual desktop, the demo weather service and a portable folder with the demo
    profile for the executable; every process started in the session is stopped and every
    temporary file removed when it ends, also on failure."""
    with ProcessGroup() as processes:
        desktop = VirtualDesktop(processes, panel=panel, taskbar_colour=taskbar_colour,
                                 tray_icon_size=tray_icon_size)
        folder = None
        try:
            service = WeatherService(processes, DEMO_DATA)
            folder = lay_out_portable_folder(executable, service.port)
            yield Session(processes, desktop, service, Path(folder.name),
                          Path(folder.name) / Path(executable).name)
        finally:
            processes.stop_all()
            desktop.close()
            if folder:
                folder.cleanup()


def run_demo_checks(executable, build, failure_shot, run_checks):
    """Runs run_checks(session, applet, shots) in a demo session with the applet started;
    on a failed check a screenshot named failure_shot lands beside the others."""
    shots = Path(build) / "e2e"
    with demo_session(executable) as session:
        applet = session.start_applet()
        with session.screenshot_on_failure(shots / failure_shot):
            run_checks(session, applet, shots)


def check_changed(desktop, first, second, box, what):
    """At least 1 % of the box's pixels differ between the two screenshots."""
    changed = desktop.differing_pixels(first, second, box)
    check(changed * 100 >= box[2] * box[3], f"{what} to look different in {second.name} than in {first.name}",
          f"{changed} of {box[2] * box[3]} pixels changed")
    print(f"ok: {what} changed ({changed} pixels)")


def expected_info_window_place(desktop, pointer_x, size):
    """Where the info window of the given size belongs when shown from a taskbar along the
    bottom edge: following the pointer along the taskbar, kept 5 pixels off the right edge,
    and sitting on the taskbar's inner edge."""
    width, height = size
    left = pointer_x if pointer_x + width + RIGHT_MARGIN <= desktop.width \
        else desktop.width - width - RIGHT_MARGIN
    return left, desktop.height - height - desktop.taskbar_thickness()


class Applet:
    """One run of an executable that puts up a tray icon, on the given desktop."""

    def __init__(self, desktop, processes, executable, cwd=None, env=None, start=None):
        """env: the environment to run in (default: the desktop's); start: what starts the
        process (default: the process group's start)."""
        self.desktop = desktop
        self._processes = processes
        self._output = tempfile.TemporaryFile()
        self.process = (start or processes.start)([str(executable)], env=env or desktop.env,
                                                  cwd=cwd, stdout=self._output,
                                                  stderr=subprocess.STDOUT)
        self.pid = self.process.pid

    # --- what can be seen --------------------------------------------------------------

    def tray_icon(self):
        """Our window in the system tray (the one whose _NET_WM_PID is ours), or None."""
        for window in self.desktop.tray_clients():
            if self.desktop.property(window.id, "_NET_WM_PID") == str(self.pid):
                return window
        return None

    def wait_for_tray_icon(self, timeout):
        def mapped_icon():
            self._fail_if_ended("its tray icon to appear")
            icon = self.tray_icon()
            return icon if icon and self.desktop.is_viewable(icon.id) else None
        return wait_until(mapped_icon, timeout, "the tray icon mapped in the system tray",
                          seen=lambda: self.tray_icon() or "no icon of ours in the tray")

    def info_windows(self, icon):
        """Mapped windows of ours whose title (WM_NAME) is "Breezel". Qt also gives the tray
        icon and the menus the application's name, but only as _NET_WM_NAME."""
        return [w for w in self.desktop.windows_of(self.pid)
                if w != icon.id and self.desktop.property(w, "WM_NAME") == '"Breezel"']

    def wait_for_info_window(self, icon, timeout):
        """The id of the info window once it is mapped."""
        return wait_until(lambda: self.info_windows(icon), timeout,
                          'the info window (titled "Breezel") to be mapped',
                          seen=lambda: 'no mapped window titled "Breezel"')[0]

    def wait_for_no_info_window(self, icon, timeout, why):
        wait_until(lambda: not self.info_windows(icon), timeout,
                   f"the info window to be unmapped {why}", seen=lambda: "it still mapped")

    def menu_windows(self, icon, ignore=()):
        """Mapped windows of ours other than the tray icon, the info window and those ignored."""
        shown = self.info_windows(icon)
        return [w for w in self.desktop.windows_of(self.pid)
                if w != icon.id and w not in shown and w not in ignore]

    # --- what a user does --------------------------------------------------------------

    def rest_pointer_on(self, icon):
        """Moves the pointer onto the icon's centre; returns the pointer's position."""
        x, y = icon.x + icon.width // 2, icon.y + icon.height // 2
        self.desktop.move_pointer(x, y)
        return x, y

    def open_tray_menu(self, icon, ignore=()):
        """Right-clicks the icon; returns the menu's window once it is mapped. Windows of ours
        that are open already are passed as ignore."""
        self.rest_pointer_on(icon)
        # As a person would, click once the pointer has arrived: a click that comes with the
        # pointer's arrival can go unseen by the icon.
        time.sleep(0.2)
        self.desktop.click(3)
        return wait_until(lambda: self.menu_windows(icon, ignore), 5, "the tray menu to open on a right click",
                          seen=lambda: "no window of ours but the icon and the info window")[0]

    def click_menu_item(self, menu, item):
        """Clicks the "first" or the "last" item of an open menu. (Keys sent to a menu that
        has just opened can arrive before it grabs the keyboard; a click cannot.)"""
        time.sleep(0.2)  # a release right after the menu opens is taken as the end of the press
        left, top, width, height = self.desktop.window_geometry(menu)
        inset = MENU_ITEM_INSET if item == "first" else height - MENU_ITEM_INSET
        self.desktop.move_pointer(left + width // 2, top + inset)
        self.desktop.click(1)

    def choose_from_tray_menu(self, icon, item):
        self.click_menu_item(self.open_tray_menu(icon), item)

    def dialog_windows(self):
        """Mapped dialogs of ours, told by their caption: the applet's name and version."""
        return [w for w in self.desktop.windows_of(self.pid)
                if DIALOG_TITLE.match(self.desktop.property(w, "WM_NAME"))]

    def open_settings_dialog(self, icon, places=0):
        """Chooses Settings by keys: the menu's third item, after the places when there are
        some; returns the dialog once mapped."""
        menu = self.open_tray_menu(icon)
        time.sleep(0.3)  # the menu has grabbed the keyboard
        self.desktop.run("xdotool", "key", *["Down"] * (3 + places), "Return")
        return wait_until(self.dialog_windows, 5, "the settings dialog (titled name and version) mapped",
                          seen=lambda: f"no such window; menu {menu:#x}")[0]

    def wait_for_exit(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise CheckFailed(f"expected the process to end within {timeout:g} s; it is still running")

    def stop(self):
        return self._processes.stop(self.process)

    def output(self):
        """What the process has written to its standard output and error so far."""
        self._output.seek(0)
        return self._output.read().decode(errors="replace")

    def _fail_if_ended(self, waiting_for):
        if self.process.poll() is not None:
            errors = self.output().strip()[-800:]
            raise CheckFailed(f"expected {waiting_for}; the process ended with exit code "
                              f"{self.process.returncode} and said: {errors or 'nothing'}")
