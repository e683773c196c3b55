"""The real Pidlens.exe under Wine, looking at real processes, observed from outside."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import E2ETest, ProgramDir, poll, wait_until

# Control ids of the viewer window (win32/viewer/viewer_window.hpp).
NAME, PID, WINDOW, HANDLES, PATH, COMMAND_LINE, STATUS = "101", "102", "103", "104", "105", "106", "107"
BROWSE, ACTIVATE, TERMINATE, GROUP = "201", "202", "203", "300"
VALUES = (NAME, PID, WINDOW, HANDLES, PATH, COMMAND_LINE)
ACTIONS = (BROWSE, ACTIVATE, TERMINATE)
# The controls Tab moves through, in order, from the first one, which has the focus at the start.
TAB_ORDER = (NAME, PATH, BROWSE, COMMAND_LINE, ACTIVATE, TERMINATE)


class View:
    """What the probe reads of a viewer window: its caption, and by control id the texts, screen rectangles,
    enabled states, and the control with the keyboard focus."""

    def __init__(self, lines):
        self.caption, self.texts, self.rects, self.enabled, self.focus = None, {}, {}, {}, None
        for line in lines:
            if line.startswith("caption="):
                self.caption = line[len("caption="):]
            elif line.startswith("focus="):
                self.focus = line[len("focus="):]
            elif line.startswith("rect "):
                parts = line.split()
                self.rects[parts[1]] = tuple(int(v) for v in parts[2:6])
            elif line.startswith("enabled "):
                parts = line.split()
                self.enabled[parts[1]] = parts[2] == "1"
            else:
                key, _, value = line.partition("=")
                if key != "0":
                    self.texts[key] = value


class PidlensTest(E2ETest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.scratch = tempfile.mkdtemp(prefix="tolvane-e2e-pidlens-")
        cls.addClassCleanup(shutil.rmtree, cls.scratch, ignore_errors=True)

    def setUp(self):
        self.dirs = []
        self.others = []

    def tearDown(self):
        for d in self.dirs:
            d.cleanup()
        for process in self.others:
            if process.poll() is None:
                process.kill()
            process.wait(timeout=10)

    # --- Windows-side views through the probe

    def probe(self, *args):
        code, out = self.wine.run(os.path.join(self.wine.bin_dir, "tolvane_viewer_probe.exe"), *args)
        return code, [line.rstrip("\r") for line in out.split("\n") if line.strip()]

    def pids(self, name):
        return set(int(p) for p in self.probe("pids", name)[1])

    def viewer(self, pid):
        """The viewer window of that Pidlens process as a View; None before it exists."""
        code, lines = self.probe("viewer", str(pid))
        return View(lines) if code == 0 else None

    # --- starting things

    def start_windows_process(self, exe_name, command, *args):
        """Starts a Windows program and returns (Linux process, Windows process id)."""
        before = self.pids(exe_name)
        process = self.wine.start(command, *args, cwd=self.scratch)
        self.others.append(process)
        started = wait_until(lambda: self.pids(exe_name) - before, timeout=30)
        self.assertTrue(started, f"{exe_name} did not start")
        return process, started.pop()

    def start_notepad(self):
        process, pid = self.start_windows_process("notepad.exe", "notepad")
        window = wait_until(lambda: int(self.probe("window", str(pid))[1][0]), timeout=30)
        self.assertTrue(window, "notepad shows no window")
        return process, pid, window

    def start_pidlens(self, *args):
        d = ProgramDir(self.wine, program="Pidlens.exe")
        self.dirs.append(d)
        before = self.pids("Pidlens.exe")
        d.start(*args)
        pid = wait_until(lambda: self.pids("Pidlens.exe") - before, timeout=30)
        self.assertTrue(pid, "Pidlens did not start")
        pid = pid.pop()
        shown = wait_until(lambda: self.viewer(pid), timeout=30)
        self.assertTrue(shown, "Pidlens shows no window")
        return d, pid

    def click(self, view, control):
        left, top, right, bottom = view.rects[control]
        subprocess.run(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1"],
                       env=self.wine.env, check=True)

    # --- the tests

    def test_shows_notepad_and_its_buttons_act_on_it(self):
        notepad, notepad_pid, notepad_window = self.start_notepad()
        d, pidlens_pid = self.start_pidlens(str(notepad_pid))
        view = self.viewer(pidlens_pid)
        texts = view.texts
        self.assertEqual(view.caption, "进程查看: notepad.exe")
        self.assertEqual(texts[NAME], "notepad.exe")
        self.assertEqual(texts[PID], str(notepad_pid))
        self.assertEqual(texts[WINDOW], str(notepad_window))
        self.assertTrue(texts[PATH].lower().endswith("\\notepad.exe"), texts[PATH])
        self.assertEqual(texts[PATH][1:3], ":\\")
        self.assertIn("notepad", texts[COMMAND_LINE].lower())
        self.assertGreaterEqual(int(texts[HANDLES]), 0)  # Wine counts no handles; Windows gives the real number
        self.assertEqual((texts[GROUP], texts[BROWSE], texts[ACTIVATE], texts[TERMINATE]),
                         ("基本信息", "浏览", "激活", "终止"))
        self.assertEqual(texts[STATUS], "")
        self.assertEqual([view.enabled[a] for a in ACTIONS], [True] * 3)
        # Started on a process with a window, as from the bar: beside that window, not over it.
        left, _, width, _ = max((w[2] for w in self.wine.program_windows("notepad.exe")), key=lambda r: r[2] * r[3])
        self.assertGreaterEqual(view.rects[GROUP][0], left + width)

        # "激活": Pidlens is in front after its start; the button brings notepad forward.
        self.click(view, PATH)
        self.assertTrue(wait_until(lambda: self.probe("foreground")[1] != [str(notepad_window)], timeout=10))
        self.click(view, ACTIVATE)
        self.assertTrue(wait_until(lambda: self.probe("foreground")[1] == [str(notepad_window)], timeout=10),
                        "notepad did not come to the front")

        # "浏览": the shell opens the executable's folder while Pidlens goes on answering.
        folder = texts[PATH].rsplit("\\", 1)[0].rsplit("\\", 1)[-1]
        self.click(view, BROWSE)
        self.assertIsNotNone(self.viewer(pidlens_pid), "Pidlens answers while the shell works")
        opened = wait_until(lambda: any(True for _ in self.explorer_windows(folder)), timeout=20)
        self.probe("close", folder)
        self.assertTrue(opened, f"no folder window {folder!r}")
        self.assertTrue(wait_until(lambda: self.viewer(pidlens_pid).texts[STATUS] == "", timeout=20))

        # "终止" asks first, naming the process and its id; Enter takes the preselected "否" and nothing ends.
        question = f"要终止进程“notepad.exe”（PID {notepad_pid}）吗？\n\n它未保存的数据将会丢失。"
        self.click(view, TERMINATE)
        box = self.wait_for(self.question_boxes, timeout=20, what="the question before ending notepad")[0]
        self.assertEqual(box[1], "终止进程")
        self.assertIn(question, box[3])
        self.xdotool("key", "Return")
        self.wait_for(self.question_boxes, lambda boxes: not boxes, timeout=20, what="the question answered")
        self.assertIn(notepad_pid, self.pids("notepad.exe"))
        self.assertEqual(self.viewer(pidlens_pid).texts[STATUS], "")

        # Asked again and answered "是": notepad ends with code 1, as Task Manager ends a process, and the viewer
        # says so and offers no action on it any more.
        self.click(view, TERMINATE)
        self.wait_for(self.question_boxes, timeout=20, what="the question asked again")
        self.xdotool("key", "y")
        self.assertTrue(wait_until(lambda: notepad_pid not in self.pids("notepad.exe"), timeout=20))
        notepad.wait(timeout=20)
        ended = wait_until(lambda: (lambda v: v if v.texts[STATUS].startswith("进程已结束") else None)(
            self.viewer(pidlens_pid)), timeout=20)
        self.assertTrue(ended, "Pidlens does not say that notepad has ended")
        self.assertEqual(ended.texts[STATUS], "进程已结束，退出代码 1")
        self.assertEqual([ended.enabled[a] for a in ACTIONS], [True, False, False])

    def question_boxes(self):
        return [w for w in self.wine.program_windows("Pidlens.exe") if w[0] == "#32770"]

    def explorer_windows(self, title):
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.wine.env, capture_output=True,
                              text=True).stdout
        return [line for line in tree.splitlines() if f'"{title}": ("explorer.exe"' in line]

    def test_without_a_running_process_it_says_so_and_offers_no_action(self):
        dead = 4 * 99991
        self.assertNotIn(dead, self.pids("notepad.exe"))
        for args, status in (((), "未指定进程"), (("abc",), "找不到进程 abc"), ((str(dead),), f"找不到进程 {dead}")):
            with self.subTest(args=args):
                d, pid = self.start_pidlens(*args)
                view = self.viewer(pid)
                self.assertEqual(view.caption, "")
                self.assertEqual([view.texts[v] for v in VALUES], [""] * len(VALUES))
                self.assertEqual(view.texts[STATUS], status)
                self.assertEqual([view.enabled[a] for a in ACTIONS], [False] * 3)
                d.cleanup()
                self.dirs.remove(d)

    def test_tab_goes_round_every_control(self):
        _, notepad_pid, _ = self.start_notepad()
        _, pidlens_pid = self.start_pidlens(str(notepad_pid))
        self.assertTrue(wait_until(lambda: self.viewer(pidlens_pid).focus == NAME, timeout=10),
                        "the first control has no focus at the start")
        reached = []
        for _ in TAB_ORDER:
            self.xdotool("key", "Tab")
            held, view = poll(lambda: self.viewer(pidlens_pid), lambda v: v.focus not in (reached[-1:] or [NAME]),
                              timeout=10)
            reached.append(view.focus)
        self.assertEqual(reached, list(TAB_ORDER[1:] + TAB_ORDER[:1]))
        self.xdotool("key", "shift+Tab")
        self.assertTrue(wait_until(lambda: self.viewer(pidlens_pid).focus == TERMINATE, timeout=10),
                        "Shift+Tab does not go back")

    def test_a_process_that_ends_by_itself_is_reported(self):
        probe_exe = os.path.join(self.wine.bin_dir, "tolvane_probe.exe")
        sleeper, sleeper_pid = self.start_windows_process("tolvane_probe.exe", probe_exe, "sleep", "60")
        _, pidlens_pid = self.start_pidlens(str(sleeper_pid))
        self.assertEqual(self.viewer(pidlens_pid).texts[STATUS], "")
        sleeper.kill()
        sleeper.wait(timeout=20)
        ended = wait_until(lambda: (lambda v: v if v.texts[STATUS].startswith("进程已结束") else None)(
            self.viewer(pidlens_pid)), timeout=20)
        self.assertTrue(ended, "Pidlens does not say that the process has ended")
        self.assertEqual([ended.enabled[a] for a in ACTIONS], [True, False, False])

    def test_viewers_opened_one_after_another_do_not_cover_each_other(self):
        _, first = self.start_pidlens()
        _, second = self.start_pidlens()
        a, b = self.viewer(first).rects[GROUP], self.viewer(second).rects[GROUP]
        self.assertGreater(b[0], a[0])
        self.assertGreater(b[1], a[1])

    def test_a_process_without_a_window_shows_its_other_values_at_once(self):
        probe_exe = os.path.join(self.wine.bin_dir, "tolvane_probe.exe")
        _, sleeper_pid = self.start_windows_process("tolvane_probe.exe", probe_exe, "sleep", "60")
        d, pidlens_pid = self.start_pidlens(str(sleeper_pid))
        view = self.viewer(pidlens_pid)
        texts = view.texts
        self.assertEqual(view.caption, "进程查看: tolvane_probe.exe")
        self.assertEqual(texts[WINDOW], "0")
        self.assertIn("sleep 60", texts[COMMAND_LINE])
        self.assertNotEqual(texts[HANDLES], "")
        # The window search does not spin: Pidlens answers all along, and over two seconds of asking it uses a
        # small part of one core.
        linux_pid = d.running()[0]
        used_before = self.cpu_seconds(linux_pid)
        asked_since = time.monotonic()
        while time.monotonic() - asked_since < 2.0:
            self.assertIsNotNone(self.viewer(pidlens_pid), "Pidlens answers while it looks for the window")
        self.assertLess(self.cpu_seconds(linux_pid) - used_before, 1.0)

    @staticmethod
    def cpu_seconds(linux_pid):
        with open(f"/proc/{linux_pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


if __name__ == "__main__":
    unittest.main()
