#!/usr/bin/env python3
"""The info window speaks the system's language (Xvfb, IceWM): on a fresh portable folder with
the shipped translations and no Local.ini, started with LANG=en_US.UTF-8, de_DE.UTF-8 and
ru_RU.UTF-8, and once without translations (the built-in captions, which are Russian). Seen
from outside, caption row by caption row: Russian shows the built-in captions, English and
German none of them on any row, and German differs from English wherever the words do.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/)."""
import shutil
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import demo_session
from harness.processes import CheckFailed, check, run_check_script, wait_until

# The caption rows of the designed window (left, top, width, height inside the window), by
# the built-in label; the values start at 86 or further right.
CAPTION_ROWS = {"Temperature": (8, 24, 76, 15), "Cloudiness": (8, 40, 76, 15),
                "Humidity": (8, 56, 76, 15), "Pressure": (8, 72, 76, 15),
                "Wind": (8, 88, 76, 15), "Updated": (8, 112, 76, 15)}
# Rows whose caption is the same word in English and German.
SAME_IN_ENGLISH_AND_GERMAN = {"Wind"}
# Fewer differing pixels than this in a row are the same text.
SAME_TEXT = 10
LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


def info_window_shot(executable, shots, name, lang, translations):
    """Starts the applet in a fresh portable folder under LANG=lang (and no other locale
    variable), with the shipped translations beside it or without, rests the pointer on its
    icon once the first fetch is done and returns a screenshot of the info window alone."""
    with demo_session(executable) as session:
        desktop, service = session.desktop, session.service
        if not translations:
            shutil.rmtree(session.folder / "translations")
        check(not (session.folder / "Local.ini").exists(), "no Local.ini in the fresh folder", "one there")
        env = {key: value for key, value in desktop.env.items() if key not in LOCALE_VARIABLES}
        env["LANG"] = lang
        applet = session.start_applet(env)
        try:
            icon = session.wait_for_first_fetch(applet)
            applet.rest_pointer_on(icon)
            window = applet.wait_for_info_window(icon, 5)
            time.sleep(0.3)  # painted
            path = shots / name
            path.parent.mkdir(parents=True, exist_ok=True)
            desktop.run("import", "-window", str(window), str(path))
            print(f"ok: {lang}: screenshot {path}")
            return desktop, path
        except CheckFailed:
            print(f"screenshot of the failure: {desktop.screenshot(shots / 'language-failure.png')}")
            raise


def rows_differing(desktop, first, second):
    """How many pixels of each caption row differ between two shots of the window."""
    return {row: desktop.differing_pixels(first, second, box) for row, box in CAPTION_ROWS.items()}


def main(executable, build):
    shots = Path(build) / "e2e"
    _, built_in = info_window_shot(executable, shots, "info-window-built-in.png", "C.UTF-8", False)
    shot = {}
    for language, lang in (("en", "en_US.UTF-8"), ("de", "de_DE.UTF-8"), ("ru", "ru_RU.UTF-8")):
        desktop, shot[language] = info_window_shot(executable, shots, f"info-window-{language}.png", lang, True)

    russian = rows_differing(desktop, built_in, shot["ru"])
    check(all(count < SAME_TEXT for count in russian.values()),
          "the Russian window to show the built-in (Russian) captions on every row", russian)
    print("ok: ru_RU.UTF-8 shows the Russian captions")
    for language in ("en", "de"):
        changed = rows_differing(desktop, built_in, shot[language])
        check(all(count >= SAME_TEXT for count in changed.values()),
              f"no built-in (Russian) caption left in the {language} window", changed)
    german = rows_differing(desktop, shot["en"], shot["de"])
    check(all(count >= SAME_TEXT for row, count in german.items() if row not in SAME_IN_ENGLISH_AND_GERMAN),
          "the German captions to differ from the English ones", german)
    print("ok: en_US.UTF-8 and de_DE.UTF-8 show captions of their own on every row, none Russian")


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
