"""Clicks that do things, end to end under Wine: the bar follows Wine's notepad, and its
items type keys, start Pidlens on notepad's process, toggle notepad's topmost state and
step its transparency, run right-click actions and end Tolvane."""
import json
import os
import shutil
import subprocess
import unittest

from harness import Application, E2ETest, ProgramDir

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


class ActionsTest(E2ETest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # One notepad serves every test; each test starts it over plain (not topmost, opaque, empty).
        cls.notepad = Application(cls.wine, "notepad", "notepad.exe")
        cls.addClassCleanup(cls.notepad.stop)

    def setUp(self):
        self.dir = ProgramDir(self.wine, with_presets=True)
        self.addCleanup(self.dir.cleanup)  # Tolvane, and Pidlens started from its directory
        shutil.copy2(os.path.join(self.wine.bin_dir, "Pidlens.exe"), self.dir.file("Pidlens.exe"))
        with open(self.dir.file(os.path.join("preset", "notepad", "config.json")), "w", encoding="utf-8") as f:
            json.dump(PRESET, f, ensure_ascii=False, indent=2)
        answers = self.wine.probe_all(("plain", "notepad.exe"), ("move", "notepad.exe", 200, 100, 400, 300),
                                      ("front", "notepad.exe"))
        self.assertEqual([code for code, _ in answers], [0, 0, 0], answers)
        self.tolvane = self.dir.start()
        self.bar = self.wait_for(self.wine.bar, lambda bar: bar == (600, 100, 90, 360), timeout=60,
                                 what="the bar beside notepad")

    def notepad_style(self):
        """Notepad's extended style and alpha; None while the probe finds no notepad window (on a loaded machine
        it once found none for a moment)."""
        code, out = self.wine.run(os.path.join(self.wine.bin_dir, "tolvane_probe.exe"), "style", "notepad.exe")
        values = out.split()
        return (int(values[0], 16), int(values[1])) if code == 0 and len(values) == 2 else None

    def wait_for_style(self, accept, what):
        return self.wait_for(self.notepad_style, lambda style: style is not None and accept(style), timeout=10,
                             what=what)

    def notepad_text(self):
        return "\n".join(text for window in self.wine.program_windows("notepad.exe") for text in window[3])

    def click_item(self, name, button=1):
        """Clicks the item where the bar's menu tells a screen reader it stands."""
        tree = self.wait_for(self.wine.accessible_tree, lambda tree: tree is not None, timeout=10,
                             what="the bar's menu as a screen reader reads it")
        found = [node for node in tree[1] if node.role == "button" and node.name == name]
        self.assertEqual(len(found), 1, tree)
        x, y = found[0].centre
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)], env=self.wine.env, check=True)

    def test_the_bar_reads_to_a_screen_reader_as_its_preset_shows(self):
        name, nodes = self.wait_for(self.wine.accessible_tree, lambda tree: tree is not None, timeout=10,
                                    what="the bar's menu as a screen reader reads it")
        self.assertEqual(name, "Tolvane \u2014 notepad \u2014 notepad.exe")  # the preset shown, the program followed
        self.assertEqual([(node.role, node.name, node.action) for node in nodes],
                         [("header", "动作", "click")] + [("button", n, "click") for n, _ in ACTIONS])
        self.assertTrue(nodes[0].expanded)
        left, top, width, height = self.bar
        # The header on top, the rows under it one after another, all inside the bar and of the bar's menu width.
        self.assertEqual(nodes[0].rect[1], top + 5)
        self.assertEqual(nodes[0].rect[3], HEADER)
        for above, below in zip(nodes, nodes[1:]):
            if below.state & below.STATE_OFFSCREEN:
                break
            self.assertEqual(below.rect[1], above.rect[1] + above.rect[3], (above, below))
            self.assertEqual(below.rect[0], nodes[0].rect[0])
            self.assertTrue(left <= below.rect[0] and below.rect[0] + below.rect[2] <= left + width, below)
        for node in nodes[1:]:
            if not node.state & node.STATE_OFFSCREEN:
                self.assertEqual(node.rect[3], ROW, node)

    def test_keys_with_chinese_text_and_enter_are_typed_into_notepad(self):
        self.click_item("输入")
        self.wait_for(self.notepad_text, lambda text: "Tolvane 你好\n" in text, timeout=10, what="notepad's text")

    def test_a_right_click_runs_the_rclick_action(self):
        self.click_item("右键", button=3)
        self.wait_for(self.notepad_text, lambda text: "right click\n" in text, timeout=10, what="notepad's text")

    def test_topmost_toggles_on_and_off(self):
        WS_EX_TOPMOST = 0x8
        self.wait_for_style(lambda style: not style[0] & WS_EX_TOPMOST, "notepad not topmost at first")
        self.click_item("置顶")
        self.wait_for_style(lambda style: style[0] & WS_EX_TOPMOST, "notepad topmost")
        # The bar stays above the window it follows, so its own tip's "click again to undo" can be done.
        self.wait_for(lambda: self.wine.probe("above", "TolvaneBarWindow", "notepad.exe"),
                      lambda lines: lines[:1] == ["1"], timeout=10, what="the bar above notepad in the window order")
        self.click_item("置顶")
        self.wait_for_style(lambda style: not style[0] & WS_EX_TOPMOST, "notepad not topmost again")

    def test_eleven_opacity_steps_and_the_other_style_bits_kept(self):
        WS_EX_LAYERED = 0x80000
        before, _ = self.wait_for_style(lambda style: True, "notepad's style")
        for expected in OPACITY_STEPS:
            self.click_item("透明")
            self.wait_for_style(lambda style: style[1] == expected, f"notepad's alpha {expected}")
        style, _ = self.wait_for_style(lambda style: True, "notepad's style")
        self.assertEqual(style & ~WS_EX_LAYERED, before & ~WS_EX_LAYERED)
        self.assertTrue(style & WS_EX_LAYERED)

    def test_run_opens_pidlens_on_the_followed_process(self):
        self.click_item("进程")
        windows = self.wait_for(lambda: self.wine.program_windows("Pidlens.exe"), timeout=30, what="Pidlens open")
        self.assertEqual(windows[0][1], "进程查看: notepad.exe")

    def test_exit_ends_tolvane(self):
        self.click_item("退出")
        self.assertEqual(self.tolvane.wait(timeout=20), 0)
        self.assertEqual(self.dir.running(), [])


if __name__ == "__main__":
    unittest.main()
