"""Drives the real Windows programs under Wine for end-to-end tests.

The Wine environment (prefix, X display, persistent wineserver) is the test run's
own, prepared by scripts/wine-env.sh; CTest passes its state directory in
TOLVANE_WINE_STATE and the directory of the built programs in TOLVANE_BIN_DIR.
Every process a test starts is ended by the test (see ProgramDir and Wine.stop_all).
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from crash_reports import crash_reports

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WINE_ENV_SCRIPT = os.path.join(SOURCE_DIR, "scripts", "wine-env.sh")


def poll(read, accept=bool, timeout=20.0, interval=0.1):
    """Calls read() until accept(value) holds or the deadline passes; returns (held, the last value read).
    Each poll reads once, so a read that starts a Windows program starts it once per poll."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if accept(value):
            return True, value
        if time.monotonic() >= deadline:
            return False, value
        time.sleep(interval)


def wait_until(predicate, timeout=20.0, interval=0.1):
    """Polls predicate until it returns a true value; returns that value or None on timeout."""
    held, value = poll(predicate, bool, timeout, interval)
    return value if held else None


class Wine:
    """The test run's Wine environment."""

    def __init__(self):
        self.state = os.environ.get("TOLVANE_WINE_STATE")
        # A suite given a desktop by CTest runs in that desktop's environment, beside the first one.
        desktop = re.search(r"id:([^,]+)", os.environ.get("CTEST_RESOURCE_GROUP_0_DESKTOPS", ""))
        if self.state and desktop:
            self.state = os.path.join(os.path.dirname(self.state), desktop.group(1))
        self.bin_dir = os.environ.get("TOLVANE_BIN_DIR")
        if not self.state or not self.bin_dir:
            raise unittest.SkipTest("TOLVANE_WINE_STATE and TOLVANE_BIN_DIR are set by CTest")
        exports = subprocess.run([WINE_ENV_SCRIPT, "env", self.state], check=True, capture_output=True,
                                 text=True).stdout
        self.env = dict(os.environ)
        for name, value in re.findall(r"^export (\w+)='(.*)'$", exports, re.M):
            self.env[name] = value
        if not self.env.get("DISPLAY"):
            raise RuntimeError("the Wine environment is not started")
        self.loader = self.env["TOLVANE_WINE_LOADER"]

    def start(self, exe, *args, cwd=None):
        """Starts a Windows program; its output is discarded, so lingering Wine services hold no pipe of ours."""
        return subprocess.Popen([self.loader, exe, *args], cwd=cwd or os.path.dirname(exe), env=self.env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, exe, *args, timeout=60):
        """Runs a Windows program to its end and returns (exit code, standard output as text)."""
        return self.run_with_errors(exe, *args, timeout=timeout)[:2]

    def run_with_errors(self, exe, *args, timeout=60):
        """Runs a Windows program to its end and returns (exit code, standard output, standard error) as text.
        The output goes to files, not pipes: a program that is the first to need Wine's desktop starts the desktop
        process, which inherits its output handles and outlives it, so a pipe would not close until the desktop
        ends."""
        # Wine's own error messages go with the program's, so a program Wine could not start says why.
        env = dict(self.env, WINEDEBUG="err+all,fixme-all")
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as errors:
            result = subprocess.run([self.loader, exe, *args], env=env, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=errors, timeout=timeout)
            out.seek(0)
            errors.seek(0)
            return result.returncode, out.read().decode("utf-8", "replace"), errors.read().decode("utf-8", "replace")

    def probe(self, *args):
        """Runs a probe command that must succeed and returns its output lines."""
        probe = os.path.join(self.bin_dir, "tolvane_probe.exe")
        code, out, errors = self.run_with_errors(probe, *map(str, args))
        if code != 0:
            raise AssertionError(f"probe {args} failed with {code}: {errors[-2000:]}")
        return [line.rstrip("\r") for line in out.split("\n")]

    def probe_code(self, *args):
        """The probe's exit code for a command that only acts (move, front, plain, close). The answer comes in the
        batch form, so a probe that Wine did not start fails here with its error instead of reading as "no such
        window"."""
        return self.probe_all(args)[0][0]

    def probe_all(self, *commands):
        """Runs several probe commands in one start of the probe; returns their (exit code, lines) in order."""
        args = []
        for command in commands:
            args += [";", *map(str, command)] if args else list(map(str, command))
        if len(commands) == 1:
            args += [";", "sleep", "0"]  # keeps the batch form, whose answers end in ";exit=CODE"
        code, out, errors = self.run_with_errors(os.path.join(self.bin_dir, "tolvane_probe.exe"), *args)
        answers, lines = [], []
        for line in (line.rstrip("\r") for line in out.split("\n")):
            if line.startswith(";exit="):
                answers.append((int(line[len(";exit="):]), lines))
                lines = []
            else:
                lines.append(line)
        if len(answers) < len(commands):
            raise AssertionError(f"probe {commands} answered {len(answers)} of them; it ended with {code}: "
                                 f"{errors[-2000:]}")
        return answers[:len(commands)]

    def program_windows(self, exe_name="Tolvane.exe"):
        """The program's visible top-level windows as the probe reads them: (class, title, (left, top, width,
        height), [child texts])."""
        return parse_windows(self.probe("windows", exe_name))

    def bar(self, exe_name="Tolvane.exe"):
        """The bar's rectangle (left, top, width, height) while it shows, else None."""
        return bar_of(self.program_windows(exe_name))

    def windows_of(self, wm_class):
        """Top-level X windows of a Windows program as (id, width, height, x, y), from xwininfo."""
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, capture_output=True, text=True).stdout
        found = []
        pattern = re.compile(r'^\s+(0x[0-9a-f]+) .*\("' + re.escape(wm_class.lower()) +
                             r'" "[^"]*"\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)')
        for line in tree.splitlines():
            m = pattern.match(line)
            if m:
                found.append((m.group(1), int(m.group(2)), int(m.group(3)), int(m.group(4)), int(m.group(5))))
        return found

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    def accessible_tree(self, window_class="TolvaneRollupMenu"):
        """What a screen reader reads of the window (by default the bar's menu), asked from another process as one
        would: (name, [AccessibleNode]) in the order the parts stand; None while there is no such window or it
        gives no accessible object."""
        code, lines = self.probe_all(("accessible", window_class))[0]
        return parse_accessible_tree(lines) if code == 0 else None

    def x_windows(self):
        """The mapped top-level X windows as (name, width, height, x, y)."""
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=self.env, capture_output=True,
                              text=True).stdout
        found = []
        for line in tree.splitlines():
            m = re.match(r'^\s+0x[0-9a-f]+ (".*?"|\(has no name\)).*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', line)
            if m and m.group(1) != "(has no name)":
                found.append((m.group(1), int(m.group(2)), int(m.group(3)), int(m.group(4)), int(m.group(5))))
        return found


def parse_windows(lines):
    """The probe's "windows" answer as (class, title, (left, top, width, height), [child texts])."""
    windows = []
    for line in lines:
        if line.startswith("\t") and windows:
            windows[-1][3].append(line[1:].replace("\\n", "\n"))
            continue
        parts = line.split("|")
        if len(parts) == 3:
            windows.append((parts[0], parts[1], tuple(int(v) for v in parts[2].split(",")), []))
    return windows


class AccessibleNode(tuple):
    """A header or item as a screen reader reads it: role ("header", "button"), name, MSAA state bits, rectangle on
    the screen (left, top, width, height) and default action."""
    __slots__ = ()

    def __new__(cls, role, name, state, rect, action):
        return tuple.__new__(cls, (role, name, state, rect, action))

    role = property(lambda self: self[0])
    name = property(lambda self: self[1])
    state = property(lambda self: self[2])
    rect = property(lambda self: self[3])
    action = property(lambda self: self[4])

    STATE_EXPANDED = 0x200
    STATE_COLLAPSED = 0x400
    STATE_OFFSCREEN = 0x10000

    @property
    def centre(self):
        left, top, width, height = self.rect
        return left + width // 2, top + height // 2

    @property
    def expanded(self):
        return bool(self.state & self.STATE_EXPANDED)


def parse_accessible_tree(lines):
    """The probe's "accessible" answer as (name, [AccessibleNode])."""
    lines = [line for line in lines if line]
    if not lines:
        return None
    nodes = []
    for line in lines[1:]:
        role, name, state, rect, action = line.split("|")
        nodes.append(AccessibleNode(role, name, int(state, 16), tuple(int(v) for v in rect.split(",")), action))
    return lines[0], nodes


def bar_of(windows):
    """The bar's rectangle among a program's windows, else None."""
    for window_class, _, rect, _ in windows:
        if window_class == "TolvaneBarWindow":
            return rect
    return None


# The test that runs now (one at a time in a suite's process): a program directory asks it, as it is cleaned up,
# whether the test failed, and then tells what the user would have seen.
_running_test = None


def _test_failed(test):
    # Read from the result, not from the outcome's success flag: unittest sets that flag afresh for each part it runs,
    # so inside a cleanup it says nothing of the test body.
    outcome = getattr(test, "_outcome", None) if test else None
    result = getattr(outcome, "result", None)
    if result is None:
        return False
    return any(failed is test for failed, _ in list(result.failures) + list(result.errors))


class E2ETest(unittest.TestCase):
    """Base of the end-to-end test classes: the run's Wine environment, and waits that report what they last saw.
    A test that fails prints what was on the screen (see ProgramDir.cleanup)."""

    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def run(self, result=None):
        global _running_test
        _running_test = self
        try:
            return super().run(result)
        finally:
            _running_test = None

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.wine.env, check=True)

    def press(self, x, y):
        """Moves the pointer onto the bar and holds the left button down until the bar has taken the press (it
        reads the pointer's place then, so the pointer must not move on before). The button is let go at the
        latest when the test ends, so a failed test leaves no button held for the next."""
        self.xdotool("mousemove", x, y, "mousedown", 1)
        self.addCleanup(self.xdotool, "mouseup", 1)
        self.wait_for(lambda: self.wine.probe("capture", "TolvaneBarWindow")[0], timeout=10,
                      what="the bar holding the mouse")

    def wait_for(self, read, accept=bool, timeout=20.0, what="the condition"):
        """Reads until accept(value) holds and returns that value; fails with the last value read otherwise."""
        held, value = poll(read, accept, timeout)
        if not held:
            self.fail(f"{what}: not so within {timeout} s; last seen {value!r}")
        return value


class Application:
    """A Windows program for the bar to follow (Wine's notepad, Minesweeper), started once for a test class
    in a scratch directory of its own; stop() ends it."""

    def __init__(self, wine, command, exe_name):
        self.wine, self.exe_name = wine, exe_name
        self.directory = tempfile.mkdtemp(prefix="tolvane-e2e-app-")
        self.process = wine.start(command, cwd=self.directory)
        if not wait_until(lambda: wine.program_windows(exe_name), timeout=30):
            self.stop()
            raise AssertionError(f"{exe_name} shows no window")

    def rect(self):
        return self.wine.program_windows(self.exe_name)[0][2]

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=10)
        shutil.rmtree(self.directory, ignore_errors=True)


def processes_where(accept):
    """Linux process ids of Windows programs whose path accept() takes (Wine keeps it as argv[0], in the form
    the program was started with)."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                argv0 = f.read().split(b"\0")[0].decode("utf-8", "replace")
        except OSError:
            continue
        if accept(argv0):
            pids.append(int(entry))
    return pids


def processes_running(exe_path):
    """Linux process ids of Windows programs started from exe_path."""
    return processes_where(lambda argv0: argv0 == exe_path)


class ProgramDir:
    """A fresh temporary program directory holding a copy of a program (and, optionally, presets
    and Tolvane's default click sounds)."""

    def __init__(self, wine, program="Tolvane.exe", with_presets=False, source=None, with_sounds=False):
        self.wine = wine
        self.path = tempfile.mkdtemp(prefix="tolvane-e2e-")
        self.exe = os.path.join(self.path, program)
        shutil.copy2(source or os.path.join(wine.bin_dir, program), self.exe)
        if with_presets:
            shutil.copytree(os.path.join(SOURCE_DIR, "presets"), os.path.join(self.path, "preset"))
        if with_sounds:
            for sound in ("menuClick.mp3", "itemClick.mp3"):
                shutil.copy2(os.path.join(SOURCE_DIR, "apps", "tolvane", "sounds", sound), self.path)
        self.started = []

    def file(self, name):
        return os.path.join(self.path, name)

    def read(self, name):
        with open(self.file(name), "rb") as f:
            return f.read()

    def write(self, name, data):
        with open(self.file(name), "wb") as f:
            f.write(data)

    def windows_path(self, name=""):
        """The path as the program sees it (Wine maps / to drive Z:)."""
        full = os.path.join(self.path, name) if name else self.path
        return "Z:" + full.replace("/", "\\")

    def start(self, *args):
        process = self.wine.start(self.exe, *args)
        self.started.append(process)
        return process

    def running(self):
        return processes_running(self.exe)

    def cleanup(self):
        """Ends every program started from this directory (the copy, and what it started from here) and removes it.
        When the test that made it has failed, first prints what the user would have seen (see describe_failure)."""
        if _test_failed(_running_test):
            describe_failure(self.wine, self, _running_test.id())
        unix_prefix = os.path.join(self.path, "")
        windows_prefix = (self.windows_path() + "\\").lower()
        for pid in processes_where(lambda argv0: argv0.startswith(unix_prefix) or
                                   argv0.lower().startswith(windows_prefix)):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for process in self.started:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.path, ignore_errors=True)


def describe_failure(wine, program_dir, test_id):
    """Prints, for a failed test, what its user would have seen: a screenshot, the windows that were up, the program
    in front, the exit code of each program the test started from the directory (or that it still ran), and any crash
    report left there, its frames named from the debug information (TOLVANE_DEBUG_DIR)."""
    lines = [f"--- what was seen when {test_id} failed"]

    def attempt(what, read):
        try:
            lines.append(f"{what}: {read()}")
        except Exception as error:  # a report must not hide the failure it describes
            lines.append(f"{what}: not read ({error!r})")

    shots = os.path.join(wine.state, "screenshots")
    os.makedirs(shots, exist_ok=True)
    shot = os.path.join(shots, "failed-" + test_id.rsplit(".", 1)[-1] + ".png")
    attempt("screenshot", lambda: (wine.screenshot(shot), shot)[1])
    attempt("in front", lambda: wine.probe("foreground")[0])
    attempt("windows of Tolvane.exe", lambda: wine.program_windows("Tolvane.exe"))
    attempt("top-level X windows", lambda: [f"{name} {w}x{h}+{x}+{y}" for name, w, h, x, y in wine.x_windows()])
    for process in program_dir.started:
        code = process.poll()
        lines.append(f"{os.path.basename(process.args[1])} {' '.join(map(str, process.args[2:]))}: " +
                     ("still running" if code is None else f"ended with exit code {code} (0x{code & 0xFFFFFFFF:08x})"))
    debug_dir = os.environ.get("TOLVANE_DEBUG_DIR") or wine.bin_dir
    try:
        reports = crash_reports(program_dir.path, debug_dir)
    except OSError as error:
        reports = [f"crash reports not read: {error!r}"]
    lines.append(f"crash reports: {len(reports)}")
    lines += reports
    print("\n".join(lines), file=sys.stderr, flush=True)


NOTEPAD_PLACE = (300, 100, 400, 300)

# The context menu's items from the top, separators not counted: the keyboard's Down key
# walks them in this order.
CONTEXT_MENU = ["切换配置", "新建配置", "重载配置", "编辑配置", "在此窗口固定", "配置", "APP", "退出"]
APP_SUBMENU = ["复制", "排除"]
EDIT_SUBMENU = ["设置", "编辑", "更换字体", "编辑模式", "撤销修改"]
TRAY_MENU = ["切换配置", "迷你模式", "APP", "已排除", "手滑了", "退出"]


class BarBesideProgram(E2ETest):
    """Tolvane with the shipped presets beside a followed program (notepad, with a preset of its own, unless a
    class names another), and the bar's context menu walked with the keyboard."""

    FOLLOWED = ("notepad", "notepad.exe")
    FOLLOWED_PLACE = NOTEPAD_PLACE  # room for the bar on its right

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.shots = os.path.join(cls.wine.state, "screenshots")
        os.makedirs(cls.shots, exist_ok=True)
        cls.followed = Application(cls.wine, *cls.FOLLOWED)
        cls.addClassCleanup(cls.followed.stop)

    def setUp(self):
        self.dir = ProgramDir(self.wine, with_presets=True)
        self.addCleanup(self.dir.cleanup)
        self.front(self.FOLLOWED[1], self.FOLLOWED_PLACE)

    def front(self, exe_name, place=NOTEPAD_PLACE):
        """Puts the program's window as it starts, at the place, in front."""
        answers = self.wine.probe_all(("plain", exe_name), ("move", exe_name, *place), ("front", exe_name))
        self.assertEqual([code for code, _ in answers], [0, 0, 0], answers)

    def bar(self):
        return self.wine.bar()

    def screenshot(self, name):
        path = os.path.join(self.shots, name + ".png")
        self.wine.screenshot(path)
        return path

    def popup_menus(self):
        return [rect for window_class, _, rect, _ in self.wine.program_windows() if window_class == "#32768"]

    def open_context_menu(self, bar, y=16):
        """A right click on the first header (it has no right-click action of its own), or y pixels below the
        bar's top edge (empty space, in edit mode, where a header opens its edit menu), at the bar where it stands
        now. The click is sent once: a menu that does not open is a failure, and the failure shows the screen."""
        _, rect = poll(self.bar, lambda seen: seen is not None, timeout=5)
        left, top, width, _ = rect or bar
        self.xdotool("mousemove", left + width // 2, top + y, "click", 3)
        return self.wait_for(self.popup_menus, timeout=10, what="the context menu opened by a right click")

    def choose(self, *path, front="notepad.exe"):
        """Walks the open menu with the keyboard: Down to each item of the path, Right into a submenu (whose
        first item is then selected), Return on the last."""
        for level, (items, name) in enumerate(path):
            downs = items.index(name) + (1 if level == 0 else 0)
            for _ in range(downs):
                self.xdotool("key", "Down")
            self.xdotool("key", "Right" if level < len(path) - 1 else "Return")
        self.wait_closed("the menu closed", front)

    def wait_closed(self, what, front="notepad.exe"):
        """Waits until the menu is gone and the bar has given the keyboard back to the program, which it does once
        the menu's own loop has ended (a right click before then would find a menu still being closed)."""
        self.wait_for(self.popup_menus, lambda menus: not menus, timeout=10, what=what)
        self.wait_for(lambda: self.wine.probe("foreground")[0], lambda seen: seen == front, timeout=10,
                      what=f"{what}, {front} in front")
