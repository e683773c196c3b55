"""更换字体 as a person uses it: the real font dialog of the real Tolvane.exe under Wine, opened
from the bar's context menu beside notepad, confirmed or cancelled with the keyboard."""
import json

from harness import CONTEXT_MENU, EDIT_SUBMENU, BarBesideProgram

FONT_SUBMENU = ["菜单字体", "项目字体"]
DIALOG_CLASS = "#32770"


class FontTest(BarBesideProgram):
    """Tolvane with the shipped presets beside notepad, whose preset gives both fonts."""

    def preset_bytes(self):
        return self.dir.read("preset/notepad/config.json")

    def preset(self):
        return json.loads(self.preset_bytes().decode("utf-8"))

    def dialogs(self):
        return [rect for window_class, _, rect, _ in self.wine.program_windows() if window_class == DIALOG_CLASS]

    def open_font_dialog(self, part):
        """Starts Tolvane, chooses the part's font from the context menu, and waits for the dialog in front."""
        self.dir.start()
        bar = self.wait_for(self.bar, lambda rect: rect and rect[:2] != (0, 0), timeout=60,
                            what="the bar beside notepad")
        self.wait_for(self.preset, lambda document: "menusFont" in document, timeout=10, what="the preset")
        self.open_context_menu(bar)
        self.choose((CONTEXT_MENU, "编辑配置"), (EDIT_SUBMENU, "更换字体"), (FONT_SUBMENU, part),
                    front="Tolvane.exe")
        return self.wait_for(self.dialogs, timeout=10, what="the font dialog")

    def close_dialog(self, key):
        self.xdotool("key", key)
        self.wait_for(self.dialogs, lambda dialogs: not dialogs, timeout=10, what=f"the font dialog closed by {key}")
        self.wait_for(lambda: self.wine.probe("foreground")[0], lambda seen: seen == "notepad.exe", timeout=10,
                      what="notepad in front again")

    def confirm_unchanged(self, part, key, other):
        """The dialog confirmed as it opens writes the bar's own font under the part's key, and that key alone."""
        before = self.preset()
        self.open_font_dialog(part)
        self.screenshot("font_dialog_" + key)
        self.close_dialog("Return")
        after = self.wait_for(self.preset, lambda document: document != before, timeout=10, what=f"{key} written")
        # The dialog opened on the bar's font: its size, styles and colour come back as they were; the face is the
        # one the bar shows, which for a face not installed is the system's stand-in.
        chosen = dict(after[key])
        self.assertTrue(chosen.pop("font"))
        expected = dict(before[key])
        expected.pop("font")
        self.assertEqual(chosen, expected)
        self.assertEqual(after[other], before[other])

    def test_menu_font_confirmed_unchanged_keeps_the_headers_font(self):
        self.confirm_unchanged("菜单字体", "menusFont", "itemsFont")

    def test_item_font_confirmed_unchanged_keeps_the_items_font(self):
        self.confirm_unchanged("项目字体", "itemsFont", "menusFont")

    def test_a_cancelled_dialog_leaves_the_preset_as_it_was(self):
        before = self.wait_for(self.preset_bytes, timeout=10, what="the preset")
        self.open_font_dialog("菜单字体")
        self.close_dialog("Escape")
        self.assertEqual(self.preset_bytes(), before)
