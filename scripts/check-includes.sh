#!/usr/bin/env python3
# Fails when an #include points up or sideways between the core's libraries, naming the
# file and line. The core's libraries stand in layers: a library may include itself and
# the layers below it; the libraries of one layer do not include each other. Code
# outside the core may include the core up to the library it stands on, and the core
# includes nothing outside it. It also fails when core/platform names a product word.
import os
import re
import subprocess
import sys

# The core's libraries (folders under core/), lowest layer first.
LAYERS = [
    ["platform", "text"],
    ["json", "expressions", "patterns"],
    ["settings", "procutil", "menu"],
    ["presets/keys"],
    ["presets"],
    ["follow"],
    ["actions"],  # acts on the window the tracking tick follows
    ["viewer", "settings_window", "preset_list", "editing"],  # the windows win32/ may build on
    ["shell"],  # the bar's owner and start-up
]

# Folders outside the core, and the highest core library each may include.
OUTSIDE = {
    "tools": "actions",  # the preset tool checks documents; it never runs the bar
    "win32": "viewer",  # adapters; only the owner in core/shell composes them
    "apps": "shell",
}

# The platform layer speaks of the system alone: the menus' commands and states live with the
# bar's owner and edit mode, and each part names its own timers.
PLATFORM_WORDS = re.compile(r"\b(BarCommand|EditCommand|EditMenuState|ContextMenuState|TrayMenuState|enum class TimerId)\b")

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
PROJECT_FOLDERS = ("core/", "win32/", "apps/", "tools/", "tests/")

layer_of = {library: index for index, layer in enumerate(LAYERS) for library in layer}


def library_of(path):
    """The core library a path under core/ belongs to: the longest listed folder holding it."""
    parts = path.split("/")[1:-1]
    for length in range(len(parts), 0, -1):
        name = "/".join(parts[:length])
        if name in layer_of:
            return name
    return "/".join(parts[:1])


def problem(source, header):
    """Why source may not include header, or None when it may."""
    if header.startswith("core/"):
        target = library_of(header)
        if target not in layer_of:
            return f"core/{target} is not in the layer list of scripts/check-includes.sh"
        top = source.split("/")[0]
        if top == "core":
            origin = library_of(source)
            if origin not in layer_of:
                return f"core/{origin} is not in the layer list of scripts/check-includes.sh"
            if origin == target or layer_of[target] < layer_of[origin]:
                return None
            way = "sideways" if layer_of[target] == layer_of[origin] else "up"
            return f"core/{origin} includes core/{target} ({way})"
        if top in OUTSIDE and layer_of[target] > layer_of[OUTSIDE[top]]:
            return f"{top}/ stands on core/{OUTSIDE[top]} and includes core/{target} (up)"
        return None
    if source.startswith("core/") and header.startswith(PROJECT_FOLDERS):
        return f"the core includes {header.split('/')[0]}/"
    return None


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    listed = subprocess.run(
        ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard", "--", *OUTSIDE, "core"],
        check=True,
        capture_output=True,
        text=True,
    ).stdout.split("\0")
    failures = 0
    for path in sorted(set(listed)):
        if not path.endswith((".cpp", ".hpp", ".h", ".inc")) or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                word = path.startswith("core/platform/") and PLATFORM_WORDS.search(line)
                if word:
                    print(f"{path}:{number}: core/platform names a product word: {word.group(1)}")
                    failures += 1
                match = INCLUDE.match(line)
                reason = match and problem(path, match.group(1))
                if reason:
                    print(f"{path}:{number}: {reason}: {match.group(1)}")
                    failures += 1
    if failures:
        print(f"{failures} include(s) break the layering; see LAYERS in scripts/check-includes.sh", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
