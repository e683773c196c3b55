"""Making and changing shortcuts on the bar itself, as a person does it under Wine beside notepad: edit mode
from the context menu, a new item made from a header's edit menu, keys recorded by pressing them, a new group,
undo, and a preset whose names and keys the editor does not know kept through it all."""
import json
import os
import subprocess

from harness import CONTEXT_MENU, EDIT_SUBMENU, BarBesideProgram

EDITOR_CLASS = "TolvaneItemEditorWindow"
ICON = "icons/undo.png"  # every row is as high as the icons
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
    "window": {"w": 110, "h": 360},
    "delay": 50,
    "zzz_unknown": {"kept": [1, 2, "三"]},
    "items": {
        "编辑": {"selected": True, "items": {"撤销": {"icon": ICON, "click": "key||^z", "mine": "✓"}}},
        "Grüße 🎨": {"items": {"Ünïcödé ✓": {"click": "web||https://example.org/ä"}}},
    },
}
# The group header's edit menu, from the top (separators not counted).
GROUP_EDIT_MENU = ["重命名…", "新建项目", "新建分组", "上移", "下移", "删除分组", "退出编辑模式"]
HEADER = 24
ROW = 24 + 2 * 4  # the icon and the row's padding above and below
EMPTY_SPACE = 200  # below the open group's rows, above the headers of the groups after it


def parse_controls(lines):
    """The probe's "controls" answer as a list of (class, text, (left, top, width, height)) in the window's
    order."""
    controls = []
    for line in lines:
        parts = line.split("|")
        if len(parts) == 4:
            controls.append((parts[0], parts[1], tuple(int(v) for v in parts[2].split(","))))
    return controls


def centre(rect):
    left, top, width, height = rect
    return left + width // 2, top + height // 2


class EditingTest(BarBesideProgram):
    def setUp(self):
        super().setUp()
        self.config = os.path.join("preset", "notepad", "config.json")
        self.dir.write(self.config, json.dumps(PRESET, ensure_ascii=False, indent=2).encode("utf-8"))

    def start(self):
        self.dir.start()
        left, _, width, _ = self.followed.rect()
        return self.wait_for(self.bar, lambda bar: bar and bar[2:] == (110, 360) and bar[0] == left + width,
                             timeout=60, what="the bar beside notepad")

    def document(self):
        return json.loads(self.dir.read(self.config).decode("utf-8-sig"))

    def toggle_edit_mode(self, bar, front="notepad.exe"):
        self.open_context_menu(bar, EMPTY_SPACE)
        self.choose((CONTEXT_MENU, "编辑配置"), (EDIT_SUBMENU, "编辑模式"), front=front)

    def header_edit_menu(self, bar, command, front="Tolvane.exe"):
        """A right click on the first header and a command of its edit menu (the editor it opens in front)."""
        self.open_context_menu(bar, 5 + HEADER // 2)
        self.choose((GROUP_EDIT_MENU, command), front=front)

    def editor(self):
        for window in self.wine.program_windows():
            if window[0] == EDITOR_CLASS:
                return window
        return None

    def wait_editor(self):
        window = self.wait_for(self.editor, timeout=10, what="the item editor shown")
        self.wait_for(lambda: self.wine.probe("foreground")[0], lambda seen: seen == "Tolvane.exe", timeout=10,
                      what="the item editor in front")
        return window

    def controls(self):
        return parse_controls(self.wine.probe("controls", EDITOR_CLASS))

    def control(self, text, window_class=None):
        for found_class, found_text, rect in self.controls():
            if found_text == text and (window_class is None or found_class == window_class):
                return rect
        self.fail(f"no control {text!r} in the editor: {self.controls()!r}")

    def edit_right_of(self, label):
        """The edit box on the same line as the label, right of it (the recording box shows its hint without
        holding it as text)."""
        _, _, (left, top, _, _) = next(control for control in self.controls() if control[1] == label)
        for found_class, _, rect in self.controls():
            if found_class == "Edit" and rect[1] == top and rect[0] > left:
                return rect
        self.fail(f"no edit box right of {label!r}: {self.controls()!r}")

    def click(self, rect):
        self.xdotool("mousemove", *centre(rect), "click", 1)

    def until_shown(self, act, texts, what):
        """Acts once and waits until the controls show all the texts; fails, showing the screen, when they do not."""
        act()
        self.wait_for(lambda: [text for _, text, _ in self.controls()], lambda seen: all(text in seen for text in texts),
                      timeout=10, what=what)

    def wait_editor_gone(self):
        self.wait_for(self.editor, lambda window: window is None, timeout=10, what="the item editor closed")

    def notepad_text(self):
        return "\n".join(text for window in self.wine.program_windows("notepad.exe") for text in window[3])

    def test_an_item_made_on_the_bar_records_ctrl_a_survives_a_restart_and_selects_all_in_notepad(self):
        bar = self.start()
        self.toggle_edit_mode(bar)
        self.screenshot("edit_mode")

        self.header_edit_menu(bar, "新建项目")
        self.wait_editor()
        self.assertIn("新项目", [text for _, text, _ in self.controls()])
        # The action's kind: "按键", one below "无" in the list.
        self.until_shown(lambda: (self.click(self.control("无", "ComboBox")), self.xdotool("key", "Down", "Return")),
                         ["按键", "录制按键"], "the kind 按键")
        self.until_shown(lambda: (self.click(self.edit_right_of("录制按键")), self.xdotool("key", "ctrl+a")),
                         ["Ctrl+A", "^a"], "Ctrl+A recorded as ^a")
        self.screenshot("item_editor")
        self.click(self.control("确定"))
        self.wait_editor_gone()
        items = self.document()["items"]["编辑"]["items"]
        self.assertEqual(list(items), ["撤销", "新项目"])
        self.assertEqual(items["新项目"], {"click": "key||^a"})

        self.header_edit_menu(bar, "新建分组")  # after the first group
        self.wait_editor()
        self.click(self.control("确定"))
        self.wait_editor_gone()
        document = self.document()
        self.assertEqual(list(document["items"]), ["编辑", "新分组", "Grüße 🎨"])
        # What the editor does not know is kept as it was.
        self.assertEqual(document["zzz_unknown"], PRESET["zzz_unknown"])
        self.assertEqual(document["items"]["编辑"]["items"]["撤销"], PRESET["items"]["编辑"]["items"]["撤销"])
        self.assertEqual(document["items"]["Grüße 🎨"], PRESET["items"]["Grüße 🎨"])

        # A restart ends edit mode; the new item is there and types its keys.
        self.dir.start("exit").wait(timeout=60)
        bar = self.start()
        left, top, width, height = self.followed.rect()
        self.xdotool("mousemove", left + width // 2, top + height // 2, "click", 1)  # into notepad's text
        self.wait_for(lambda: self.wine.probe("foreground")[0], lambda seen: seen == "notepad.exe", timeout=10,
                      what="notepad in front")
        self.xdotool("type", "hello there")
        self.wait_for(self.notepad_text, lambda text: "hello there" in text, timeout=10, what="the text typed")
        left, top, width, _ = bar
        self.xdotool("mousemove", left + width // 2, top + 5 + HEADER + ROW + ROW // 2, "click", 1)
        self.wait_for(lambda: self.wine.probe("selection", "notepad.exe")[0], lambda seen: seen == "0 11",
                      timeout=10, what="all of notepad's text selected by the new item")
        self.screenshot("new_item_selected_all")

    def test_a_row_pressed_and_let_go_on_another_row_moves_there(self):
        PRESET["items"]["编辑"]["items"]["重做"] = {"click": "key||^y"}
        self.addCleanup(PRESET["items"]["编辑"]["items"].pop, "重做")
        self.dir.write(self.config, json.dumps(PRESET, ensure_ascii=False, indent=2).encode("utf-8"))
        bar = self.start()
        self.toggle_edit_mode(bar)
        left, top, width, _ = bar
        first_row = top + 5 + HEADER + ROW // 2
        self.xdotool("mousemove", left + width // 2, first_row, "mousedown", 1)
        for step in range(1, 5):
            self.xdotool("mousemove", left + width // 2, first_row + step * ROW // 4)
        self.screenshot("row_dragged")
        self.xdotool("mouseup", 1)
        self.wait_for(lambda: list(self.document()["items"]["编辑"]["items"]), lambda rows: rows == ["重做", "撤销"],
                      timeout=10, what="撤销 moved under 重做")
        self.assertIsNone(self.editor())  # a drag opens no editor

        # A click on a row opens its editor, with its action as the list and the boxes show it.
        self.xdotool("mousemove", left + width // 2, first_row, "click", 1)
        self.wait_editor()
        texts = [text for _, text, _ in self.controls()]
        for shown in ("重做", "按键", "^y", "Ctrl+Y"):
            self.assertIn(shown, texts)
        self.xdotool("key", "Escape")
        self.wait_editor_gone()
        self.assertEqual(list(self.document()["items"]["编辑"]["items"]), ["重做", "撤销"])

    def test_a_cancelled_new_group_leaves_the_file_as_it_was_byte_for_byte(self):
        before = self.dir.read(self.config)
        bar = self.start()
        self.toggle_edit_mode(bar)
        self.header_edit_menu(bar, "新建分组")
        self.wait_editor()
        self.assertIn("新分组", self.document()["items"])  # saved at once, shown in the editor
        self.click(self.control("取消"))
        self.wait_editor_gone()
        self.wait_for(lambda: self.dir.read(self.config), lambda now: now == before, timeout=10,
                      what="the file as it was, byte for byte")

    def test_undo_takes_back_the_edit_and_keeps_a_later_resize_of_the_bar(self):
        bar = self.start()
        self.toggle_edit_mode(bar)
        self.header_edit_menu(bar, "下移", front="notepad.exe")
        self.wait_for(lambda: list(self.document()["items"]), lambda groups: groups == ["Grüße 🎨", "编辑"],
                      timeout=10, what="编辑 moved down")
        self.toggle_edit_mode(bar)

        # The bar's bottom border dragged down, in steps the bar follows; saved a second later.
        left, top, width, height = self.wait_for(self.bar, lambda now: now and now[3] == 360, timeout=10)
        x, y = left + width // 2, top + height - 2
        self.press(x, y)
        for step in range(1, 4):
            self.xdotool("mousemove", x, y + step * 20)
            self.wait_for(self.bar, lambda now: now and now[3] >= height + step * 20, timeout=10,
                          what=f"the bar's height after step {step}")
        self.xdotool("mouseup", 1)
        new_height = self.wait_for(self.bar, lambda now: now and now[3] >= height + 40, timeout=10)[3]
        self.wait_for(lambda: self.document()["window"]["h"], lambda saved: saved == new_height, timeout=10,
                      what="the new height saved")

        self.open_context_menu(bar, EMPTY_SPACE)
        self.choose((CONTEXT_MENU, "编辑配置"), (EDIT_SUBMENU, "撤销修改"))
        self.wait_for(lambda: list(self.document()["items"]), lambda groups: groups == ["编辑", "Grüße 🎨"],
                      timeout=10, what="the move taken back")
        document = self.document()
        self.assertEqual(document["window"]["h"], new_height, "the resize was taken back with the edit")
        self.assertEqual(document["zzz_unknown"], PRESET["zzz_unknown"])
        self.assertEqual(self.bar()[3], new_height)
        self.screenshot("undo_kept_resize")

    def test_the_item_editor_asks_before_a_typed_name_is_dropped(self):
        bar = self.start()
        self.toggle_edit_mode(bar)
        left, top, width, _ = bar
        first_row = top + 5 + HEADER + ROW // 2
        self.xdotool("mousemove", left + width // 2, first_row, "click", 1)
        self.wait_editor()
        self.until_shown(lambda: (self.click(self.control("撤销", "Edit")), self.xdotool("key", "End", "type", "2")),
                         ["撤销2"], "the name typed")
        self.screenshot("item_editor_changed")
        self.toggle_edit_mode(bar, front="Tolvane.exe")  # 编辑模式 off with the name not saved: a question
        self.wait_for(lambda: [window[0] for window in self.wine.program_windows()],
                      lambda classes: "#32770" in classes, timeout=10, what="the question 保存 / 不保存 / 取消")
        self.screenshot("unsaved_question")
        self.xdotool("key", "Escape")  # 取消: the editor stays, with the name typed
        self.wait_for(lambda: [window[0] for window in self.wine.program_windows()],
                      lambda classes: "#32770" not in classes, timeout=10, what="the question answered")
        self.assertIn("撤销2", [text for _, text, _ in self.controls()])
        self.assertEqual(list(self.document()["items"]["编辑"]["items"]), ["撤销"])
