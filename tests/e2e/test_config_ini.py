"""config.ini as a user keeps it: saved as UTF-8 by an editor, changed by the bar through "排除" and by "删除" in
the preset list, and read back whole in its own encoding, each run by the real Tolvane.exe under Wine beside
notepad."""
import os
import shutil

import test_menus
from harness import APP_SUBMENU, CONTEXT_MENU, TRAY_MENU
from test_windows import PRESET_LIST_CLASS, BarMenuTest, centre, parse_controls, parse_rows

ROW_MENU = ["启用", "目录", "删除"]
MESSAGE_BOX_CLASS = "#32770"


class ConfigIniTest(BarMenuTest):
    def write_template_as_utf8(self, edit):
        """Has Tolvane write config.ini from its template, then saves it as UTF-8 without a byte-order mark (as
        Notepad saves by default), changed by edit."""
        self.dir.start("exit").wait(timeout=60)
        text = self.dir.read("config.ini").decode("gbk")
        self.dir.write("config.ini", edit(text).encode("utf-8"))

    def config_ini(self):
        """The file's text; a file that is no longer valid UTF-8 fails here."""
        return self.dir.read("config.ini").decode("utf-8")

    def assert_whole(self, text):
        for section in ("[配置]", "[特定应用]"):
            self.assertEqual(text.count(section), 1, f"{section} in\n{text}")

    def test_exclude_keeps_a_utf8_file_and_its_chinese_entry(self):
        self.write_template_as_utf8(lambda text: text.replace("黑名单应用=explorer.exe||Pilvarune-x64.exe",
                                                              "黑名单应用=explorer.exe||画图.exe"))
        bar = self.start("notepad")
        self.open_context_menu(bar)
        self.choose((CONTEXT_MENU, "APP"), (APP_SUBMENU, "排除"))
        self.wait_for(self.bar, lambda rect: rect is None, timeout=10, what="the bar hidden for notepad")

        raw = self.dir.read("config.ini")
        self.assertFalse(raw.startswith(b"\xef\xbb\xbf"), "a byte-order mark the file did not have")
        text = raw.decode("utf-8")
        self.assert_whole(text)
        blacklist = [line for line in text.split("\r\n") if line.startswith("黑名单应用=")]
        self.assertEqual(blacklist, ["黑名单应用=explorer.exe||画图.exe||notepad.exe"])

        # The tray lists the excluded programs; notepad chosen there has its bar back.
        tray = self.wait_for(lambda: test_menus.MenuTest.tray_windows(self), timeout=20, what="the tray icon")[0]
        x, y = (int(v) for v in tray.split("+")[-2:])
        self.xdotool("mousemove", x + 10, y + 10, "click", 3)
        self.wait_for(self.popup_menus, timeout=10, what="the tray menu")
        for _ in range(TRAY_MENU.index("已排除") + 1):
            self.xdotool("key", "Down")
        self.xdotool("key", "Right")
        self.wait_for(self.popup_menus, lambda menus: len(menus) == 2, timeout=10, what="the excluded programs")
        self.screenshot("tray_excluded_programs")
        # The submenu opens with its first entry selected.
        for _ in range(["explorer.exe", "画图.exe", "notepad.exe"].index("notepad.exe")):
            self.xdotool("key", "Down")
        self.xdotool("key", "Return")
        self.wait_closed("the tray menu closed", front="explorer.exe")
        self.front("notepad.exe")
        self.wait_for(self.bar, lambda rect: rect == bar, timeout=10, what="the bar back beside notepad")
        lines = self.config_ini().split("\r\n")
        self.assertIn("黑名单应用=explorer.exe||画图.exe", lines)

    def test_deleting_a_preset_takes_its_mapping_out_of_config_ini(self):
        shutil.copytree(self.dir.file(os.path.join("preset", "notepad")), self.dir.file(os.path.join("preset", "wordpad")))
        self.write_template_as_utf8(lambda text: text + "wordpad.exe=wordpad\r\n写字板.exe=wordpad\r\n")
        self.start("notepad")
        self.open_context_menu(self.bar())
        self.choose((CONTEXT_MENU, "切换配置"), front="Tolvane.exe")
        self.wait_window(PRESET_LIST_CLASS)
        rows = self.wait_for(lambda: parse_rows(self.wine.probe("rows", PRESET_LIST_CLASS)),
                             lambda rows: any(name == "wordpad" for name, _, _, _ in rows), timeout=10,
                             what="wordpad listed")
        place = next(rect for name, _, rect, _ in rows if name == "wordpad")
        self.xdotool("mousemove", *centre(place), "click", 3)
        self.wait_for(self.popup_menus, timeout=10, what="the row menu")
        for _ in range(ROW_MENU.index("删除") + 1):
            self.xdotool("key", "Down")
        self.xdotool("key", "Return")
        # The question's default answer is Cancel: "确定" is clicked.
        buttons = self.wait_for(lambda: parse_controls(self.wine.probe("controls", MESSAGE_BOX_CLASS)),
                                lambda controls: "确定" in controls, timeout=10, what="the question before deleting")
        self.screenshot("delete_preset_question")
        self.xdotool("mousemove", *centre(buttons["确定"][0]), "click", 1)

        self.wait_for(lambda: os.path.exists(self.dir.file(os.path.join("preset", "wordpad"))),
                      lambda exists: not exists, timeout=20, what="preset\\wordpad gone")
        text = self.wait_for(self.config_ini, lambda text: "wordpad" not in text, timeout=10,
                             what="the mappings to wordpad gone from config.ini")
        self.assert_whole(text)
        self.assertIn("notepad.exe=notepad", text)
        self.wait_for(lambda: parse_rows(self.wine.probe("rows", PRESET_LIST_CLASS)),
                      lambda rows: rows and all(name != "wordpad" for name, _, _, _ in rows), timeout=10,
                      what="wordpad's row gone from the list")
