#!/usr/bin/env python3
"""The Debian package installed into the system, as a user would have it: apt-get installs it,
its desktop entry and metainfo pass their validators, and the applet started from the menu
entry's command with a fresh home folder puts up its tray icon, makes ~/.config/Breezel with
the installed data, and on its next start shows the weather of a loopback service selected
there. The package, and anything apt-get installed with it, is purged again whatever happens.

Needs root (or password-less sudo): without it, or when a breezel package is installed
already, it says so and changes nothing.

Arguments: the .deb file, the build folder (screenshots go to <build>/e2e/)."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import (DEMO_DATA, DEMO_FORECAST_DAYS, DEMO_FORECAST_HEIGHT, Applet, WeatherService,
                            check_changed, select_demo_profile)
from harness.processes import CheckFailed, ProcessGroup, check, run_check_script, wait_until
from harness.xdesktop import VirtualDesktop

APP_ID = "org.breezel.Breezel"
DESKTOP_ENTRY = Path(f"/usr/share/applications/{APP_ID}.desktop")
METAINFO = Path(f"/usr/share/metainfo/{APP_ID}.metainfo.xml")
ICONS = [Path(f"/usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg"),
         Path(f"/usr/share/icons/hicolor/48x48/apps/{APP_ID}.png")]
SHARED_DATA = Path("/usr/share/breezel")
TRANSLATIONS = [SHARED_DATA / "translations" / language / "Local.ini" for language in ("en", "de", "ru")]
SYSTEM_PATH = "/usr/local/bin:/usr/bin:/bin"
# Every download the applet tries goes to a loopback port where nothing listens, except to the
# loopback weather service itself: no traffic leaves the machine even when the installed
# default settings select a real weather service.
LOOPBACK_ONLY = {"http_proxy": "http://127.0.0.1:9", "https_proxy": "http://127.0.0.1:9",
                 "all_proxy": "http://127.0.0.1:9", "no_proxy": "127.0.0.1,localhost"}

SUDO = [] if os.geteuid() == 0 else ["sudo", "-n"]


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def apt_get(*args):
    # A stop from outside waits until apt-get is done (it inherits the blocked signal too): a
    # dpkg run cut short would leave the machine's package system half configured.
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
    try:
        result = run(*SUDO, "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-y", "-q",
                     "-o", "DPkg::Lock::Timeout=300", *args)
    finally:
        signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGTERM})
    check(result.returncode == 0, f"`apt-get {' '.join(args)}` to succeed",
          (result.stdout + result.stderr).strip()[-1500:])


def installed_packages():
    listing = run("dpkg-query", "-W", "-f", "${Package} ${db:Status-Status}\n").stdout
    return {line.split()[0] for line in listing.splitlines() if line.endswith(" installed")}


def packages_coming_with(deb):
    """What installing the file adds to the machine: the package and any dependency that is
    not installed yet (apt-get's simulation, "Inst <name> (<version> ...)"; an upgrade of an
    installed one, "Inst <name> [<old version>] (...)", is not counted)."""
    lines = run("apt-get", "install", "-s", "--no-install-recommends", str(deb)).stdout.splitlines()
    return {line.split()[1] for line in lines
            if line.startswith("Inst ") and not line.split()[2].startswith("[")}


@contextmanager
def package_installed(deb):
    """The package installed for the block; afterwards it and every package that came with it
    is purged again. Only those: other programs may install packages meanwhile."""
    coming = packages_coming_with(deb)
    check("breezel" in coming, "apt-get to install the breezel package", f"it would install {coming}")
    try:
        apt_get("install", "--no-install-recommends", str(deb))
        yield
    finally:
        added = sorted(coming & installed_packages())
        if added:
            apt_get("purge", *added)
        left = coming & installed_packages()
        check(not left, f"{', '.join(sorted(coming))} purged", f"{sorted(left)} still installed")
        print(f"ok: purged {', '.join(added) or 'nothing'}, all that came with the package")


def check_installed_files():
    listed = set(run("dpkg-query", "-L", "breezel").stdout.split())
    for path in [Path("/usr/bin/breezel"), DESKTOP_ENTRY, METAINFO, *ICONS, SHARED_DATA, *TRANSLATIONS]:
        check(str(path) in listed and path.exists(), f"{path} installed by the package", "it missing")
    print("ok: executable, shared data with the translations, desktop entry, metainfo and icons installed")

    depends = run("dpkg-query", "-W", "-f", "${Depends}", "breezel").stdout
    for library in ("libqt6widgets6", "libcurl4", "qt6-qpa-plugins"):
        check(library in depends, f"{library} among the package's dependencies", depends)
    print(f"ok: depends on {depends}")

    for command in (["desktop-file-validate", str(DESKTOP_ENTRY)],
                    ["appstreamcli", "validate", "--no-net", str(METAINFO)]):
        result = run(*command)
        check(result.returncode == 0 and "error:" not in result.stdout.lower(),
              f"`{' '.join(command)}` to pass", (result.stdout + result.stderr).strip())
    print("ok: desktop-file-validate and appstreamcli validate pass")


def menu_command():
    """The program of the desktop entry's Exec line, as the desktop finds it on the PATH."""
    lines = DESKTOP_ENTRY.read_text().splitlines()
    program = next(line for line in lines if line.startswith("Exec=")).split("=", 1)[1].split()[0]
    found = shutil.which(program, path=SYSTEM_PATH)
    check(found == "/usr/bin/breezel", "the menu entry to start /usr/bin/breezel", found)
    return found


def files_under(folder):
    return {p.relative_to(folder) for p in folder.rglob("*") if p.is_file()}


def user_env(desktop, home):
    env = {k: v for k, v in desktop.env.items()
           if not k.startswith("XDG_CONFIG") and k.lower() not in LOOPBACK_ONLY}
    env.update(LOOPBACK_ONLY, HOME=str(home))
    return env


class Runs:
    """Starts of the installed applet for one user on one desktop."""

    def __init__(self, processes, desktop, home, shots):
        self.processes, self.desktop, self.home, self.shots = processes, desktop, home, shots

    def start(self, program):
        applet = Applet(self.desktop, self.processes, program, cwd=self.home,
                        env=user_env(self.desktop, self.home))
        icon = applet.wait_for_tray_icon(10)
        print(f"ok: the tray icon {icon} is in IceWM's system tray")
        return applet, icon

    def info_window_shot(self, applet, icon, name):
        """Rests the pointer on the icon; returns the info window's geometry and a screenshot."""
        applet.rest_pointer_on(icon)
        window = applet.wait_for_info_window(icon, 5)
        time.sleep(0.3)  # painted
        shot = self.desktop.screenshot(self.shots / name)
        geometry = self.desktop.window_geometry(window)
        self.desktop.move_pointer(*self.desktop.middle)
        applet.wait_for_no_info_window(icon, 5, "after the pointer moved away")
        return geometry, shot

    def exit(self, applet, icon):
        applet.choose_from_tray_menu(icon, "last")  # Exit
        code = applet.wait_for_exit(10)
        check(code == 0, "exit code 0 after Exit", f"exit code {code}")


def run_checks(runs, service, program):
    config = runs.home / ".config" / "Breezel"
    runs.desktop.move_pointer(*runs.desktop.middle)

    applet, icon = runs.start(program)
    shipped = files_under(SHARED_DATA)
    # By name: the applet may already have stored the time zone's town in a profile.
    wait_until(lambda: config.is_dir() and files_under(config) >= shipped, 5,
               f"{config} made with every file of {SHARED_DATA}",
               seen=lambda: sorted(map(str, files_under(config))) if config.is_dir() else "no folder")
    check(not (Path("/usr/bin") / "Breezel.ini").exists(), "nothing written beside /usr/bin/breezel",
          "/usr/bin/Breezel.ini")
    print(f"ok: {config} made on the first start with {len(shipped)} installed files: "
          f"{', '.join(sorted(map(str, shipped)))}")
    status_place, status_shot = runs.info_window_shot(applet, icon, "installed-status.png")
    runs.exit(applet, icon)
    print("ok: the first start ended with Exit")

    select_demo_profile(config, service.port)
    applet, icon = runs.start(program)
    time.sleep(1.0)  # the fetch from the loopback service is done
    weather_place, weather_shot = runs.info_window_shot(applet, icon, "installed-info-window.png")
    # The window widens for longer values and keeps its right edge beside the tray; the demo's
    # forecast rows make it taller, still sitting on the taskbar.
    right_and_bottom_edges = lambda place: (place[0] + place[2], place[1] + place[3])
    check(right_and_bottom_edges(weather_place) == right_and_bottom_edges(status_place)
          and weather_place[3] == status_place[3] + DEMO_FORECAST_HEIGHT,
          f"the info window again at the right and bottom edges of {status_place}, "
          f"{DEMO_FORECAST_DAYS} forecast rows taller", weather_place)
    check_changed(runs.desktop, status_shot, weather_shot, weather_place,
                  "the info window (the loopback service's weather over the first start's status)")
    runs.exit(applet, icon)


def main(deb, build):
    deb = Path(deb).resolve()
    # A stage stopped from outside still stops its processes and purges the package.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: terminated"))
    if SUDO and run("sudo", "-n", "true").returncode != 0:
        print("not run: installing a package needs root or password-less sudo")
        return
    if "breezel" in installed_packages():
        print("not run: a breezel package is installed on this machine; remove it to run this test")
        return
    shots = Path(build).resolve() / "e2e"
    with package_installed(deb), ProcessGroup() as processes, \
            tempfile.TemporaryDirectory(prefix="breezel-home-") as home:
        check_installed_files()
        program = menu_command()
        desktop = VirtualDesktop(processes)
        try:
            service = WeatherService(processes, DEMO_DATA)
            runs = Runs(processes, desktop, Path(home), shots)
            try:
                run_checks(runs, service, program)
            except CheckFailed:
                print(f"screenshot of the failure: {desktop.screenshot(shots / 'installed-failure.png')}")
                raise
        finally:
            processes.stop_all()
            desktop.close()


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_DEB", "BUILD_DIR"])
