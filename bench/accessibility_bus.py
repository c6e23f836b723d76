"""A session bus with the AT-SPI accessibility bus on it, for a window benchmark whose Qt
accessibility bridge should be live (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 turns the bridge on
once it finds the bus). Uses dbus-daemon and at-spi-bus-launcher (Debian: dbus,
at-spi2-core); without them the program runs with the bridge on and no bus to talk to.
"""
import contextlib
import os
import shutil
import signal
import subprocess
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
READY_LIMIT_S = 10


def _name_has_owner(environment, name):
    done = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                           "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                           "string:" + name], env=environment, capture_output=True, text=True)
    return done.returncode == 0 and "boolean true" in done.stdout


def _stop(process):
    """Ends the process and whatever it started in its own process group."""
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


@contextlib.contextmanager
def accessibility_environment(environment):
    """Yields environment with the accessibility bridge on and, where the programs exist,
    the address of a private session bus on which the AT-SPI bus runs; both end after."""
    environment = dict(environment, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if not (shutil.which("dbus-daemon") and shutil.which("dbus-send")
            and os.access(BUS_LAUNCHER, os.X_OK)):
        yield environment
        return
    session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, text=True, env=environment,
                               start_new_session=True)
    launcher = None
    try:
        environment["DBUS_SESSION_BUS_ADDRESS"] = session.stdout.readline().strip()
        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=environment,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, start_new_session=True)
        deadline = time.monotonic() + READY_LIMIT_S
        while not _name_has_owner(environment, "org.a11y.Bus") and time.monotonic() < deadline:
            time.sleep(0.1)
        yield environment
    finally:
        if launcher is not None:
            _stop(launcher)
        _stop(session)
