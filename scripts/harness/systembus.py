"""A private bus configured like the system bus, and a logind stand-in on it that tells of
the system going to sleep and waking up. The applet is pointed at the bus through
DBUS_SYSTEM_BUS_ADDRESS."""
import subprocess
from pathlib import Path

from .processes import CheckFailed, read_line

REPO = Path(__file__).resolve().parents[2]
LOGIN1_STAND_IN = REPO / "tests" / "fixtures" / "login1_stand_in.py"
# Debian's interpreter, the one its python3-dbus package serves (another python3 may come first
# on the PATH).
DEBIAN_PYTHON = "/usr/bin/python3"
STARTUP_TIMEOUT = 15

SYSTEM_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/>
  </policy>
</busconfig>
"""


class PrivateSystemBus:
    """A dbus-daemon with a system bus's configuration, listening in the given folder."""

    def __init__(self, processes, folder):
        folder = Path(folder)
        config = folder / "system-bus.conf"
        config.write_text(SYSTEM_BUS_CONFIG.format(socket=folder / "system-bus"))
        self.process = processes.start(["dbus-daemon", f"--config-file={config}", "--nofork",
                                        "--print-address=1"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.address = read_line(self.process.stdout.fileno(), STARTUP_TIMEOUT,
                                 "the private system bus's address")


class Login1StandIn:
    """Owns org.freedesktop.login1 on the bus and emits PrepareForSleep when asked."""

    def __init__(self, processes, address):
        self.process = processes.start([DEBIAN_PYTHON, str(LOGIN1_STAND_IN), address],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE)
        self._expect("ready", "the logind stand-in to own org.freedesktop.login1")

    def prepare_for_sleep(self, starting):
        """PrepareForSleep(true) as before a sleep, (false) as after the wake-up."""
        self.process.stdin.write(b"sleep\n" if starting else b"wake\n")
        self.process.stdin.flush()
        self._expect("sent", f"the logind stand-in to send PrepareForSleep({str(starting).lower()})")

    def _expect(self, word, expected):
        line = read_line(self.process.stdout.fileno(), STARTUP_TIMEOUT, expected)
        if line != word:
            errors = self.process.stderr.read1(2000).decode(errors="replace") if self.process.poll() is not None else ""
            raise CheckFailed(f"expected {expected}; it printed {line!r} {errors.strip()}")
