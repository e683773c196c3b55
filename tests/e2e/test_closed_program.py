"""A program closed while the bar follows it, run by the real Tolvane.exe under Wine: krita.exe (a copy of Wine's
notepad under another name, so its window has notepad's class and title; its mapping is taken out of config.ini) and
notepad (mapped to the preset "notepad" by the settings template) run side by side. Once notepad is closed, krita.exe comes
to the front and the bar beside it shows "default", not notepad's preset, and keeps showing it."""
import json
import os
import shutil
import tempfile
import time

from harness import E2ETest, ProgramDir, poll, wait_until
from test_startup import TEMPLATE

# Presets told apart by their size and by where they put the bar.
NOTEPAD_PRESET = {
    "menuTextShow": True,
    "followWindow": True,
    "offsetX": "x+mw",
    "offsetY": "y",
    "window": {"w": 80, "h": 300},
    "items": {"文件": {"items": {"保存": {"click": "key||^s"}}}},
}
DEFAULT_PRESET = {
    "menuTextShow": True,
    "followWindow": True,
    "offsetX": "x+mw+10",
    "offsetY": "y+20",
    "window": {"w": 70, "h": 260},
    "items": {"一": {"items": {"a": {}}}},
}
NOTEPAD_PLACE = (300, 100, 400, 300)
KRITA_PLACE = (80, 380, 420, 300)
# How long default must stay beside krita.exe while nothing else comes to the front.
HOLD_SECONDS = 5.0


class ClosedProgramTest(E2ETest):
    def setUp(self):
        self.shots = os.path.join(self.wine.state, "screenshots")
        os.makedirs(self.shots, exist_ok=True)
        self.dir = ProgramDir(self.wine, with_presets=True)
        self.addCleanup(self.dir.cleanup)
        self.write_preset("notepad", NOTEPAD_PRESET)
        self.write_preset("default", DEFAULT_PRESET)
        self.krita_dir = tempfile.mkdtemp(prefix="tolvane-e2e-krita-")
        self.addCleanup(shutil.rmtree, self.krita_dir, True)
        krita = os.path.join(self.krita_dir, "krita.exe")
        shutil.copy2(self.notepad_program(), krita)
        self.krita = self.start_program(krita, "krita.exe")
        self.notepad = self.start_program("notepad", "notepad.exe")
        answers = self.wine.probe_all(("move", "krita.exe", *KRITA_PLACE), ("move", "notepad.exe", *NOTEPAD_PLACE))
        self.assertEqual([code for code, _ in answers], [0, 0], answers)

    def notepad_program(self):
        """Wine's notepad as a file: the program Wine runs for "notepad", from the directory of its own programs."""
        loader = os.path.realpath(shutil.which(self.wine.loader) or self.wine.loader)
        for directory in (os.path.join(os.path.dirname(loader), "..", "lib", "x86_64-linux-gnu", "wine",
                                       "x86_64-windows"),
                          os.path.join(os.path.dirname(loader), "..", "lib", "wine", "x86_64-windows"),
                          "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows", "/usr/lib/wine/x86_64-windows"):
            path = os.path.join(directory, "notepad.exe")
            if os.path.isfile(path):
                return path
        self.fail("Wine's notepad.exe not found beside the loader")

    def start_program(self, command, exe_name):
        """Starts a program for the bar to follow and waits for its window; the test's cleanup ends it."""
        process = self.wine.start(command, cwd=self.krita_dir)

        def stop():
            if process.poll() is None:
                process.kill()
            process.wait(timeout=10)

        self.addCleanup(stop)
        self.wait_for(lambda: self.wine.program_windows(exe_name), timeout=30, what=f"{exe_name}'s window")
        return process

    def write_preset(self, name, document):
        with open(self.dir.file(os.path.join("preset", name, "config.json")), "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False, indent=2)

    def unmap_krita(self):
        """Takes krita.exe's mapping out of config.ini. The start puts back every key of the settings template that
        the file lacks, krita.exe's among them, so this is done once the bar stands: the bar reads the map from the
        file as it is at each tick."""
        ini = self.dir.read("config.ini")
        mapping = b"krita.exe=krita\r\n"
        self.assertIn(mapping, ini)
        self.dir.write("config.ini", ini.replace(mapping, b""))

    def bar(self):
        return self.wine.bar()

    def window(self, exe_name):
        windows = self.wine.program_windows(exe_name)
        return windows[0] if windows else None

    def screenshot(self, name):
        path = os.path.join(self.shots, name + ".png")
        self.wine.screenshot(path)
        return path

    def to_front(self, exe_name, expected_bar, what):
        self.assertEqual(self.wine.probe_code("front", exe_name), 0, f"{exe_name} did not come to the front")
        self.wait_for(self.bar, lambda bar: bar == expected_bar, timeout=10, what=what)

    def holds(self, read, accept, seconds, what):
        """Reads until the time has passed and fails at the first value accept refuses."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = read()
            if not accept(value):
                self.fail(f"{what}: no longer so after {seconds - (deadline - time.monotonic()):.1f} s; seen {value!r}")
            time.sleep(0.1)

    DEFAULT_BESIDE_KRITA = (KRITA_PLACE[0] + KRITA_PLACE[2] + 10, KRITA_PLACE[1] + 20, 70, 260)
    NOTEPAD_BESIDE_NOTEPAD = (NOTEPAD_PLACE[0] + NOTEPAD_PLACE[2], NOTEPAD_PLACE[1], 80, 300)

    def start_beside_notepad(self):
        """Starts Tolvane with notepad in front and shows that the bar gives each program its own preset while
        both run; returns notepad's window."""
        krita_window, notepad_window = self.window("krita.exe"), self.window("notepad.exe")
        self.assertEqual(krita_window[:2], notepad_window[:2], "krita.exe is not notepad by another name")
        self.assertEqual(self.wine.probe_code("front", "notepad.exe"), 0)
        self.dir.start()
        self.wait_for(self.bar, lambda bar: bar == self.NOTEPAD_BESIDE_NOTEPAD, timeout=60,
                      what="the bar beside notepad with its preset")
        self.unmap_krita()
        self.to_front("krita.exe", self.DEFAULT_BESIDE_KRITA, "default beside krita.exe")
        self.to_front("notepad.exe", self.NOTEPAD_BESIDE_NOTEPAD, "notepad's preset beside notepad")
        return notepad_window

    def close_notepad(self, notepad_window):
        self.assertEqual(self.wine.probe_code("close", "notepad.exe", notepad_window[0]), 0)
        self.assertIsNotNone(wait_until(lambda: self.notepad.poll() is not None, timeout=10), "notepad did not end")

    def default_stays_beside_krita(self):
        self.wait_for(self.bar, lambda bar: bar == self.DEFAULT_BESIDE_KRITA, timeout=10,
                      what="default beside krita.exe after notepad closed")
        self.holds(self.bar, lambda bar: bar == self.DEFAULT_BESIDE_KRITA, HOLD_SECONDS, "default beside krita.exe")
        # Activated again, it still has default.
        self.to_front("krita.exe", self.DEFAULT_BESIDE_KRITA, "default beside krita.exe activated again")
        self.holds(self.bar, lambda bar: bar == self.DEFAULT_BESIDE_KRITA, HOLD_SECONDS / 2,
                   "default beside krita.exe activated again")
        held, front = poll(lambda: self.wine.probe("foreground")[0], lambda seen: seen == "krita.exe", timeout=1)
        self.assertTrue(held, f"krita.exe in front all along, not {front}")

    def test_krita_gets_default_once_notepad_is_closed(self):
        notepad_window = self.start_beside_notepad()
        self.screenshot("closed_program_before")
        self.close_notepad(notepad_window)
        # Wine gives the front to the window below notepad's; the test does not bring krita.exe forward itself.
        self.wait_for(lambda: self.wine.probe("foreground")[0], lambda seen: seen == "krita.exe", timeout=10,
                      what="krita.exe in front after notepad closed")
        self.default_stays_beside_krita()
        self.screenshot("closed_program_after")

    def test_krita_gets_default_when_notepad_closed_behind_an_excluded_program(self):
        """On Windows the desktop (explorer.exe, which the settings template excludes) may hold the front for a
        moment while a closed window goes; here an excluded Minesweeper does, so the bar sees notepad gone before it
        sees krita.exe."""
        self.dir.write("config.ini", TEMPLATE.replace("黑名单应用=explorer.exe||Pilvarune-x64.exe".encode("gbk"),
                                                      "黑名单应用=explorer.exe||winemine.exe".encode("gbk")))
        self.start_program("winemine", "winemine.exe")
        notepad_window = self.start_beside_notepad()
        self.assertEqual(self.wine.probe_code("front", "winemine.exe"), 0)
        self.wait_for(self.bar, lambda bar: bar is None, timeout=10, what="the bar hidden for Minesweeper")
        self.close_notepad(notepad_window)
        self.wait_for(lambda: self.wine.probe("foreground")[0], lambda seen: seen == "winemine.exe", timeout=10,
                      what="Minesweeper still in front after notepad closed")
        self.holds(self.bar, lambda bar: bar is None, 1.0, "the bar hidden while Minesweeper is in front")
        self.assertEqual(self.wine.probe_code("front", "krita.exe"), 0)
        self.default_stays_beside_krita()
        self.screenshot("closed_program_behind_excluded")
