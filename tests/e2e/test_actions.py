"""Clicks that do things, end to end under Wine: the bar follows Wine's notepad, and its
items type keys, start Pidlens on notepad's process, toggle notepad's topmost state and
step its transparency, run right-click actions and end Tolvane."""
import json
import os
import shutil
import subprocess
import time
import unittest

from harness import ProgramDir, Wine, wait_until

ICON = "icons/undo.png"  # one of the notepad preset's icons: every row is as high as the icons
ACTIONS = [
    ("输入", {"click": "key||Tolvane 你好~"}),
    ("置顶", {"click": "window||top"}),
    ("透明", {"click": "window||opacity"}),
    ("进程", {"click": "run||./Pidlens.exe {pid}"}),
    ("右键", {"rclick": "key||right click~"}),
    ("退出", {"click": "self||exit"}),
]
PRESET = {
    "menuTextShow": True,
    "itemTextShow": True,
    "itemIconShow": True,
    "icon_w": 24,
    "icon_h": 24,
    "menu_h": 24,
    "followWindow": True,
    "offsetX": "x+mw",
    "offsetY": "y",
    "window": {"w": 90, "h": 360},
    "delay": 50,
    "items": {"动作": {"selected": True, "items": {name: dict(action, icon=ICON) for name, action in ACTIONS}}},
}
HEADER = 24
ROW = 24 + 2 * 4  # the icon and the row's padding above and below
OPACITY_STEPS = [230, 205, 180, 155, 130, 105, 80, 55, 30, 5, 255]


class ActionsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def setUp(self):
        self.dir = ProgramDir(self.wine, with_presets=True)
        self.addCleanup(self.dir.cleanup)
        shutil.copy2(os.path.join(self.wine.bin_dir, "Pidlens.exe"), self.dir.file("Pidlens.exe"))
        with open(self.dir.file(os.path.join("preset", "notepad", "config.json")), "w", encoding="utf-8") as f:
            json.dump(PRESET, f, ensure_ascii=False, indent=2)
        self.notepad = self.wine.start("notepad", cwd=self.dir.path)
        self.addCleanup(self.stop, self.notepad)
        self.assertTrue(wait_until(lambda: self.wine.program_windows("notepad.exe"), timeout=30), "no notepad")
        self.assertEqual(self.probe("move", "notepad.exe", 200, 100, 400, 300), 0)
        self.assertEqual(self.probe("front", "notepad.exe"), 0)
        self.tolvane = self.dir.start()
        self.assertTrue(wait_until(lambda: self.wine.bar() == (600, 100, 90, 360), timeout=60), self.wine.bar())

    def stop(self, process):
        process.kill()
        process.wait(timeout=10)

    def probe(self, *args):
        code, _ = self.wine.run(os.path.join(self.wine.bin_dir, "tolvane_probe.exe"), *map(str, args))
        return code

    def notepad_style(self):
        """Notepad's extended style and alpha; the probe is asked again while it finds no notepad window
        (on a loaded machine it once found none for a moment)."""
        def read():
            code, out = self.wine.run(os.path.join(self.wine.bin_dir, "tolvane_probe.exe"), "style", "notepad.exe")
            return out.split() if code == 0 else None

        values = wait_until(read, timeout=10)
        self.assertIsNotNone(values, "no notepad window")
        return int(values[0], 16), int(values[1])

    def notepad_text(self):
        return "\n".join(text for window in self.wine.program_windows("notepad.exe") for text in window[3])

    def click_item(self, name, button=1):
        index = [n for n, _ in ACTIONS].index(name)
        left, top, width, _ = self.wine.bar()
        # The bar's border and the menu's inset, the open group's header, then the rows.
        y = top + 5 + HEADER + index * ROW + ROW // 2
        subprocess.run(["xdotool", "mousemove", str(left + width // 2), str(y), "click", str(button)], env=self.wine.env,
                       check=True)

    def test_keys_with_chinese_text_and_enter_are_typed_into_notepad(self):
        self.click_item("输入")
        self.assertTrue(wait_until(lambda: "Tolvane 你好\n" in self.notepad_text(), timeout=10), self.notepad_text())

    def test_a_right_click_runs_the_rclick_action(self):
        self.click_item("右键", button=3)
        self.assertTrue(wait_until(lambda: "right click\n" in self.notepad_text(), timeout=10), self.notepad_text())

    def test_topmost_toggles_on_and_off(self):
        WS_EX_TOPMOST = 0x8
        self.assertFalse(self.notepad_style()[0] & WS_EX_TOPMOST)
        self.click_item("置顶")
        self.assertTrue(wait_until(lambda: self.notepad_style()[0] & WS_EX_TOPMOST, timeout=10))
        self.click_item("置顶")
        self.assertTrue(wait_until(lambda: not self.notepad_style()[0] & WS_EX_TOPMOST, timeout=10))

    def test_eleven_opacity_steps_and_the_other_style_bits_kept(self):
        WS_EX_LAYERED = 0x80000
        before, _ = self.notepad_style()
        for expected in OPACITY_STEPS:
            self.click_item("透明")
            self.assertTrue(wait_until(lambda: self.notepad_style()[1] == expected, timeout=10),
                            (expected, self.notepad_style()))
        style, _ = self.notepad_style()
        self.assertEqual(style & ~WS_EX_LAYERED, before & ~WS_EX_LAYERED)
        self.assertTrue(style & WS_EX_LAYERED)

    def test_run_opens_pidlens_on_the_followed_process(self):
        self.click_item("进程")
        windows = wait_until(lambda: self.wine.program_windows("Pidlens.exe"), timeout=30)
        self.assertTrue(windows, "Pidlens did not open")
        self.addCleanup(lambda: subprocess.run(["pkill", "-f", self.dir.file("Pidlens.exe")]))
        self.assertEqual(windows[0][1], "进程查看: notepad.exe")

    def test_exit_ends_tolvane(self):
        self.click_item("退出")
        self.assertEqual(self.tolvane.wait(timeout=20), 0)
        self.assertEqual(self.dir.running(), [])


if __name__ == "__main__":
    unittest.main()
