#!/usr/bin/python3
"""Time from the wizard's start to its first page painted, on a virtual X display of its
own (see run-window-startup).

    window_startup.py WIZARD RUNS

Starts Xvfb, then runs WIZARD once not counted (it fills the font and library caches) and
RUNS times counted, each with a settings folder of its own. One X connection reads the
whole screen over and over (a few milliseconds a read); a run's page counts as painted at
the first read that shows the picture the screen settles on (unchanged for a second). The
figure is from just before the process is started to that read, so it is late by at most
one read. Beside it, the processor time the program had used by the end of the run (it
is idle once its page is painted): on a busy machine the wall time is mostly waiting for
a processor. Prints each run and the medians.
"""
import ctypes
import os
import statistics
import subprocess
import sys
import tempfile
import time

SETTLED_S = 1.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
GIVE_UP_S = 20.0
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to those read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class Screen:
    """The root window's pixels through one lasting connection (a new connection per read
    is slow, and Xvfb refuses some when they come that fast)."""

    def __init__(self, display):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        area = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = area
        x11.XGetSubImage.restype = ctypes.POINTER(XImage)
        x11.XGetSubImage.argtypes = area + [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
        self._x11 = x11
        self._display = x11.XOpenDisplay(display.encode())
        if not self._display:
            sys.exit(f"window_startup: cannot open display {display}")
        self._root = x11.XDefaultRootWindow(self._display)
        self._size = (x11.XDisplayWidth(self._display, 0), x11.XDisplayHeight(self._display, 0))
        self._image = x11.XGetImage(self._display, self._root, 0, 0, *self._size, ALL_PLANES,
                                    Z_PIXMAP)

    def read(self):
        """A fingerprint of what the screen shows now."""
        self._x11.XGetSubImage(self._display, self._root, 0, 0, *self._size, ALL_PLANES,
                               Z_PIXMAP, self._image, 0, 0)
        image = self._image.contents
        return hash(ctypes.string_at(image.data, image.bytes_per_line * image.height))


def start_xvfb(work):
    display_file = os.path.join(work, "display")
    with open(display_file, "w+b") as announced:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(announced.fileno()), "-screen", "0",
                                 "800x600x24", "-nolisten", "tcp"], pass_fds=[announced.fileno()],
                                stderr=subprocess.DEVNULL)
        for _ in range(100):
            announced.seek(0)
            number = announced.read().strip()
            if number:
                return xvfb, ":" + number.decode()
            time.sleep(0.1)
    xvfb.kill()
    sys.exit("window_startup: Xvfb did not start")


def processor_ms(pid):
    """User and system time of a running process so far."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return 1000 * (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def one_run(wizard, display, screen):
    """Milliseconds from the start to the settled first page (None without one), the
    median time between two reads and the processor time used."""
    blank = screen.read()
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, DISPLAY=display, HOME=home,
                           XDG_CONFIG_HOME=os.path.join(home, "config"))
        reads = []
        start = time.monotonic()
        process = subprocess.Popen([wizard], env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        try:
            while time.monotonic() - start < GIVE_UP_S and process.poll() is None:
                reads.append((time.monotonic(), screen.read()))
                changed = [when for when, shown in reads if shown != reads[-1][1]]
                if reads[-1][1] != blank and changed and reads[-1][0] - changed[-1] >= SETTLED_S:
                    break
            used = processor_ms(process.pid)
        finally:
            process.terminate()
            process.wait()
    between = statistics.median(b[0] - a[0] for a, b in zip(reads, reads[1:]))
    settled = reads[-1][1]
    if settled == blank:
        return None, 1000 * between, used
    painted = next(when for when, shown in reads if shown == settled)
    return 1000 * (painted - start), 1000 * between, used


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    wizard, runs = sys.argv[1], int(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        xvfb, display = start_xvfb(work)
        try:
            screen = Screen(display)
            one_run(wizard, display, screen)
            figures, processor = [], []
            for run in range(1, runs + 1):
                figure, between, used = one_run(wizard, display, screen)
                print(f"run {run}: " + (f"first page painted {figure:.0f} ms after the start"
                                        if figure is not None else "no page painted") +
                      f" (a screen read every {between:.1f} ms), processor time {used:.0f} ms")
                processor.append(used)
                if figure is not None:
                    figures.append(figure)
            if figures:
                print(f"median of {len(figures)} runs: first page painted "
                      f"{statistics.median(figures):.0f} ms (min {min(figures):.0f}, max "
                      f"{max(figures):.0f}), processor time {statistics.median(processor):.0f} ms")
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
