"""The bar following real applications under Wine: Wine's notepad (mapped to the preset
"notepad" by the settings template) and Minesweeper (no preset of its own: "default").
Windows are moved and brought to the front by the probe; the bar is driven with xdotool."""
import json
import os
import subprocess
import time
import unittest

from harness import ProgramDir, Wine, wait_until
from test_startup import TEMPLATE

NOTEPAD_PRESET = {
    "menuTextShow": True,
    "itemTextShow": True,
    "menu_h": 24,
    "followWindow": True,
    "offsetX": "x+mw",
    "offsetY": "y",
    "maxWidth": 120,
    "window": {"w": 80, "h": 300},
    "delay": 50,
    "items": {
        "编辑": {"items": {"输入": {"click": "key||Tolvane 你好~"}, "全选": {"click": "key||^a"}}},
        "窗口": {"items": {"置顶": {"click": "window||top"}}},
    },
}
DEFAULT_PRESET = {
    "menuTextShow": True,
    "followWindow": True,
    "offsetX": "x+mw+10",
    "offsetY": "y+20",
    "window": {"w": 70, "h": 260},
    "items": {"一": {"items": {"a": {}}}, "二": {"items": {"b": {}}}},
}
NOTEPAD_PLACE = (300, 100, 400, 300)
MINES_PLACE = (60, 420)


class FollowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def setUp(self):
        self.dir = ProgramDir(self.wine, with_presets=True)
        self.addCleanup(self.dir.cleanup)
        self.write_preset("notepad", NOTEPAD_PRESET)
        self.write_preset("default", DEFAULT_PRESET)
        self.apps = []
        self.addCleanup(self.stop_apps)
        self.start_app("notepad", "notepad.exe")
        self.start_app("winemine", "winemine.exe")
        self.assertEqual(self.probe("move", "notepad.exe", *NOTEPAD_PLACE), 0)
        mines = self.mines_rect()
        self.assertEqual(self.probe("move", "winemine.exe", *MINES_PLACE, mines[2], mines[3]), 0)

    def start_app(self, program, exe):
        self.apps.append(self.wine.start(program, cwd=self.dir.path))
        self.assertTrue(wait_until(lambda: self.wine.program_windows(exe), timeout=30), f"no {program}")

    def stop_apps(self):
        for app in self.apps:
            app.kill()
            app.wait(timeout=10)

    def probe(self, *args):
        code, _ = self.wine.run(os.path.join(self.wine.bin_dir, "tolvane_probe.exe"), *map(str, args))
        return code

    def mines_rect(self):
        return self.wine.program_windows("winemine.exe")[0][2]

    def preset_path(self, name):
        return self.dir.file(os.path.join("preset", name, "config.json"))

    def write_preset(self, name, document):
        with open(self.preset_path(name), "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False, indent=2)

    def read_preset(self, name):
        with open(self.preset_path(name), encoding="utf-8") as f:
            return json.load(f)

    def bar(self):
        return self.wine.bar()

    def start_in_front_of(self, exe):
        self.assertEqual(self.probe("front", exe), 0)
        self.dir.start()
        self.assertTrue(wait_until(self.bar, timeout=60), "no bar")

    def front(self, exe, expected_bar):
        self.assertEqual(self.probe("front", exe), 0)
        self.assertTrue(wait_until(lambda: self.bar() == expected_bar, timeout=10), (exe, self.bar(), expected_bar))

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.wine.env, check=True)

    def notepad_bar(self, left=NOTEPAD_PLACE[0], top=NOTEPAD_PLACE[1], width=NOTEPAD_PLACE[2]):
        return (left + width, top, NOTEPAD_PRESET["window"]["w"], NOTEPAD_PRESET["window"]["h"])

    def test_the_bar_stands_beside_each_application_by_its_preset_and_follows_it(self):
        self.start_in_front_of("notepad.exe")
        self.front("notepad.exe", self.notepad_bar())
        notepad_saved = os.stat(self.preset_path("notepad")).st_mtime_ns

        mines = self.mines_rect()
        self.front("winemine.exe", (mines[0] + mines[2] + 10, mines[1] + 20, 70, 260))

        self.front("notepad.exe", self.notepad_bar())
        self.assertEqual(self.probe("move", "notepad.exe", 350, 160, 420, 300), 0)
        self.assertTrue(wait_until(lambda: self.bar() == self.notepad_bar(350, 160, 420), timeout=5), self.bar())

        time.sleep(1.5)  # a deferred save would have happened by now
        self.assertEqual(os.stat(self.preset_path("notepad")).st_mtime_ns, notepad_saved,
                         "following the window changed the preset")

    def test_a_blacklisted_application_hides_the_bar(self):
        self.dir.write("config.ini", TEMPLATE.replace("黑名单应用=explorer.exe||Pilvarune-x64.exe".encode("gbk"),
                                                      "黑名单应用=explorer.exe||WineMine.exe".encode("gbk")))
        self.start_in_front_of("notepad.exe")
        self.assertEqual(self.probe("front", "winemine.exe"), 0)
        self.assertTrue(wait_until(lambda: self.bar() is None, timeout=10), "the bar stayed for a blacklisted program")
        self.front("notepad.exe", self.notepad_bar())

    def test_the_size_limits_clamp_a_resize_which_is_saved_once(self):
        self.start_in_front_of("notepad.exe")
        self.front("notepad.exe", self.notepad_bar())
        left, top, width, height = self.bar()
        x, y = left + width - 2, top + height // 2
        self.xdotool("mousemove", x, y, "mousedown", 1)
        for step in range(1, 6):
            self.xdotool("mousemove", x + step * 20, y)
            time.sleep(0.1)
        self.xdotool("mouseup", 1)
        self.assertTrue(wait_until(lambda: self.bar() and self.bar()[2] == 120, timeout=5), self.bar())
        self.assertTrue(wait_until(lambda: self.read_preset("notepad")["window"]["w"] == 120, timeout=5))

    def test_a_drag_pins_the_bar_to_its_window(self):
        self.start_in_front_of("notepad.exe")
        self.front("notepad.exe", self.notepad_bar())
        left, top, width, height = self.bar()
        x, y = left + width // 2, top + height - 40  # below the open group's items
        self.xdotool("mousemove", x, y, "mousedown", 1)
        time.sleep(1.5)
        for step in range(1, 4):
            self.xdotool("mousemove", x + step * 20, y + step * 10)
            time.sleep(0.15)
        time.sleep(0.3)
        self.xdotool("mouseup", 1)
        pinned = (left + 60, top + 30, width, height)
        self.assertTrue(wait_until(lambda: self.bar() == pinned, timeout=5), self.bar())
        # The window moves; the bar keeps the rectangle pinned for it.
        self.assertEqual(self.probe("move", "notepad.exe", 320, 140, 400, 300), 0)
        time.sleep(1)
        self.assertEqual(self.bar(), pinned)

    def notepad_text(self):
        windows = self.wine.program_windows("notepad.exe")
        return "\n".join(text for window in windows for text in window[3])

    def test_a_click_on_an_item_types_its_keys_into_the_application(self):
        self.start_in_front_of("notepad.exe")
        self.front("notepad.exe", self.notepad_bar())
        left, top, width, _ = self.bar()
        # After a preset switch no group is open: the first header opens the first group,
        # whose first item is then the row right under it.
        self.xdotool("mousemove", left + width // 2, top + 4 + 12, "click", 1)
        time.sleep(0.5)
        self.xdotool("mousemove", left + width // 2, top + 4 + 24 + 10, "click", 1)
        self.assertTrue(wait_until(lambda: "Tolvane 你好" in self.notepad_text(), timeout=10), self.notepad_text())


if __name__ == "__main__":
    unittest.main()
