"""Everything around the bar as a person reaches it: the context menu on a right click, the
tray icon and its menu, mini mode by double click, each run by the real Tolvane.exe under
Wine beside notepad and chosen with the real keyboard and mouse."""
import os
import subprocess

from harness import APP_SUBMENU, CONTEXT_MENU, NOTEPAD_PLACE, TRAY_MENU, Application, BarBesideProgram, poll
from test_follow import PIN_MARK_COLOUR, pin_mark_colour

class MenuTest(BarBesideProgram):
    """Tolvane with the shipped presets beside notepad, which has a preset of its own."""

    def start(self, tray=None):
        """Starts Tolvane and returns the bar once it stands beside notepad with notepad's preset."""
        if tray is not None:
            self.dir.start("exit").wait(timeout=60)  # writes config.ini from its template, then ends
            self.set_setting("显示托盘", tray)
        self.dir.start()
        # Beside notepad, not only of notepad's size: until notepad is followed (on a loaded machine the start can
        # find another window in front for a moment) the bar may stand elsewhere with the size already right.
        beside = NOTEPAD_PLACE[0] + NOTEPAD_PLACE[2]
        return self.wait_for(self.bar, lambda bar: bar and bar[2:] == (120, 420) and bar[0] == beside,
                             timeout=60, what="the bar beside notepad")

    def set_setting(self, key, value):
        ini = self.dir.read("config.ini").decode("gbk")
        lines = [f"{key}={value}" if line.startswith(key + "=") else line for line in ini.split("\r\n")]
        self.dir.write("config.ini", "\r\n".join(lines).encode("gbk"))

    def config_ini(self):
        return self.dir.read("config.ini").decode("gbk")

    def test_a_right_click_opens_the_context_menu_and_escape_or_a_click_elsewhere_closes_it(self):
        bar = self.start()
        menu = self.open_context_menu(bar)[0]
        self.screenshot("context_menu")
        self.assertGreater(menu[3], menu[2])  # a column of items
        self.xdotool("key", "Escape")
        self.wait_closed("the menu closed by Escape")
        self.open_context_menu(bar)
        self.xdotool("mousemove", 20, 780, "click", 1)
        self.wait_closed("the menu closed by a click")

    def test_copy_puts_the_followed_application_on_the_clipboard(self):
        bar = self.start()
        self.open_context_menu(bar)
        self.choose((CONTEXT_MENU, "APP"), (APP_SUBMENU, "复制"))
        self.wait_for(lambda: self.wine.run(os.path.join(self.wine.bin_dir, "tolvane_probe.exe"), "clipboard"),
                      lambda answer: answer[0] == 0 and answer[1].strip() == "notepad.exe", timeout=10,
                      what="notepad.exe on the clipboard")

    def test_pin_marks_the_bar_which_notepad_carries_along_when_it_moves(self):
        bar = self.start()
        self.assertNotEqual(pin_mark_colour(self.wine, bar, self.dir.path), PIN_MARK_COLOUR)
        self.open_context_menu(bar)
        self.choose((CONTEXT_MENU, "在此窗口固定"))
        self.wait_for(lambda: pin_mark_colour(self.wine, bar, self.dir.path),
                      lambda colour: colour == PIN_MARK_COLOUR, timeout=10, what="the pin mark")
        # Notepad moves from (300, 100) to (100, 150): the bar pinned to it moves by as much.
        self.assertEqual(self.wine.probe_code("move", "notepad.exe", 100, 150, 400, 300), 0)
        left, top, width, height = bar
        moved = self.wait_for(self.bar, lambda rect: rect == (left - 200, top + 50, width, height), timeout=10,
                              what="the pinned bar moved along with notepad")
        # Chosen again, the pin goes, and its mark with it.
        self.open_context_menu(moved)
        self.choose((CONTEXT_MENU, "在此窗口固定"))
        self.wait_for(lambda: pin_mark_colour(self.wine, moved, self.dir.path),
                      lambda colour: colour != PIN_MARK_COLOUR, timeout=10, what="the pin mark gone")

    def test_exclude_writes_the_blacklist_and_hides_the_bar(self):
        bar = self.start()
        self.open_context_menu(bar)
        self.choose((CONTEXT_MENU, "APP"), (APP_SUBMENU, "排除"))
        self.wait_for(self.config_ini, lambda ini: "notepad.exe" in ini.split("黑名单应用=")[1].split("\r\n")[0],
                      timeout=10, what="notepad.exe in the blacklist")
        self.wait_for(self.bar, lambda rect: rect is None, timeout=10, what="the bar hidden")

    def test_new_preset_copies_the_default_for_minesweeper_and_shows_it(self):
        mines = Application(self.wine, "winemine", "winemine.exe")
        self.addCleanup(mines.stop)
        self.front("notepad.exe")
        self.start()
        self.assertEqual(self.wine.probe_code("front", "winemine.exe"), 0)
        bar = self.wait_for(self.bar, lambda rect: rect and rect[2:] != (120, 420), timeout=20,
                            what="the bar beside Minesweeper with the default preset")
        self.open_context_menu(bar)
        self.choose((CONTEXT_MENU, "新建配置"), front="winemine.exe")
        copy = self.dir.file(os.path.join("preset", "winemine", "config.json"))
        self.wait_for(lambda: os.path.exists(copy), timeout=10, what="preset\\winemine\\config.json")
        self.assertEqual(self.dir.read(os.path.join("preset", "winemine", "config.json")),
                         self.dir.read(os.path.join("preset", "default", "config.json")))
        self.assertIn("winemine.exe=winemine", self.config_ini())
        # Edited, the new preset is the one the bar shows for Minesweeper.
        with open(copy, "r+", encoding="utf-8") as f:
            text = f.read().replace('"w": ', '"w": 1', 1)
            f.seek(0)
            f.write(text)
            f.truncate()
        self.wait_for(self.bar, lambda rect: rect and rect[2] != bar[2], timeout=20,
                      what="the bar at the edited preset's width")

    def test_a_double_click_shows_the_cover_and_a_double_click_on_it_brings_the_bar_back(self):
        bar = self.start()
        left, top, width, height = bar
        # Empty space below the open group's five items, above the four headers stacked at the bottom (a double
        # click on a header or an item is two clicks).
        self.xdotool("mousemove", left + width // 2, top + height - 4 * 32 - 20, "click", "--repeat", 2, "--delay",
                     80, 1)
        cover = self.wait_for(self.bar, lambda rect: rect and rect[2] < 80 and rect[3] < 80, timeout=10,
                              what="the bar as its cover")
        self.screenshot("mini_mode")
        self.xdotool("mousemove", cover[0] + cover[2] // 2, cover[1] + cover[3] // 2, "click", "--repeat", 2,
                     "--delay", 80, 1)
        self.wait_for(self.bar, lambda rect: rect == bar, timeout=10, what="the bar back beside notepad")

    def test_exit_in_the_context_menu_ends_the_program(self):
        bar = self.start()
        self.open_context_menu(bar)
        self.choose((CONTEXT_MENU, "退出"))
        self.wait_for(self.dir.running, lambda pids: not pids, timeout=20, what="Tolvane ended")

    def tray_windows(self):
        """The X windows of Wine's system tray that show (explorer keeps one while any program has an icon)."""
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.wine.env, capture_output=True,
                              text=True).stdout
        shown = []
        for line in tree.splitlines():
            if "Wine System Tray" not in line:
                continue
            window = line.split()[0]
            state = subprocess.run(["xwininfo", "-id", window], env=self.wine.env, capture_output=True,
                                   text=True).stdout
            if "IsViewable" in state:
                shown.append(line.strip())
        return shown

    def test_the_tray_icon_shows_only_when_the_settings_ask_for_it(self):
        bar = self.start(tray="1")
        tray = self.wait_for(self.tray_windows, timeout=20, what="the tray icon")[0]
        self.screenshot("tray_icon")
        # The icon's menu opens as the right button goes down on it; its "迷你模式" shows the cover.
        x, y = (int(v) for v in tray.split("+")[-2:])
        self.xdotool("mousemove", x + 10, y + 10, "click", 3)
        self.wait_for(self.popup_menus, timeout=10, what="the tray menu")
        self.screenshot("tray_menu")
        # The click made the tray's program (explorer, which the bar does not follow) the one in front: the
        # bar shows its new mode once notepad is in front again.
        self.choose((TRAY_MENU, "迷你模式"), front="explorer.exe")
        self.front("notepad.exe")
        self.wait_for(self.bar, lambda rect: rect and rect[2] < 80, timeout=10, what="the bar as its cover")
        self.xdotool("mousemove", x + 10, y + 10, "click", 3)
        self.wait_for(self.popup_menus, timeout=10, what="the tray menu again")
        self.choose((TRAY_MENU, "迷你模式"), front="explorer.exe")
        self.front("notepad.exe")
        self.wait_for(self.bar, lambda rect: rect == bar, timeout=10, what=f"the bar back from its cover, at {bar}")
        self.dir.start("exit").wait(timeout=60)
        self.wait_for(self.dir.running, lambda pids: not pids, timeout=20, what="Tolvane ended")
        self.wait_for(self.tray_windows, lambda found: not found, timeout=20, what="the tray icon gone")

        self.start(tray="0")
        shown, found = poll(self.tray_windows, bool, timeout=3)
        self.assertFalse(shown, f"a tray icon with 显示托盘=0: {found}")
