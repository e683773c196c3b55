#!/usr/bin/env python3
"""Takes the pictures of docs/images: the real Tolvane.exe under Wine in Xvfb, beside
Wine's notepad, driven with xdotool as a person would drive it.

    tools/screenshots/make_screenshots.py                      # build/win64/bin, writes docs/images
    tools/screenshots/make_screenshots.py --bin-dir build/menu-win64/bin --out /tmp/shots

Needs the win64 build's Tolvane.exe and tolvane_probe.exe (cmake --preset win64 &&
cmake --build --preset win64 --target tolvane tolvane_probe), wine64, Xvfb, xdotool and
ImageMagick (scripts/install-deps.sh installs them). The Wine prefix is one of its own
(--state), shown as a Wine virtual desktop so that windows get Wine's own frames; the
script starts that environment and stops it again when it is done.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

WINE_ENV = os.path.join(SOURCE_DIR, "scripts", "wine-env.sh")
SCREEN = (1280, 800)  # the display wine-env.sh makes
NOTEPAD_PLACE = (120, 110, 520, 380)
NOTEPAD_TEXT = "Tolvane follows the window in front."
MARGIN = 14

# The context menu from the top, separators not counted, and the "编辑配置" submenu, as the
# keyboard's Down key walks them.
CONTEXT_MENU = ["切换配置", "新建配置", "重载配置", "编辑配置", "在此窗口固定", "配置", "APP", "退出"]
EDIT_SUBMENU = ["设置", "编辑", "更换字体", "编辑模式", "撤销修改"]

SETTINGS_CLASS = "TolvaneSettingsWindow"
PRESET_LIST_CLASS = "TolvanePresetListWindow"
EDITOR_CLASS = "TolvaneItemEditorWindow"
MENU_CLASS = "#32768"


def run(*args, **kwargs):
    return subprocess.run(args, check=True, **kwargs)


class Shooter:
    def __init__(self, wine, out_dir):
        self.wine = wine
        self.out_dir = out_dir
        self.raw = os.path.join(wine.state, "screenshot.png")

    # ---------------------------------------------------------------- looking

    def xdotool(self, *args):
        run("xdotool", *map(str, args), env=self.wine.env)

    def windows(self):
        return self.wine.program_windows("Tolvane.exe")

    def window(self, window_class):
        for found in self.windows():
            if found[0] == window_class:
                return found[2]
        return None

    def wait_for(self, read, accept=bool, timeout=30.0, what="the condition"):
        from harness import poll
        held, value = poll(read, accept, timeout)
        if not held:
            raise SystemExit(f"make_screenshots: {what}: not so within {timeout} s; last seen {value!r}")
        return value

    def settle(self):
        """Lets the windows finish painting (slides, fades) before a picture is taken."""
        time.sleep(1.2)

    def column(self, x, top, height):
        """The colours of a column of screen pixels, as (r, g, b) from top to bottom."""
        self.wine.screenshot(self.raw)
        text = run("convert", self.raw, "-crop", f"1x{height}+{x}+{top}", "-depth", "8", "txt:-",
                   capture_output=True, text=True).stdout
        colours = []
        for line in text.splitlines()[1:]:
            inside = line.split("(", 1)[1].split(")", 1)[0]
            colours.append(tuple(int(float(v)) for v in inside.split(",")[:3]))
        return colours

    # ---------------------------------------------------------------- pictures

    def shoot(self, name, *rects):
        """Takes the screen and keeps the part around the rectangles (left, top, width, height)."""
        self.settle()
        self.wine.screenshot(self.raw)
        left = max(0, min(r[0] for r in rects) - MARGIN)
        top = max(0, min(r[1] for r in rects) - MARGIN)
        right = min(SCREEN[0], max(r[0] + r[2] for r in rects) + MARGIN)
        bottom = min(SCREEN[1], max(r[1] + r[3] for r in rects) + MARGIN)
        path = os.path.join(self.out_dir, name + ".png")
        # No time stamps in the file: the same picture gives the same bytes.
        run("convert", self.raw, "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage", "-strip",
            "-define", "png:exclude-chunks=date,time", path)
        print(f"wrote {os.path.relpath(path)} ({right - left}x{bottom - top})")

    # ---------------------------------------------------------------- the bar

    def inner_column(self, bar):
        """The bar's menu column by its right edge, from the menu's top to its bottom (the menu stands
        4 pixels inside the bar)."""
        left, top, width, height = bar
        return self.column(left + width - 10, top + 4, height - 8)

    def first_white_row(self, bar, start=0):
        """The first row from start down where the menu shows its white item area (below the headers)."""
        colours = self.inner_column(bar)
        for row in range(start, len(colours)):
            if colours[row] == (255, 255, 255) and all(c == (255, 255, 255) for c in colours[row:row + 6]):
                return bar[1] + 4 + row
        raise SystemExit("make_screenshots: no item area found in the bar")

    def open_context_menu(self, bar):
        left, top, width, _ = bar
        for attempt in range(2):
            self.xdotool("mousemove", left + width // 2, top + 16, "click", 3)
            from harness import poll
            opened, _ = poll(lambda: self.window(MENU_CLASS), timeout=3 if attempt == 0 else 10)
            if opened:
                return
        raise SystemExit("make_screenshots: the context menu did not open")

    def choose(self, *path):
        for level, (items, name) in enumerate(path):
            for _ in range(items.index(name) + (1 if level == 0 else 0)):
                self.xdotool("key", "Down")
            self.xdotool("key", "Right" if level < len(path) - 1 else "Return")
        self.wait_for(lambda: self.window(MENU_CLASS), lambda menu: menu is None, what="the menu closed")


def start_environment(state):
    """The Wine environment of the pictures: a virtual desktop, so windows have frames, and Wine's
    Marlett font in the prefix, so the frames' buttons show their symbols."""
    run(WINE_ENV, "start", state, stdout=subprocess.DEVNULL)
    from harness import Wine
    wine = Wine()
    reg = [wine.loader, "reg", "add"]
    run(*reg, r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/d", "Default", "/f", env=wine.env,
        stdout=subprocess.DEVNULL)
    run(*reg, r"HKCU\Software\Wine\Explorer\Desktops", "/v", "Default", "/d", f"{SCREEN[0]}x{SCREEN[1]}", "/f",
        env=wine.env, stdout=subprocess.DEVNULL)
    fonts = os.path.join(wine.env["WINEPREFIX"], "drive_c", "windows", "Fonts")
    marlett = "/usr/share/wine/fonts/marlett.ttf"
    if os.path.exists(marlett) and os.path.isdir(fonts):
        shutil.copy2(marlett, fonts)
    return wine


def take_pictures(wine, out_dir):
    from harness import Application, ProgramDir

    shooter = Shooter(wine, out_dir)
    notepad = Application(wine, "notepad", "notepad.exe")
    program = None
    try:
        answers = wine.probe_all(("plain", "notepad.exe"), ("move", "notepad.exe", *NOTEPAD_PLACE),
                                 ("front", "notepad.exe"))
        if [code for code, _ in answers] != [0, 0, 0]:
            raise SystemExit(f"make_screenshots: notepad could not be placed: {answers}")
        left, top, width, height = NOTEPAD_PLACE
        shooter.xdotool("mousemove", left + width // 2, top + height // 2, "click", 1)
        shooter.xdotool("type", "--delay", 20, NOTEPAD_TEXT)

        program = ProgramDir(wine, with_presets=True)
        cover = os.path.join(wine.bin_dir, "mini.png")
        if os.path.exists(cover):
            shutil.copy2(cover, program.path)
        program.start()
        bar = shooter.wait_for(wine.bar, lambda rect: rect and rect[:2] != (0, 0) and rect[2:] == (120, 420),
                               timeout=60, what="the bar beside notepad")
        page = notepad.rect()
        shooter.shoot("bar-beside-notepad", page, bar)

        # The last header opens its group; the pointer on the group's second item shows its tip.
        bar_left, bar_top, bar_width, bar_height = bar
        shooter.xdotool("mousemove", bar_left + bar_width // 2, bar_top + bar_height - 4 - 8, "click", 1)
        shooter.settle()
        items_top = shooter.first_white_row(bar)
        shooter.xdotool("mousemove", bar_left + 28, items_top + 32 + 16)
        tip = shooter.wait_for(lambda: [w[2] for w in shooter.windows() if w[0] not in ("TolvaneBarWindow",)],
                               timeout=10, what="the item's tip")
        shooter.shoot("group-open", bar, *tip)

        # A double click on the empty space under the items shrinks the bar to its cover.
        shooter.xdotool("mousemove", bar_left + bar_width // 2, bar_top + bar_height - 30, "click", "--repeat", 2,
                        "--delay", 80, 1)
        mini = shooter.wait_for(wine.bar, lambda rect: rect and rect[2] < 100 and rect[3] < 100, timeout=10,
                                what="the bar as its cover")
        shooter.shoot("mini-mode", page, mini)
        shooter.xdotool("mousemove", mini[0] + mini[2] // 2, mini[1] + mini[3] // 2, "click", "--repeat", 2,
                        "--delay", 80, 1)
        bar = shooter.wait_for(wine.bar, lambda rect: rect == bar, timeout=10, what="the bar back beside notepad")

        shooter.open_context_menu(bar)
        menu = shooter.window(MENU_CLASS)
        shooter.shoot("context-menu", bar, menu)
        shooter.choose((CONTEXT_MENU, "编辑配置"), (EDIT_SUBMENU, "设置"))
        settings = shooter.wait_for(lambda: shooter.window(SETTINGS_CLASS), what="the settings window")
        shooter.shoot("settings-window", settings)
        shooter.xdotool("key", "Escape")
        shooter.wait_for(lambda: shooter.window(SETTINGS_CLASS), lambda found: found is None,
                         what="the settings window closed")

        bar = shooter.wait_for(wine.bar, what="the bar")
        shooter.open_context_menu(bar)
        shooter.choose((CONTEXT_MENU, "切换配置"))
        presets = shooter.wait_for(lambda: shooter.window(PRESET_LIST_CLASS), what="the preset list")
        shooter.shoot("preset-list", presets)
        shooter.xdotool("key", "Escape")
        shooter.wait_for(lambda: shooter.window(PRESET_LIST_CLASS), lambda found: found is None,
                         what="the preset list closed")

        # Edit mode: the bar's frame turns orange and a click on the open group's first item
        # opens its editor instead of running it.
        bar = shooter.wait_for(wine.bar, what="the bar")
        shooter.open_context_menu(bar)
        shooter.choose((CONTEXT_MENU, "编辑配置"), (EDIT_SUBMENU, "编辑模式"))
        shooter.xdotool("mousemove", bar_left + 28, items_top + 16, "click", 1)
        editor = shooter.wait_for(lambda: shooter.window(EDITOR_CLASS), what="the item editor")
        shooter.settle()
        shooter.shoot("edit-mode", bar, editor)
        shooter.xdotool("key", "Escape")
    finally:
        if program is not None:
            program.cleanup()
        notepad.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(SOURCE_DIR, "build", "win64", "bin"),
                        help="where Tolvane.exe and tolvane_probe.exe are")
    parser.add_argument("--state", help="the Wine environment's state folder (default: BIN_DIR/../wine-screenshots)")
    parser.add_argument("--out", default=os.path.join(SOURCE_DIR, "docs", "images"), help="where the PNGs go")
    args = parser.parse_args()

    bin_dir = os.path.abspath(args.bin_dir)
    for exe in ("Tolvane.exe", "tolvane_probe.exe"):
        if not os.path.exists(os.path.join(bin_dir, exe)):
            raise SystemExit(f"make_screenshots: no {exe} in {bin_dir}; build the win64 preset's tolvane and "
                             "tolvane_probe first")
    state = os.path.abspath(args.state or os.path.join(bin_dir, "..", "wine-screenshots"))
    os.makedirs(args.out, exist_ok=True)
    os.environ["TOLVANE_WINE_STATE"] = state
    os.environ["TOLVANE_BIN_DIR"] = bin_dir
    wine = start_environment(state)
    try:
        take_pictures(wine, os.path.abspath(args.out))
    finally:
        run(WINE_ENV, "stop", state)


if __name__ == "__main__":
    main()
