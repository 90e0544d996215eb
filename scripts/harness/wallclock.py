"""The applet's wall clock moved ahead as by a night's sleep, while its monotonic clock runs on
as it does across a suspend: libfaketime, preloaded, reads the offset from a file."""
import glob
import time
from pathlib import Path

from .processes import CheckFailed

# How long the preloaded library keeps an offset before it reads the file again (seconds).
OFFSET_READ_INTERVAL = 1


class MovableWallClock:
    def __init__(self, folder):
        libraries = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
        if not libraries:
            raise CheckFailed("expected libfaketime (Debian package libfaketime) installed; it is not")
        self._offset_file = Path(folder) / "wall-clock-offset"
        self._offset_file.write_text("+0\n")
        self.env = {
            "LD_PRELOAD": libraries[0],
            "FAKETIME_TIMESTAMP_FILE": str(self._offset_file),
            "FAKETIME_CACHE_DURATION": str(OFFSET_READ_INTERVAL),
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            "NO_FAKE_STAT": "1",
        }

    def move_ahead(self, hours):
        """The wall clock shows hours later, by the time this returns."""
        self._offset_file.write_text(f"+{hours}h\n")
        # The library compares whole seconds: past the interval's end by more than one.
        time.sleep(OFFSET_READ_INTERVAL + 1.5)
