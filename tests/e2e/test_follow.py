"""The bar following real applications under Wine: Wine's notepad (mapped to the preset
"notepad" by the settings template) and Minesweeper (no preset of its own: "default").
Windows are moved and brought to the front by the probe; the bar is driven with xdotool."""
import json
import os
import re
import subprocess
import unittest

from harness import Application, E2ETest, ProgramDir, parse_windows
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
# The colour of the corner mark of a pinned bar (win32/bar/bar_window.hpp).
PIN_MARK_COLOUR = "#D02030"


def pin_mark_colour(wine, rect, folder):
    """The colour of the bar's top right corner, inside its border, as "#RRGGBB", from a screenshot kept in folder."""
    left, top, width, _ = rect
    path = os.path.join(folder, "corner.png")
    wine.screenshot(path)
    out = subprocess.run(["convert", path, "-crop", f"1x1+{left + width - 3}+{top + 2}", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return re.search(r"#[0-9A-Fa-f]{6}", out).group(0).upper()
MINES_PLACE = (60, 420)


class FollowTest(E2ETest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # The followed applications serve every test; each test puts them back in place.
        cls.notepad = Application(cls.wine, "notepad", "notepad.exe")
        cls.addClassCleanup(cls.notepad.stop)
        cls.mines = Application(cls.wine, "winemine", "winemine.exe")
        cls.addClassCleanup(cls.mines.stop)

    def setUp(self):
        self.dir = ProgramDir(self.wine, with_presets=True)
        self.addCleanup(self.dir.cleanup)
        self.write_preset("notepad", NOTEPAD_PRESET)
        self.write_preset("default", DEFAULT_PRESET)
        answers = self.wine.probe_all(("plain", "notepad.exe"), ("move", "notepad.exe", *NOTEPAD_PLACE),
                                      ("move", "winemine.exe", *MINES_PLACE), ("windows", "winemine.exe"))
        self.assertEqual([code for code, _ in answers], [0, 0, 0, 0], answers)
        self.mines_place = parse_windows(answers[3][1])[0][2]

    def probe(self, *args):
        return self.wine.probe_code(*args)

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
        self.wait_for(self.bar, timeout=60, what="the bar shown")

    def front(self, exe, expected_bar):
        self.assertEqual(self.probe("front", exe), 0)
        self.wait_for(self.bar, lambda bar: bar == expected_bar, timeout=10, what=f"the bar beside {exe}")

    def mines_bar(self):
        left, top, width, _ = self.mines_place
        return (left + width + 10, top + 20, 70, 260)

    def notepad_bar(self, left=NOTEPAD_PLACE[0], top=NOTEPAD_PLACE[1], width=NOTEPAD_PLACE[2]):
        return (left + width, top, NOTEPAD_PRESET["window"]["w"], NOTEPAD_PRESET["window"]["h"])

    def test_the_bar_stands_beside_each_application_by_its_preset_and_follows_it(self):
        self.start_in_front_of("notepad.exe")
        self.front("notepad.exe", self.notepad_bar())
        notepad_saved = os.stat(self.preset_path("notepad")).st_mtime_ns

        self.front("winemine.exe", self.mines_bar())

        self.front("notepad.exe", self.notepad_bar())
        self.assertEqual(self.probe("move", "notepad.exe", 350, 160, 420, 300), 0)
        self.wait_for(self.bar, lambda bar: bar == self.notepad_bar(350, 160, 420), timeout=5, what="the bar followed")

        # Switching to another preset writes a save still waiting: the notepad preset keeps its time.
        self.front("winemine.exe", self.mines_bar())
        self.assertEqual(os.stat(self.preset_path("notepad")).st_mtime_ns, notepad_saved,
                         "following the window changed the preset")

    def test_a_blacklisted_application_hides_the_bar(self):
        self.dir.write("config.ini", TEMPLATE.replace("黑名单应用=explorer.exe||Pilvarune-x64.exe".encode("gbk"),
                                                      "黑名单应用=explorer.exe||WineMine.exe".encode("gbk")))
        self.start_in_front_of("notepad.exe")
        self.assertEqual(self.probe("front", "winemine.exe"), 0)
        self.wait_for(self.bar, lambda bar: bar is None, timeout=10, what="the bar hidden for a blacklisted program")
        self.front("notepad.exe", self.notepad_bar())

    def test_the_size_limits_clamp_a_resize_which_is_saved_once(self):
        self.start_in_front_of("notepad.exe")
        self.front("notepad.exe", self.notepad_bar())
        left, top, width, height = self.bar()
        x, y = left + width - 2, top + height // 2
        self.press(x, y)
        for step in range(1, 6):
            self.xdotool("mousemove", x + step * 20, y)
            self.wait_for(self.bar, lambda bar: bar and bar[2] == min(width + step * 20, 120), timeout=10,
                          what=f"the bar's width after step {step}")
        self.xdotool("mouseup", 1)
        self.wait_for(self.bar, lambda bar: bar and bar[2] == 120, timeout=5, what="the width at its limit")
        self.wait_for(lambda: self.read_preset("notepad")["window"], lambda window: window["w"] == 120, timeout=5,
                      what="the limited width saved")

    def test_a_drag_pins_the_bar_to_its_window(self):
        self.start_in_front_of("notepad.exe")
        self.front("notepad.exe", self.notepad_bar())
        left, top, width, height = self.bar()
        x, y = left + width // 2, top + height - 40  # below the open group's items
        self.press(x, y)
        # A press held for a second becomes a drag; the bar then keeps the pointer where it took hold.
        for step in range(1, 4):
            self.xdotool("mousemove", x + step * 20, y + step * 10)
            self.wait_for(self.bar, lambda bar: bar == (left + step * 20, top + step * 10, width, height), timeout=10,
                          what=f"the bar after step {step}")
        self.assertNotEqual(self.pin_mark_colour(self.bar()), PIN_MARK_COLOUR)
        self.xdotool("mouseup", 1)
        pinned = (left + 60, top + 30, width, height)
        self.wait_for(self.bar, lambda bar: bar == pinned, timeout=5, what="the bar where it was dropped")
        # The pinned bar marks its corner.
        self.wait_for(lambda: self.pin_mark_colour(pinned), lambda colour: colour == PIN_MARK_COLOUR, timeout=10,
                      what="the pin mark")
        shots = os.path.join(self.wine.state, "screenshots")
        os.makedirs(shots, exist_ok=True)
        self.wine.screenshot(os.path.join(shots, "bar_pinned.png"))
        # The window moves; the bar pinned to it moves along by as much, also when the window comes back to the
        # front, and beside another window it stands unpinned and unmarked.
        self.assertEqual(self.probe("move", "notepad.exe", 320, 140, 400, 300), 0)
        moved = (pinned[0] + 20, pinned[1] + 40, width, height)
        self.wait_for(self.bar, lambda bar: bar == moved, timeout=10, what="the bar moved with notepad")
        self.front("winemine.exe", self.mines_bar())
        self.wait_for(lambda: self.pin_mark_colour(self.mines_bar()), lambda colour: colour != PIN_MARK_COLOUR,
                      timeout=10, what="no pin mark beside Minesweeper")
        self.front("notepad.exe", moved)
        self.wait_for(lambda: self.pin_mark_colour(moved), lambda colour: colour == PIN_MARK_COLOUR, timeout=10,
                      what="the pin mark back beside notepad")

    def pin_mark_colour(self, rect):
        return pin_mark_colour(self.wine, rect, self.dir.path)

    def notepad_text(self):
        windows = self.wine.program_windows("notepad.exe")
        return "\n".join(text for window in windows for text in window[3])

    def test_a_click_on_an_item_types_its_keys_into_the_application(self):
        self.start_in_front_of("notepad.exe")
        self.front("notepad.exe", self.notepad_bar())
        rect = self.bar()
        left, top, width, _ = rect
        # After a preset switch no group is open: the first header opens the first group,
        # whose first item is then the row right under it, once the group has slid open.
        before = self.picture(rect)
        self.xdotool("mousemove", left + width // 2, top + 4 + 12, "click", 1)
        self.wait_for(lambda: self.picture(rect), lambda picture: picture != before, timeout=10,
                      what="the group opened")
        self.wait_for(lambda: self.picture(rect), self.settled, timeout=10, what="the group's slide ended")
        self.xdotool("mousemove", left + width // 2, top + 4 + 24 + 10, "click", 1)
        self.wait_for(self.notepad_text, lambda text: "Tolvane 你好" in text, timeout=10, what="the typed keys")

    def picture(self, rect):
        """A rectangle of the screen, scaled down to a few pixels, from a screenshot."""
        left, top, width, height = rect
        path = os.path.join(self.dir.path, "shot.png")
        self.wine.screenshot(path)
        return subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "-scale", "8x32!",
                               "txt:-"], capture_output=True, text=True, check=True).stdout

    def settled(self, picture):
        """True once the same picture was seen three times in a row."""
        self.seen = (getattr(self, "seen", []) + [picture])[-3:]
        return len(self.seen) == 3 and len(set(self.seen)) == 1


if __name__ == "__main__":
    unittest.main()
