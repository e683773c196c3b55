"""The bar as a person sees and uses it: the real Tolvane.exe under Wine with presets,
looked at through screenshots and driven with real mouse input (xdotool)."""
import json
import os
import subprocess
import time
import unittest

from harness import SOURCE_DIR, ProgramDir, Wine, wait_until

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


class BarTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        cls.shots = os.path.join(cls.wine.state, "screenshots")
        os.makedirs(cls.shots, exist_ok=True)

    def setUp(self):
        self.dir = ProgramDir(self.wine, with_presets=True)
        self.addCleanup(self.dir.cleanup)
        # An application in front for the bar to follow; config.ini maps none to Minesweeper, so it gets "default".
        self.target = self.wine.start("winemine", cwd=self.dir.path)
        self.addCleanup(self.stop_target)
        self.assertTrue(wait_until(lambda: self.wine.program_windows("winemine.exe"), timeout=30), "no Minesweeper")

    def stop_target(self):
        self.target.kill()
        self.target.wait(timeout=10)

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
        bar = wait_until(lambda: self.bar() if self.bar() and self.bar()[2:] != (43, 252) else None, timeout=60)
        self.assertIsNotNone(bar, "no bar window")
        return bar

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

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.wine.env, check=True)

    def test_the_default_preset_shows_as_a_menu_and_a_header_click_opens_its_group(self):
        document = self.read_preset()
        self.start()
        size = (document["window"]["w"], document["window"]["h"])
        self.assertTrue(wait_until(lambda: self.bar() and self.bar()[2:] == size, timeout=10), self.bar())
        left, top, width, height = self.bar()
        time.sleep(1.5)  # the first paint and the open group's slide
        before = self.screenshot("bar_default")
        self.assertGreater(self.crop_colours(before, (left, top, width, height)), 20, "the bar looks empty")

        # The last group's header stands at the bottom of the bar while another group is open.
        self.xdotool("mousemove", left + width // 2, top + height - 14, "click", 1)
        time.sleep(1.5)
        after = self.screenshot("bar_after_header_click")
        self.assertNotEqual(self.crop_signature(before, (left, top, width, height)),
                            self.crop_signature(after, (left, top, width, height)), "the click changed nothing")

    def test_a_resize_by_the_border_is_saved_once_a_second_later_with_every_name_intact(self):
        self.write_preset(WIDE_PRESET)
        left, top, width, height = self.start()
        mtime = os.stat(self.preset_path()).st_mtime_ns
        x, y = left + width // 2, top + height - 2
        # The pointer moves in steps; each waits until the bar has followed.
        self.xdotool("mousemove", x, y)
        time.sleep(0.3)
        self.xdotool("mousedown", 1)
        time.sleep(0.5)
        for step in range(1, 4):
            self.xdotool("mousemove", x, y + step * 20)
            wait_until(lambda: self.bar() and self.bar()[3] >= height + step * 20, timeout=3)
        self.xdotool("mouseup", 1)
        released = time.time()
        self.assertTrue(wait_until(lambda: self.bar() and self.bar()[3] >= height + 40, timeout=10), self.bar())
        new_height = self.bar()[3]

        self.assertTrue(wait_until(lambda: os.stat(self.preset_path()).st_mtime_ns != mtime, timeout=5), "not saved")
        # Measured against the file's own time, so slow probes in between cannot make it look early.
        self.assertGreaterEqual(os.stat(self.preset_path()).st_mtime - released, 0.9, "saved before the second passed")
        saved_at = os.stat(self.preset_path()).st_mtime_ns
        time.sleep(2)
        self.assertEqual(os.stat(self.preset_path()).st_mtime_ns, saved_at, "saved more than once")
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
        self.xdotool("mousemove", x, y, "mousedown", 1)
        time.sleep(1.5)  # a press held for a second becomes a drag
        for step in range(1, 5):
            self.xdotool("mousemove", x - step * 20, y + step * 10)
            time.sleep(0.15)
        time.sleep(0.3)
        self.xdotool("mouseup", 1)
        self.assertTrue(wait_until(lambda: self.bar() == (left - 80, top + 40, width, height), timeout=10), self.bar())
        self.assertTrue(wait_until(lambda: self.read_preset()["window"].get("x") == left - 80, timeout=5),
                        self.read_preset()["window"])
        self.assertEqual(self.read_preset()["window"]["y"], top + 40)

    def test_a_broken_preset_shows_the_message_once_with_line_and_column(self):
        self.write_preset('{\n  "menu_h": 24,\n  "items": { "a": ]\n}\n')
        self.dir.start()
        boxes = wait_until(self.message_boxes, timeout=60)
        self.assertTrue(boxes, "no message")
        time.sleep(2)  # many tracking ticks
        boxes = self.message_boxes()
        self.assertEqual(len(boxes), 1, boxes)
        text = "\n".join(boxes[0])
        self.assertIn(PARSE_FAILURE, text)
        self.assertIn("config.json", text)
        self.assertIn("3", text)  # the line of the fault

    def test_an_edited_preset_is_picked_up_without_a_restart(self):
        left, top, width, height = self.start()
        document = self.read_preset()
        document["window"]["w"] = width + 30
        self.write_preset(document)
        self.assertTrue(wait_until(lambda: self.bar() and self.bar()[2] == width + 30, timeout=10), self.bar())


if __name__ == "__main__":
    unittest.main()
