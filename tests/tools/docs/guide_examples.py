#!/usr/bin/env python3
"""Runs every example of the preset authors' guide through the preset tool, so the guide
cannot drift from what the tool and the bar do.

The guide marks its examples with fenced blocks:

  ```json                      a document: it must parse (tolvane-preset parse)
  ```json file=PATH            a file written into the example folder at PATH, not parsed
  ```ini file=config.ini       likewise, written in code page 936 with CR LF as the bar writes it
  ```ini append=config.ini     lines added at the end of that file
  ... encoding=NAME            (with file=) written in that encoding instead (Python's codec
                               names: utf-16 writes Notepad's "Unicode" with its mark, gbk its
                               "ANSI" on a Chinese system, utf-8-sig UTF-8 with a mark)
  ... when=start               (with file=) written before any example runs, as files the
                               program folder has from the bar's first start
  ```preset-example            commands and what they print:
      $ tolvane-preset ARGS    a command (quoted as in a shell; run without one)
      lines                    what it prints: standard output, then standard error
      ...                      stands for any number of lines
      (exit status N)          the exit status, when it is not 0

Blocks run in the order of the guide, in one example folder laid out as the program's
folder: the shipped presets under preset/, and the files the blocks write.

    guide_examples.py --tool build/native/bin/tolvane-preset [--guide docs/presets.md] [--presets presets]

With --update the guide's shown outputs and exit statuses are rewritten with what the
tool prints now (outputs shown with "..." are left alone); read the difference before
keeping it.
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
FENCE = re.compile(r"^```(\S*)(.*)$")
EXIT_STATUS = re.compile(r"^\(exit status (\d+)\)$")
ANY_LINES = "..."


class Block:
    def __init__(self, line, language, options, lines):
        self.line = line  # 1-based line of the opening fence
        self.language = language
        self.options = options
        self.lines = lines


def read_blocks(guide_text):
    blocks, current = [], None
    for number, line in enumerate(guide_text.split("\n"), start=1):
        match = FENCE.match(line)
        if current is None:
            if match:
                options = dict(word.split("=", 1) for word in match.group(2).split() if "=" in word)
                current = Block(number, match.group(1), options, [])
        elif line.startswith("```"):
            blocks.append(current)
            current = None
        else:
            current.lines.append(line)
    if current is not None:
        raise SystemExit(f"guide line {current.line}: the block is not closed")
    return blocks


def trimmed(lines):
    lines = [line.rstrip() for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def lines_match(expected, actual):
    """Expected lines against actual ones; "..." takes any number of lines."""
    if not expected:
        return not actual
    if expected[0] == ANY_LINES:
        return any(lines_match(expected[1:], actual[k:]) for k in range(len(actual) + 1))
    return bool(actual) and expected[0] == actual[0] and lines_match(expected[1:], actual[1:])


class Examples:
    def __init__(self, tool, folder):
        self.tool = tool
        self.folder = folder
        self.failures = []
        self.commands = 0
        self.updates = []  # (first line index, end line index, new lines) of shown outputs that differ

    def fail(self, block, message):
        self.failures.append(f"guide line {block.line}: {message}")

    def run_tool(self, args):
        result = subprocess.run([self.tool, *args], cwd=self.folder, capture_output=True)
        out = result.stdout.decode("utf-8", "replace").replace("\r\n", "\n").split("\n")
        err = result.stderr.decode("utf-8", "replace").replace("\r\n", "\n").split("\n")
        return result.returncode, trimmed(trimmed(out) + trimmed(err))

    def write_file(self, block, name, mode):
        path = os.path.join(self.folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = "\n".join(block.lines) + "\n"
        if block.language == "ini":
            data = text.replace("\n", "\r\n").encode(block.options.get("encoding", "gbk"))
        else:
            data = text.encode(block.options.get("encoding", "utf-8"))
        with open(path, mode) as f:
            f.write(data)

    def parse_document(self, block):
        fd, path = tempfile.mkstemp(suffix=".json", dir=self.folder)
        with os.fdopen(fd, "wb") as f:
            f.write(("\n".join(block.lines) + "\n").encode("utf-8"))
        status, output = self.run_tool(["parse", path])
        os.remove(path)
        if status != 0:
            self.fail(block, "the document does not parse:\n    " + "\n    ".join(output))

    def run_example(self, block):
        steps, current = [], None
        for offset, line in enumerate(block.lines):
            if line.startswith("$ "):
                current = (line[2:], [], block.line + offset + 1)  # the index of the first output line
                steps.append(current)
            elif current is None:
                if line.strip():
                    self.fail(block, f"text before the first command: {line!r}")
                    return
            else:
                current[1].append(line)
        if not steps:
            self.fail(block, "an example without a command")
        for command, shown_lines, first in steps:
            shown = trimmed(shown_lines)
            status = 0
            if shown and EXIT_STATUS.match(shown[-1]):
                status = int(EXIT_STATUS.match(shown[-1]).group(1))
                shown = trimmed(shown[:-1])
            words = shlex.split(command)
            if not words or words[0] != "tolvane-preset":
                self.fail(block, f"not a command of the preset tool: {command}")
                continue
            self.commands += 1
            actual_status, actual = self.run_tool(words[1:])
            if actual_status != status or not lines_match(shown, actual):
                if ANY_LINES not in shown:
                    new = actual + ([f"(exit status {actual_status})"] if actual_status else [])
                    self.updates.append((first, first + len(shown_lines), new))
                self.fail(block, f"$ {command}\n  shown (exit status {status}):\n    " + "\n    ".join(shown) +
                          f"\n  printed (exit status {actual_status}):\n    " + "\n    ".join(actual))

    def run(self, blocks):
        for block in blocks:
            if "file" in block.options and block.options.get("when") == "start":
                self.write_file(block, block.options["file"], "wb")
        for block in blocks:
            if "file" in block.options:
                if block.options.get("when") != "start":
                    self.write_file(block, block.options["file"], "wb")
            elif "append" in block.options:
                self.write_file(block, block.options["append"], "ab")
            elif block.language == "json":
                self.parse_document(block)
            elif block.language == "preset-example":
                self.run_example(block)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True, help="the native tolvane-preset")
    parser.add_argument("--guide", default=os.path.join(SOURCE_DIR, "docs", "presets.md"))
    parser.add_argument("--presets", default=os.path.join(SOURCE_DIR, "presets"), help="the shipped presets")
    parser.add_argument("--keep", action="store_true", help="leave the example folder in place and name it")
    parser.add_argument("--update", action="store_true", help="write what the tool prints now into the guide")
    args = parser.parse_args()

    with open(args.guide, encoding="utf-8") as f:
        guide_text = f.read()
    blocks = read_blocks(guide_text)
    folder = tempfile.mkdtemp(prefix="tolvane-guide-")
    try:
        shutil.copytree(args.presets, os.path.join(folder, "preset"))
        examples = Examples(os.path.abspath(args.tool), folder)
        examples.run(blocks)
    finally:
        if args.keep:
            print(f"example folder: {folder}")
        else:
            shutil.rmtree(folder, ignore_errors=True)
    if examples.commands == 0:
        examples.failures.append("no ```preset-example block with a command: the guide's examples were not found")
    if args.update and examples.updates:
        lines = guide_text.split("\n")
        for first, end, new in sorted(examples.updates, reverse=True):
            # Blank lines that close a step's output stay between it and the next command.
            while end > first and not lines[end - 1].strip():
                end -= 1
            lines[first:end] = new
        with open(args.guide, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        print(f"updated {len(examples.updates)} outputs in {args.guide}")
        return 0
    for failure in examples.failures:
        print(failure, file=sys.stderr)
    return 1 if examples.failures else 0


if __name__ == "__main__":
    sys.exit(main())
