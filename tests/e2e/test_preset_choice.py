"""A preset chosen by hand in the preset list, run by the real Tolvane.exe under Wine beside notepad, whose own
preset config.ini maps to it: the choice stays on the bar while notepad stays in front, instead of the bar going
back to notepad's preset at the next tick."""
import time

import test_windows
from harness import CONTEXT_MENU, poll

PRESET_LIST_CLASS = test_windows.PRESET_LIST_CLASS
# How long the chosen preset must stay while nothing else comes to the front.
HOLD_SECONDS = 5.0


class PresetChosenByHand(test_windows.BarMenuTest):
    def rows(self):
        """The list's rows as (name, selected): the first and the last of each row's fields."""
        fields = [line.split("|") for line in self.wine.probe("rows", PRESET_LIST_CLASS)]
        return [(row[0], row[-1] == "1") for row in fields if len(row) >= 4]

    def holds(self, read, accept, seconds, what):
        """Reads until the time has passed and fails at the first value accept refuses: a condition that must
        stay true over a span of time, checked all along it."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = read()
            if not accept(value):
                self.fail(f"{what}: no longer so after {seconds - (deadline - time.monotonic()):.1f} s; seen {value!r}")
            time.sleep(0.1)

    def test_default_chosen_in_the_list_with_notepad_in_front_stays(self):
        self.assertNotEqual(self.preset_size("default"), self.preset_size("notepad"))
        self.start("notepad")
        self.open_context_menu(self.bar())
        self.choose((CONTEXT_MENU, "切换配置"), front="Tolvane.exe")
        self.wait_window(PRESET_LIST_CLASS)
        rows = self.wait_for(self.rows, lambda rows: rows[:1] == [("default", False)], timeout=10,
                             what="default listed first")
        self.screenshot("preset_choice_list")
        self.assertIn(("notepad", True), rows)  # notepad's own preset is the one shown
        self.xdotool("key", "Home")  # the first row, default
        self.xdotool("key", "Return")
        self.wait_window_gone(PRESET_LIST_CLASS)

        default = self.preset_size("default")
        self.wait_for(self.bar, lambda bar: bar and bar[2:] == default, timeout=10, what="the bar showing default")
        self.holds(self.bar, lambda bar: bar and bar[2:] == default, HOLD_SECONDS,
                   "default on the bar while notepad stays in front")
        held, front = poll(lambda: self.wine.probe("foreground")[0], lambda seen: seen == "notepad.exe", timeout=1)
        self.assertTrue(held, f"notepad in front all along, not {front}")
        self.screenshot("preset_choice_held")
