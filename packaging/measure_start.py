#!/usr/bin/env python3
"""Measures how long the released Tolvane.exe takes from its start to a shown, painted bar under Wine.

    measure_start.py ZIP WINE_STATE [--runs N]

The zip is unpacked into an empty folder; Minesweeper is started for the bar to follow (config.ini maps it to no
preset, so the bar shows "default"). Each run starts Tolvane.exe and watches the X display through Xlib until a
window of Tolvane.exe at the default preset's size is viewable and its pixels on the screen show the menu's
picture (more than a handful of colours: text and icons), then ends it with "Tolvane.exe exit" and waits for a
quiet desktop (see PAUSE). The first run warms the prefix and the file cache and is not counted; the figures
printed are each run's time, and the median, minimum and maximum. WINE_STATE is a state directory of
scripts/wine-env.sh (started here if it is not).
It prints figures and judges nothing.
"""
import argparse
import ctypes
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
WINE_ENV = os.path.join(SOURCE_DIR, "scripts", "wine-env.sh")
PAINTED_COLOURS = 20  # an empty or plainly filled window has a few colours; the menu's text and icons many more
TIMEOUT = 30.0
# Under Wine, the desktop process is busy for about a second after a copy is ended by "exit" (it drops the ended
# copy's tray icon), and a program started meanwhile waits for it twice (the display driver's start, the tray
# icon); the runs are measured on a quiet desktop, as a user starts the bar.
PAUSE = 3.0


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]  # freed with XFree


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


IS_VIEWABLE = 2
Z_PIXMAP = 2


class Screen:
    """The X display, read directly (a process start per look would blur the figures by tens of milliseconds)."""

    def __init__(self, display_name):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        self.x.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XClassHint)]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(display_name.encode())
        if not self.display:
            raise SystemExit(f"cannot open the X display {display_name}")
        self.root = self.x.XDefaultRootWindow(self.display)

    def windows_of(self, res_class):
        """The top-level windows of a program (by its X class) as (x, y, width, height, viewable)."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return []
        found = []
        try:
            for i in range(count.value):
                hint = XClassHint()
                if not self.x.XGetClassHint(self.display, children[i], ctypes.byref(hint)):
                    continue
                name = ctypes.string_at(hint.res_class) if hint.res_class else b""
                ours = name.decode(errors="replace").lower() == res_class
                for text in (hint.res_name, hint.res_class):
                    if text:
                        self.x.XFree(ctypes.c_void_p(text))
                attributes = XWindowAttributes()
                if ours and self.x.XGetWindowAttributes(self.display, children[i], ctypes.byref(attributes)):
                    found.append((attributes.x, attributes.y, attributes.width, attributes.height,
                                  attributes.map_state == IS_VIEWABLE))
        finally:
            if children:
                self.x.XFree(children)
        return found

    def colours(self, x, y, width, height):
        """How many different colours the screen shows in the rectangle."""
        image = self.x.XGetImage(self.display, self.root, x, y, width, height, 0xFFFFFFFF, Z_PIXMAP)
        if not image:
            return 0
        try:
            picture = image.contents
            data = ctypes.string_at(picture.data, picture.bytes_per_line * picture.height)
            if picture.bits_per_pixel != 32:
                return len(set(data))
            return len(set(memoryview(data).cast("I")))
        finally:
            self.x.XFree(ctypes.c_void_p(image.contents.data))
            self.x.XFree(image)


def wine_environment(state):
    subprocess.run([WINE_ENV, "start", state], check=True)
    exports = subprocess.run([WINE_ENV, "env", state], check=True, capture_output=True, text=True).stdout
    env = dict(os.environ)
    env.update(re.findall(r"^export (\w+)='(.*)'$", exports, re.M))
    return env


def start(env, *command, cwd=None):
    return subprocess.Popen([env["TOLVANE_WINE_LOADER"], *command], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wait_for(read, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        value = read()
        if value:
            return value
        time.sleep(0.002)
    raise SystemExit(f"{what}: not so within {TIMEOUT} s")


def one_start(env, screen, exe, size):
    """Seconds from starting Tolvane.exe to its bar shown and painted; the bar is ended again afterwards."""

    def painted_bar():
        for x, y, width, height, viewable in screen.windows_of("tolvane.exe"):
            if viewable and (width, height) == size and screen.colours(x, y, width, height) > PAINTED_COLOURS:
                return True
        return False

    started = time.perf_counter()
    bar = start(env, exe, cwd=os.path.dirname(exe))
    wait_for(painted_bar, "the painted bar")
    seconds = time.perf_counter() - started
    start(env, exe, "exit", cwd=os.path.dirname(exe)).wait(timeout=TIMEOUT)
    bar.wait(timeout=TIMEOUT)
    wait_for(lambda: not any(viewable for *_, viewable in screen.windows_of("tolvane.exe")), "the bar gone")
    time.sleep(PAUSE)
    return seconds


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("zip")
    parser.add_argument("wine_state")
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args(argv)

    env = wine_environment(os.path.abspath(args.wine_state))
    screen = Screen(env["DISPLAY"])
    folder = tempfile.mkdtemp(prefix="tolvane-start-")
    mines = None
    try:
        with zipfile.ZipFile(args.zip) as archive:
            archive.extractall(folder)
        program_dir = os.path.join(folder, "Tolvane")
        exe = os.path.join(program_dir, "Tolvane.exe")
        with open(os.path.join(program_dir, "preset", "default", "config.json"), encoding="utf-8") as f:
            window = json.load(f)["window"]
        size = (window["w"], window["h"])

        mines = start(env, "winemine", cwd=folder)
        wait_for(lambda: any(viewable for *_, viewable in screen.windows_of("winemine.exe")), "Minesweeper shown")

        one_start(env, screen, exe, size)  # warms the prefix and the file cache
        times = [one_start(env, screen, exe, size) for _ in range(args.runs)]
        print(f"{os.path.basename(args.zip)}: Tolvane.exe start to a shown, painted {size[0]}x{size[1]} bar, "
              f"{args.runs} runs after one warm-up")
        print("runs (ms):", " ".join(f"{t * 1000:.0f}" for t in times))
        print(f"median {statistics.median(times) * 1000:.0f} ms, min {min(times) * 1000:.0f} ms, "
              f"max {max(times) * 1000:.0f} ms")
    finally:
        if mines:
            mines.kill()
            mines.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1:])
