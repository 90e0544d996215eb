#!/usr/bin/env python3
"""The wake-up from a night's sleep on a real desktop (Xvfb, IceWM): the applet runs with a
private bus as its system bus, where a logind stand-in tells of a sleep and the wake-up
(PrepareForSleep(true), then (false)). Within seconds of each wake-up the applet asks the
loopback service for the weather again: after a short sleep, where only logind's signal tells
of it, and after a night, where the wall clock has moved 14 hours ahead and the monotonic clock
has not, as across a suspend. That fetch is the only one: none for each listed time slept
through, and none more when the applet notices the clock's jump itself.

Arguments: the breezel executable, the build folder (screenshots go to <build>/e2e/)."""
import datetime
import os
import re
import signal
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from harness.applet import DEMO_PROFILE, demo_session
from harness.processes import check, run_check_script, wait_until
from harness.systembus import Login1StandIn, PrivateSystemBus
from harness.wallclock import MovableWallClock

WEATHER_REQUEST = "GET /files/27612.xml "
# The promise is a fetch within 15 s of the wake-up; a loaded machine gets more.
WAKE_FETCH_TIMEOUT = 60
SLEPT_HOURS = 14
# After the wake-up's fetch: long enough for a second one to show, were one coming (the
# applet compares its clocks every 10 s and fetches 3 s after a wake-up).
QUIET_AFTER_FETCH = 20


def main(executable, build):
    shots = Path(build) / "e2e"
    with demo_session(executable) as session:
        list_times_away_from_now(session.folder / "profiles" / f"{DEMO_PROFILE}.bzp")
        bus = PrivateSystemBus(session.processes, session.folder)
        logind = Login1StandIn(session.processes, bus.address)
        clock = MovableWallClock(session.folder)
        applet = session.start_applet(dict(session.desktop.env, DBUS_SYSTEM_BUS_ADDRESS=bus.address,
                                           **clock.env))
        with session.screenshot_on_failure(shots / "wake-up-failure.png"):
            run_checks(session, applet, logind, clock)


def list_times_away_from_now(profile):
    """Lists every hour, at a minute far from now's: the sleep passes many listed times, and
    none comes while the test runs, so every fetch after the first is the wake-up's."""
    minute = (datetime.datetime.now().minute + 30) % 60
    times = ",".join(f"{hour:02}:{minute:02}" for hour in range(24))
    text = re.sub(r"^UPDATES=.*$", f"UPDATES={times}", profile.read_text(), count=1, flags=re.M)
    profile.write_text(text, newline="\r\n")


def run_checks(session, applet, logind, clock):
    service = session.service
    session.wait_for_first_fetch(applet)

    def weather_requests():
        return service.requests().count(WEATHER_REQUEST)

    def sleep_and_wake(hours, fetches, what):
        # As a suspend does: logind tells, the applet is frozen while the wall clock runs on
        # and the monotonic one stands, and logind tells of the wake-up after the thaw.
        logind.prepare_for_sleep(True)
        os.kill(applet.pid, signal.SIGSTOP)
        if hours:
            clock.move_ahead(hours)
        os.kill(applet.pid, signal.SIGCONT)
        logind.prepare_for_sleep(False)
        woke = time.monotonic()
        wait_until(lambda: weather_requests() >= fetches, WAKE_FETCH_TIMEOUT,
                   f"a weather request after {what}", seen=service.requests)
        print(f"ok: {what} brought a weather request after {time.monotonic() - woke:.1f} s")

    check(weather_requests() == 1, "one weather request at start", service.requests())
    # The wall clock stays: only logind's signal tells of this wake-up.
    sleep_and_wake(0, 2, "a short sleep")
    sleep_and_wake(SLEPT_HOURS, 3, f"a sleep of {SLEPT_HOURS} hours")
    time.sleep(QUIET_AFTER_FETCH)
    check(weather_requests() == 3,
          "one weather request for the wake-up, not one per missed time nor one more for the clock's jump",
          service.requests())
    print("ok: one fetch for the wake-up")
    applet.stop()


if __name__ == "__main__":
    run_check_script(main, ["BREEZEL_EXECUTABLE", "BUILD_DIR"])
