#!/usr/bin/env python3
"""A shipped translation on a real desktop (Xvfb, IceWM): the settings dialog chosen from the
tray menu once with the built-in captions and once with the German Local.ini beside the
executable; the German one must show other captions in the same designed dialog.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/)."""
import shutil
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import REPO, demo_session, SETTINGS_DIALOG_SIZE as DIALOG_SIZE
from harness.processes import CheckFailed, check, run_check_script, wait_until

GERMAN = REPO / "data" / "translations" / "de" / "Local.ini"
# The page list and the General page's captions, in the dialog's client area.
CAPTIONS_BOX = (0, 0, 503, 150)


def settings_dialog_shot(executable, shots, name, translation=None):
    """Starts the applet (with the translation as Local.ini, if any), opens Settings from the
    tray menu and returns a screenshot of the dialog."""
    with demo_session(executable) as session:
        desktop, service = session.desktop, session.service
        if translation:
            shutil.copyfile(translation, session.folder / "Local.ini")
        applet = session.start_applet()
        try:
            icon = session.wait_for_first_fetch(applet)
            dialog = applet.open_settings_dialog(icon)
            size = tuple(desktop.window_geometry(dialog)[2:])
            check(size == DIALOG_SIZE, f"the dialog {DIALOG_SIZE[0]}x{DIALOG_SIZE[1]}", f"{size[0]}x{size[1]}")
            time.sleep(0.3)  # painted
            path = shots / name
            desktop.run("import", "-window", str(dialog), str(path))
            print(f"ok: screenshot {path}")
            return desktop, path
        except CheckFailed:
            print(f"screenshot of the failure: {desktop.screenshot(shots / 'translated-failure.png')}")
            raise


def main(executable, build):
    shots = Path(build) / "e2e"
    _, english = settings_dialog_shot(executable, shots, "settings-builtin-captions.png")
    desktop, german = settings_dialog_shot(executable, shots, "settings-german.png", GERMAN)
    changed = desktop.differing_pixels(english, german, CAPTIONS_BOX)
    area = CAPTIONS_BOX[2] * CAPTIONS_BOX[3]
    check(changed * 100 >= area, "the German captions to differ from the built-in ones",
          f"{changed} of {area} pixels changed")
    print(f"ok: with the German Local.ini the dialog shows other captions ({changed} pixels changed)")


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
