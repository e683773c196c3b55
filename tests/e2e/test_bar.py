"""The bar as a person sees and uses it: the real Tolvane.exe under Wine with presets,
looked at through screenshots and driven with real mouse input (xdotool)."""
import json
import os
import subprocess
import time
import unittest

from harness import Application, E2ETest, ProgramDir, poll

PARSE_FAILURE = "json文件解析失败,请检查是否有错误"

# A preset whose names and texts code page 936 cannot hold; the bar must keep them through a save.
WIDE_PRESET = {
    "menuTextShow": True,
    "itemTextShow": True,
    "menu_h": 24,
    "window": {"w": 90, "h": 320},
    "items": {
        "🎨 Paint": {"tip": "<b>brushes</b>", "items": {"한국어": {"click": "key||^z"}, "Café": {"tip": "é"}}},
        "Второй": {"items": {"b": {}, "c": {}}},
        "Third": {"items": {"d": {}}},
    },
}

# A group longer than the bar: its rows fill the bar, and the first one ends Tolvane when clicked.
FULL_GROUP_PRESET = {
    "menuTextShow": True,
    "itemTextShow": True,
    "menu_h": 24,
    "itemsFont": {"size": 12},
    "window": {"w": 90, "h": 320},
    "items": {"长组": {"selected": True, "items": {"退出": {"click": "self||exit"},
                                                   **{f"第{n}行": {} for n in range(1, 30)}}}},
}
NOTEPAD_PLACE = (300, 100, 400, 300)


class BarTest(E2ETest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.shots = os.path.join(cls.wine.state, "screenshots")
        os.makedirs(cls.shots, exist_ok=True)
        # An application for the bar to follow, shared by the tests: config.ini maps none to Minesweeper,
        # so it gets "default".
        cls.mines = Application(cls.wine, "winemine", "winemine.exe")
        cls.addClassCleanup(cls.mines.stop)

    def setUp(self):
        self.dir = ProgramDir(self.wine, with_presets=True)
        self.addCleanup(self.dir.cleanup)
        self.assertEqual(self.wine.probe_code("front", "winemine.exe"), 0, "Minesweeper did not come to the front")

    def preset_path(self, name="default"):
        return self.dir.file(os.path.join("preset", name, "config.json"))

    def write_preset(self, document, name="default"):
        text = document if isinstance(document, str) else json.dumps(document, ensure_ascii=False, indent=2)
        with open(self.preset_path(name), "w", encoding="utf-8") as f:
            f.write(text)

    def read_preset(self, name="default"):
        with open(self.preset_path(name), encoding="utf-8") as f:
            return json.load(f)

    def bar(self):
        return self.wine.bar()

    def message_boxes(self):
        return [texts for window_class, _, _, texts in self.wine.program_windows() if window_class == "#32770"]

    def start(self):
        """Starts Tolvane and returns the bar once it shows the preset (not the size it is created with)."""
        self.dir.start()
        return self.wait_for(self.bar, lambda bar: bar and bar[2:] != (43, 252), timeout=60, what="the bar shown")

    def preset_time(self):
        return os.stat(self.preset_path()).st_mtime_ns

    def screenshot(self, name):
        path = os.path.join(self.shots, name + ".png")
        self.wine.screenshot(path)
        return path

    def crop_colours(self, path, rect):
        """The number of distinct colours in a rectangle of a screenshot."""
        left, top, width, height = rect
        out = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "-unique-colors",
                              "txt:-"], capture_output=True, text=True, check=True).stdout
        return max(0, len(out.splitlines()) - 1)

    def crop_signature(self, path, rect):
        left, top, width, height = rect
        return subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "-scale", "8x32!",
                               "txt:-"], capture_output=True, text=True, check=True).stdout

    def settled_shot(self, name, rect, accept=lambda path, signature: True):
        """A screenshot once the rectangle looks the same in three shots in a row (a paint or a slide has
        ended) and accept(path, signature) holds; returns (path, signature)."""
        signatures = []

        def shoot():
            path = self.screenshot(name)
            signatures.append(self.crop_signature(path, rect))
            return path, signatures[-1]

        def settled(shot):
            return len(signatures) >= 3 and len(set(signatures[-3:])) == 1 and accept(*shot)

        return self.wait_for(shoot, settled, timeout=20, what=f"a settled picture of {name}")

    def drag_by_four_steps(self, bar, x, y):
        """Holds the left button at (x, y) on the bar until the press becomes a drag, moves the pointer four
        steps of (-20, +10) and lets go; the bar keeps the pointer where it took hold at every step."""
        left, top, width, height = bar
        self.press(x, y)
        for step in range(1, 5):
            self.xdotool("mousemove", x - step * 20, y + step * 10)
            self.wait_for(self.bar, lambda bar: bar == (left - step * 20, top + step * 10, width, height),
                          timeout=10, what=f"the bar after step {step}")
        self.xdotool("mouseup", 1)

    def test_the_default_preset_shows_as_a_menu_and_a_header_click_opens_its_group(self):
        document = self.read_preset()
        self.start()
        size = (document["window"]["w"], document["window"]["h"])
        rect = self.wait_for(self.bar, lambda bar: bar and bar[2:] == size, timeout=10, what="the preset's size")
        left, top, width, height = rect
        # The first paint and the open group's slide are over once the picture stays.
        _, before = self.settled_shot("bar_default", rect,
                                      lambda path, _: self.crop_colours(path, rect) > 20)  # not an empty bar

        # The last group's header stands at the bottom of the bar while another group is open.
        self.xdotool("mousemove", left + width // 2, top + height - 14, "click", 1)
        self.settled_shot("bar_after_header_click", rect, lambda _, signature: signature != before)

    def test_a_resize_by_the_border_is_saved_once_a_second_later_with_every_name_intact(self):
        self.write_preset(WIDE_PRESET)
        left, top, width, height = self.start()
        mtime = self.preset_time()
        x, y = left + width // 2, top + height - 2
        # The pointer moves in steps; each waits until the bar has followed.
        self.press(x, y)
        for step in range(1, 4):
            self.xdotool("mousemove", x, y + step * 20)
            self.wait_for(self.bar, lambda bar: bar and bar[3] >= height + step * 20, timeout=10,
                          what=f"the bar's height after step {step}")
        self.xdotool("mouseup", 1)
        released = time.time()
        new_height = self.wait_for(self.bar, lambda bar: bar and bar[3] >= height + 40, timeout=10)[3]

        self.wait_for(self.preset_time, lambda now: now != mtime, timeout=5, what="the preset saved")
        # Measured against the file's own time, so slow probes in between cannot make it look early.
        self.assertGreaterEqual(os.stat(self.preset_path()).st_mtime - released, 0.9, "saved before the second passed")
        saved_at = self.preset_time()
        # An orderly end writes a save that still waits; the file keeping its time shows none waited.
        self.assertEqual(self.wine.probe_code("close", "Tolvane.exe", "TolvaneBarWindow"), 0)
        self.wait_for(self.dir.running, lambda pids: not pids, timeout=20, what="Tolvane ended")
        self.assertEqual(self.preset_time(), saved_at, "saved more than once")
        saved = self.read_preset()
        self.assertEqual(saved["window"]["h"], new_height)
        self.assertEqual(list(saved["items"]), list(WIDE_PRESET["items"]))
        self.assertEqual(list(saved["items"]["🎨 Paint"]["items"]), ["한국어", "Café"])
        self.assertEqual(saved["items"]["🎨 Paint"]["items"]["Café"]["tip"], "é")
        with open(self.preset_path(), "rb") as f:
            self.assertFalse(f.read().startswith(b"\xef\xbb\xbf"), "a byte-order mark was written")

    def test_a_long_press_drags_the_bar_and_its_new_place_is_kept(self):
        self.write_preset(WIDE_PRESET)  # the bar keeps its own place: it does not follow a window
        left, top, width, height = self.start()
        # Below the open group's two items the menu has room that is no header or item.
        x, y = left + width // 2, top + 160
        self.drag_by_four_steps((left, top, width, height), x, y)
        self.wait_for(self.bar, lambda bar: bar == (left - 80, top + 40, width, height), timeout=10)
        window = self.wait_for(lambda: self.read_preset()["window"], lambda w: w.get("x") == left - 80, timeout=5,
                               what="the new place saved")
        self.assertEqual(window["y"], top + 40)

    def test_a_long_press_on_an_item_of_a_full_group_drags_the_bar_and_runs_no_action(self):
        self.write_preset(FULL_GROUP_PRESET)  # the bar keeps its own place: it does not follow a window
        left, top, width, height = self.start()
        # The first row, under the header (4 + 24) and the up button (14): 24 pixels of a 16-pixel font.
        x, y = left + width // 2, top + 4 + 24 + 14 + 12
        self.drag_by_four_steps((left, top, width, height), x, y)
        moved = (left - 80, top + 40, width, height)
        # The row's action ends Tolvane: had the release clicked it, the bar would be gone by now (what must not
        # happen has no moment to wait for).
        gone, bar = poll(self.bar, lambda bar: bar != moved, timeout=2)
        self.assertFalse(gone, f"the bar after the drag: {bar}")
        # A plain click on the same row still runs its action.
        self.xdotool("click", 1)
        self.wait_for(self.dir.running, lambda pids: not pids, timeout=20, what="Tolvane ended by the row's click")

    def test_a_group_opened_by_the_user_is_still_open_after_a_switch_to_minesweeper_and_back(self):
        # The shipped notepad preset: its first group is selected, the bar stands beside notepad.
        notepad = Application(self.wine, "notepad", "notepad.exe")
        self.addCleanup(notepad.stop)
        answers = self.wine.probe_all(("plain", "notepad.exe"), ("move", "notepad.exe", *NOTEPAD_PLACE),
                                      ("front", "notepad.exe"))
        self.assertEqual([code for code, _ in answers], [0, 0, 0], answers)
        document = self.read_preset("notepad")
        size = (document["window"]["w"], document["window"]["h"])
        self.dir.start()
        # The preset's size, placed (a bar stands at the screen's origin until the first tick places it).
        beside_notepad = self.wait_for(self.bar, lambda bar: bar and bar[2:] == size and bar[:2] != (0, 0),
                                       timeout=60, what="the bar beside notepad")
        left, top, width, height = beside_notepad
        _, first = self.settled_shot("menu_notepad_first", beside_notepad,
                                     lambda path, _: self.crop_colours(path, beside_notepad) > 20)
        # The last header stands at the bottom while the selected group is open; the user opens its group and
        # moves the pointer off the bar, so no highlight or tip is in the pictures.
        self.xdotool("mousemove", left + width // 2, top + height - 4 - document["menu_h"] // 2, "click", 1,
                     "mousemove", 5, 795)
        _, opened = self.settled_shot("menu_notepad_opened", beside_notepad,
                                      lambda _, signature: signature != first)

        self.assertEqual(self.wine.probe_code("front", "winemine.exe"), 0)
        self.wait_for(self.bar, lambda bar: bar and bar != beside_notepad, timeout=20,
                      what="the bar beside Minesweeper")
        self.screenshot("menu_minesweeper")
        self.assertEqual(self.wine.probe_code("front", "notepad.exe"), 0)
        self.wait_for(self.bar, lambda bar: bar == beside_notepad, timeout=20, what="the bar back beside notepad")
        path, back = self.settled_shot("menu_notepad_back", beside_notepad)
        self.assertEqual(back, opened, f"the bar looks different after the switch: {path}")

    def test_a_broken_preset_shows_the_message_once_with_line_and_column(self):
        self.write_preset('{\n  "menu_h": 24,\n  "items": { "a": ]\n}\n')
        self.dir.start()
        boxes = self.wait_for(self.message_boxes, timeout=60, what="a message")
        self.assertEqual(len(boxes), 1, boxes)
        text = "\n".join(boxes[0])
        self.assertIn(PARSE_FAILURE, text)
        self.assertIn("config.json", text)
        self.assertIn("3", text)  # the line of the fault
        # Closed, it does not come back for the same file while the ticks go on (a watch of many ticks: what
        # must not happen has no moment to wait for).
        self.assertEqual(self.wine.probe_code("close", "Tolvane.exe", "#32770"), 0)
        self.wait_for(self.message_boxes, lambda boxes: not boxes, timeout=10, what="the message closed")
        came_back, boxes = poll(self.message_boxes, bool, timeout=2)
        self.assertFalse(came_back, boxes)

    def test_a_preset_saved_as_utf16_is_named_so_in_the_message(self):
        # Notepad's "Unicode": read as UTF-8 it would be one parse error at its first byte.
        with open(self.preset_path(), "wb") as f:
            f.write(json.dumps(WIDE_PRESET, ensure_ascii=False).encode("utf-16"))
        self.dir.start()
        boxes = self.wait_for(self.message_boxes, timeout=60, what="a message")
        self.screenshot("message_utf16_preset")
        text = "\n".join(boxes[0])
        self.assertIn(PARSE_FAILURE, text)
        self.assertIn("config.json: 文件是UTF-16编码,请另存为UTF-8", text)

    def test_closing_a_message_gives_the_keyboard_back_to_the_program_in_front(self):
        notepad = Application(self.wine, "notepad", "notepad.exe")
        self.addCleanup(notepad.stop)
        self.assertEqual(self.wine.probe_code("front", "notepad.exe"), 0)
        self.write_preset('{ "items": ] }')
        self.dir.start()
        self.wait_for(self.message_boxes, timeout=60, what="a message")
        self.assertEqual(self.wine.probe_code("close", "Tolvane.exe", "#32770"), 0)
        self.wait_for(lambda: self.wine.probe("foreground"), lambda lines: lines[:1] == ["notepad.exe"], timeout=10,
                      what="notepad in front again")

    def test_an_edited_preset_is_picked_up_without_a_restart(self):
        left, top, width, height = self.start()
        document = self.read_preset()
        document["window"]["w"] = width + 30
        self.write_preset(document)
        self.wait_for(self.bar, lambda bar: bar and bar[2] == width + 30, timeout=10, what="the edited width")


if __name__ == "__main__":
    unittest.main()
