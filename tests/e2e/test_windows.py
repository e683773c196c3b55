"""The settings window and the preset list as a person reaches them from the bar's context menu, run by the
real Tolvane.exe under Wine beside notepad or Minesweeper: the opacity previewed on the bar, saved or given
up, start with Windows through a shortcut in the prefix's Startup folder, and the presets listed in order and
switched to with a double click or Enter."""
import glob
import hashlib
import json
import os
import shutil

from harness import CONTEXT_MENU, EDIT_SUBMENU, BarBesideProgram

SETTINGS_CLASS = "TolvaneSettingsWindow"
PRESET_LIST_CLASS = "TolvanePresetListWindow"
BAR_CLASS = "TolvaneBarWindow"
MENU = CONTEXT_MENU


def parse_controls(lines):
    """The probe's "controls" answer as {text: ((left, top, width, height), checked, text)}, the edit box under
    the key "Edit" whatever it holds."""
    controls = {}
    for line in lines:
        parts = line.split("|")
        if len(parts) != 4:
            continue
        window_class, text, rect, checked = parts
        place = tuple(int(v) for v in rect.split(","))
        controls["Edit" if window_class == "Edit" else text] = (place, checked == "1", text)
    return controls


def parse_rows(lines):
    """The probe's "rows" answer as [(name, description, (left, top, width, height), selected)]. The list's columns
    are the name, the state's mark and the description."""
    rows = []
    for line in lines:
        parts = line.split("|")
        if len(parts) == 5:
            rows.append((parts[0], parts[2], tuple(int(v) for v in parts[3].split(",")), parts[4] == "1"))
    return rows


def parse_marks(lines):
    """The probe's "rows" answer as {name: the mark of its state}, empty for an enabled preset."""
    return {parts[0]: parts[1] for parts in (line.split("|") for line in lines) if len(parts) == 5}


def overlap(a, b):
    """Whether two (left, top, width, height) rectangles share any pixel."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def centre(rect):
    left, top, width, height = rect
    return left + width // 2, top + height // 2


class BarMenuTest(BarBesideProgram):
    """The bar beside a followed program, with the windows the context menu opens."""

    def preset(self, name):
        return json.loads(self.dir.read(os.path.join("preset", name, "config.json")).decode("utf-8-sig"))

    def preset_size(self, name):
        window = self.preset(name)["window"]
        return window["w"], window["h"]

    def start(self, preset):
        """Starts Tolvane and returns the bar once it stands beside the followed program (the shipped presets put
        it against the program's right edge) with that preset's size."""
        self.dir.start()
        size = self.preset_size(preset)
        left, _, width, _ = self.followed.rect()
        return self.wait_for(self.bar, lambda bar: bar and bar[2:] == size and bar[0] == left + width, timeout=60,
                             what=f"the bar beside {self.FOLLOWED[1]} with {preset}")

    def window_of_class(self, window_class):
        for window in self.wine.program_windows():
            if window[0] == window_class:
                return window
        return None

    def wait_window(self, window_class):
        """Waits until the window shows and has the keyboard."""
        window = self.wait_for(lambda: self.window_of_class(window_class), timeout=10, what=f"{window_class} shown")
        self.wait_for(lambda: self.wine.probe("foreground")[0], lambda seen: seen == "Tolvane.exe", timeout=10,
                      what=f"{window_class} in front")
        return window

    def wait_window_gone(self, window_class):
        """Waits until the window has closed and the followed program has the keyboard again."""
        self.wait_for(lambda: self.window_of_class(window_class), lambda window: window is None, timeout=10,
                      what=f"{window_class} closed")
        front = self.FOLLOWED[1]
        self.wait_for(lambda: self.wine.probe("foreground")[0], lambda seen: seen == front, timeout=10,
                      what=f"{front} in front again")


class SettingsWindowTest(BarMenuTest):
    def open_settings(self, picture=None):
        """Opens the window with "编辑配置" → "设置"; the picture, when named, shows the submenu open."""
        self.open_context_menu(self.bar())
        for _ in range(MENU.index("编辑配置") + 1):
            self.xdotool("key", "Down")
        self.xdotool("key", "Right")  # into the submenu, whose first item is selected
        self.wait_for(self.popup_menus, lambda menus: len(menus) == 2, timeout=10, what="the submenu open")
        if picture:
            self.screenshot(picture)
        self.assertEqual(EDIT_SUBMENU[0], "设置")
        self.xdotool("key", "Return")
        self.wait_closed("the menu closed", "Tolvane.exe")
        return self.wait_window(SETTINGS_CLASS)

    def controls(self):
        return parse_controls(self.wine.probe("controls", SETTINGS_CLASS))

    def bar_alpha(self):
        return int(self.wine.probe("alpha", BAR_CLASS)[0])

    def wait_alpha(self, alpha, what):
        self.wait_for(self.bar_alpha, lambda seen: seen == alpha, timeout=10, what=what)

    def wait_box(self, text, what):
        self.wait_for(lambda: self.controls()["Edit"][2], lambda seen: seen == text, timeout=10, what=what)

    def click(self, rect):
        self.xdotool("mousemove", *centre(rect), "click", 1)

    def test_the_opacity_is_previewed_on_the_bar_saved_alone_and_given_up_on_escape(self):
        self.start("notepad")
        stored = self.preset("notepad")
        self.assertEqual(self.bar_alpha(), stored["opacity"])

        window = self.open_settings(picture="edit_submenu")
        self.screenshot("settings_window")
        self.assertFalse(overlap(window[2], self.bar()), "the window hides the bar whose opacity it previews")
        controls = self.controls()
        self.assertEqual(controls["Edit"][2], str(stored["opacity"]))
        for caption in ("窗口", "透明度(0-255):", "开机自启", "保存"):
            self.assertIn(caption, controls)
        # The box comes up focused with its text selected: typing replaces it, and the bar follows each change.
        self.xdotool("type", "128")
        self.wait_alpha(128, "the typed opacity on the bar")
        self.xdotool("type", "0")  # 1280: past the range, kept as typed and not previewed until the box is left
        self.wait_box("1280", "the typed text kept while typing")
        self.assertEqual(self.bar_alpha(), 128)
        self.xdotool("key", "Tab")
        self.wait_box("255", "an opacity past the range shown as 255 once the box is left")
        self.wait_alpha(255, "the bar at 255")
        self.click(controls["Edit"][0])
        self.xdotool("key", "ctrl+a")
        self.xdotool("type", "120")
        self.wait_alpha(120, "the retyped opacity on the bar")
        # One notch of the wheel over the box adds 10.
        self.xdotool("mousemove", *centre(controls["Edit"][0]), "click", 4)
        self.wait_box("130", "the wheel's step in the box")
        self.wait_alpha(130, "the wheel's step on the bar")

        self.click(controls["保存"][0])
        self.wait_window_gone(SETTINGS_CLASS)
        saved = self.preset("notepad")
        self.assertEqual(saved["opacity"], 130)
        self.assertEqual({**saved, "opacity": stored["opacity"]}, stored, "members other than opacity changed")
        self.assertEqual(self.bar_alpha(), 130)

        # Opened again: the stored value; a change given up with Escape leaves the bar and the file as saved.
        self.open_settings()
        self.wait_box("130", "the saved opacity in the box")
        self.xdotool("type", "40")
        self.wait_alpha(40, "the preview of a change to give up")
        self.xdotool("key", "Escape")
        self.wait_window_gone(SETTINGS_CLASS)
        self.wait_alpha(130, "the saved opacity back on the bar")
        self.assertEqual(self.preset("notepad"), saved)

        # Enter saves as the button does.
        self.open_settings()
        self.xdotool("type", "200")
        self.xdotool("key", "Return")
        self.wait_window_gone(SETTINGS_CLASS)
        self.assertEqual(self.preset("notepad")["opacity"], 200)
        self.assertEqual(self.bar_alpha(), 200)

    def startup_shortcut(self):
        """The shortcut of this copy of Tolvane in the prefix's Startup folder, named after the program and the MD5
        of its directory as Windows names it; None while there is none. Wine spells the folder "StartUp"."""
        name = f"Tolvane.exe_{hashlib.md5(self.dir.windows_path().encode('gbk')).hexdigest()}.lnk"
        programs = os.path.join(self.wine.env["WINEPREFIX"], "drive_c", "users", "*", "AppData", "Roaming",
                                "Microsoft", "Windows", "Start Menu", "Programs")
        for folder in glob.glob(os.path.join(programs, "*")):
            if os.path.basename(folder).lower() == "startup" and os.path.exists(os.path.join(folder, name)):
                return os.path.join(folder, name)
        return None

    def autostart_checked(self):
        return self.controls()["开机自启"][1]

    def test_the_autostart_box_makes_and_removes_the_startup_shortcut(self):
        self.addCleanup(lambda: self.startup_shortcut() and os.remove(self.startup_shortcut()))
        self.start("notepad")
        self.open_settings()
        self.assertFalse(self.autostart_checked(), "checked without a shortcut")
        self.click(self.controls()["开机自启"][0])
        link = self.wait_for(self.startup_shortcut, timeout=10, what="the shortcut made")
        self.wait_for(self.autostart_checked, timeout=10, what="the box checked")
        target, arguments, description = self.wine.probe("lnk", link)[:3]
        self.assertEqual((target, arguments, description), (self.dir.windows_path("Tolvane.exe"), "", "Tolvane"))

        # The same copy finds its shortcut when the window opens again.
        self.xdotool("key", "Escape")
        self.wait_window_gone(SETTINGS_CLASS)
        self.open_settings()
        self.assertTrue(self.autostart_checked(), "unchecked with the shortcut there")
        self.click(self.controls()["开机自启"][0])
        self.wait_for(self.startup_shortcut, lambda found: found is None, timeout=10, what="the shortcut removed")
        self.wait_for(self.autostart_checked, lambda checked: not checked, timeout=10, what="the box unchecked")


# The preset folders of the list's tests: the shipped "default" (shown beside Minesweeper) and these, each with a
# window size of its own to show which one the bar took.
EXTRA_PRESETS = {
    "tool10": {"desc": "第十个工具", "size": (150, 300)},
    "tool2": {"desc": None, "size": (130, 320)},  # no desc.txt: an empty description
    "Zeta": {"desc": "Zeta：字母在后", "size": (140, 340)},
}
# As Explorer sorts them: letters without regard to case, runs of digits by their value.
LISTED = ["default", "tool2", "tool10", "Zeta"]


class PresetListTest(BarMenuTest):
    # Minesweeper has no preset of its own: a preset chosen in the list stays while it is in front.
    FOLLOWED = ("winemine", "winemine.exe")
    FOLLOWED_PLACE = (300, 100)  # its own size

    def setUp(self):
        super().setUp()
        for name in os.listdir(self.dir.file("preset")):
            if name != "default":
                shutil.rmtree(self.dir.file(os.path.join("preset", name)))
        default = self.preset("default")
        for name, extra in EXTRA_PRESETS.items():
            os.makedirs(self.dir.file(os.path.join("preset", name)))
            document = dict(default, window=dict(default["window"], w=extra["size"][0], h=extra["size"][1]))
            self.dir.write(os.path.join("preset", name, "config.json"),
                           json.dumps(document, ensure_ascii=False).encode("utf-8"))
            if extra["desc"] is not None:
                self.dir.write(os.path.join("preset", name, "desc.txt"), extra["desc"].encode("utf-8"))
        self.dir.write(os.path.join("preset", "readme.txt"), b"a file, not a preset")

    def open_list(self):
        self.open_context_menu(self.bar())
        self.choose((MENU, "切换配置"), front="Tolvane.exe")
        return self.wait_window(PRESET_LIST_CLASS)

    def rows(self):
        return parse_rows(self.wine.probe("rows", PRESET_LIST_CLASS))

    def description(self, name):
        if name in EXTRA_PRESETS:
            return EXTRA_PRESETS[name]["desc"] or ""
        return self.dir.read(os.path.join("preset", name, "desc.txt")).decode("utf-8-sig")

    def assert_shown(self, window, active):
        """The list's rows in order with their descriptions, the active preset's row selected and named below."""
        rows = self.wait_for(self.rows, lambda rows: len(rows) == len(LISTED), timeout=10, what="the list filled")
        self.assertEqual([name for name, _, _, _ in rows], LISTED)
        for name, description, _, selected in rows:
            # A row shows the description on one line.
            lines = [line.strip() for line in self.description(name).splitlines()]
            self.assertEqual(description, " ".join(line for line in lines if line), name)
            self.assertEqual(selected, name == active, name)
        self.assertEqual(window[1], "预设列表")
        self.assertIn(f"当前激活: {active}", window[3])
        return rows

    def test_the_list_shows_every_preset_in_order_and_escape_closes_it_without_change(self):
        bar = self.start("default")
        window = self.open_list()
        self.screenshot("preset_list")
        self.assert_shown(window, "default")
        self.xdotool("key", "Escape")
        self.wait_window_gone(PRESET_LIST_CLASS)
        self.assertEqual(self.bar(), bar)

    def test_a_preset_switched_off_in_the_row_menu_is_marked_at_once(self):
        self.start("default")
        rows = self.assert_shown(self.open_list(), "default")
        self.assertEqual(parse_marks(self.wine.probe("rows", PRESET_LIST_CLASS)), {name: "" for name in LISTED})
        place = next(rect for name, _, rect, _ in rows if name == "tool10")
        self.xdotool("mousemove", *centre(place), "click", 3)
        self.wait_for(self.popup_menus, timeout=10, what="the row menu")
        self.xdotool("key", "Down")  # "启用", checked
        self.xdotool("key", "Return")
        marks = self.wait_for(lambda: parse_marks(self.wine.probe("rows", PRESET_LIST_CLASS)),
                              lambda marks: marks.get("tool10") == "已禁用", timeout=10, what="tool10 marked")
        self.assertEqual(marks, dict({name: "" for name in LISTED}, tool10="已禁用"))
        self.screenshot("preset_list_disabled_row")
        self.assertIs(self.preset("tool10")["enable"], False)
        self.xdotool("key", "Escape")
        self.wait_window_gone(PRESET_LIST_CLASS)

    def test_a_double_click_or_enter_on_a_row_shows_that_preset(self):
        self.start("default")
        rows = self.assert_shown(self.open_list(), "default")
        place = next(rect for name, _, rect, _ in rows if name == "tool10")
        self.xdotool("mousemove", *centre(place), "click", "--repeat", 2, "--delay", 80, 1)
        self.wait_window_gone(PRESET_LIST_CLASS)
        self.wait_for(self.bar, lambda rect: rect and rect[2:] == self.preset_size("tool10"), timeout=10,
                      what="the bar at tool10's size")

        # The list now names tool10 as active; Enter on another row shows that one.
        self.assert_shown(self.open_list(), "tool10")
        self.xdotool("key", "End")
        self.xdotool("key", "Return")
        self.wait_window_gone(PRESET_LIST_CLASS)
        self.wait_for(self.bar, lambda rect: rect and rect[2:] == self.preset_size("Zeta"), timeout=10,
                      what="the bar at Zeta's size")
