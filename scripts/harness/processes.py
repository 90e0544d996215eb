"""Processes started by the harness, each in a process group of its own, so that stopping
one also stops whatever it started; every one is stopped when the group closes."""
import os
import select
import signal
import subprocess
import sys
import time


class CheckFailed(Exception):
    """A check saw something other than what it expected."""


def read_line(fd, timeout, expected):
    """The first line written to the file descriptor, without its line end; raises CheckFailed
    when none has come within the timeout (seconds), so that a silent process cannot hang the
    caller. An end of file before the line end gives what came so far."""
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise CheckFailed(f"expected {expected} within {timeout} s; got {data!r}")
        chunk = os.read(fd, 256)
        if not chunk:
            break
        data += chunk
    return data.split(b"\n", 1)[0].decode(errors="replace").strip()


def check(condition, expected, seen):
    if not condition:
        raise CheckFailed(f"expected {expected}; saw {seen}")


def run_check_script(main, argument_names):
    """Runs main with the command line's arguments: exits with "FAIL: " and the failed check,
    or prints "passed"."""
    if len(sys.argv) != len(argument_names) + 1:
        sys.exit(f"usage: {sys.argv[0]} {' '.join(argument_names)}")
    try:
        main(*sys.argv[1:])
    except CheckFailed as failure:
        sys.exit(f"FAIL: {failure}")
    print("passed")


def wait_until(probe, timeout, expected, seen=None, interval=0.02):
    """Calls probe() until it returns a true value, and returns that value.

    When timeout seconds pass first, fails naming what was expected and what was seen:
    seen() if given, else the last value of probe()."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise CheckFailed(f"expected {expected} within {timeout:g} s; "
                              f"saw {seen() if seen else repr(value)}")
        time.sleep(interval)


class ProcessGroup:
    """Starts processes and stops all of them, last started first, when closed."""

    def __init__(self):
        self._started = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop_all()
        return False

    def start(self, args, **popen_args):
        popen_args.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(args, start_new_session=True, **popen_args)
        self._started.append(process)
        return process

    def stop(self, process, grace=3.0):
        """SIGTERM to the process's group, SIGKILL after grace seconds; returns the exit code."""
        if process.poll() is None:
            _signal_group(process, signal.SIGTERM)
            try:
                process.wait(grace)
            except subprocess.TimeoutExpired:
                _signal_group(process, signal.SIGKILL)
                process.wait()
        # Children the process left behind in its group go too.
        _signal_group(process, signal.SIGKILL)
        for stream in (process.stdout, process.stderr):
            if stream:
                stream.close()
        return process.returncode

    def stop_all(self):
        while self._started:
            self.stop(self._started.pop())


def _signal_group(process, sig):
    try:
        os.killpg(process.pid, sig)
    except ProcessLookupError:
        pass
