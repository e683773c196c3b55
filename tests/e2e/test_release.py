"""The win64 release zip as a user meets it: what it holds, the programs' version resources and split debug
information, and the bar started from a fresh unpacked copy under Wine and ended with "Tolvane.exe exit".

TOLVANE_RELEASE_ZIP names the zip (scripts/make-release.sh makes it); its debug zip lies beside it.
"""
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile

from harness import SOURCE_DIR, Application, E2ETest, processes_where

TOP = "Tolvane/"
PROGRAMS = ("Tolvane.exe", "Pidlens.exe", "tolvane-preset.exe")
# Beside the programs: the click sounds and the cover config.ini names relative to the program, and the texts.
BESIDE = ("menuClick.mp3", "itemClick.mp3", "mini.png", "README.txt", "LICENSE.txt")
TOOLS = "x86_64-w64-mingw32-"


def release_zip():
    path = os.environ.get("TOLVANE_RELEASE_ZIP")
    if not path:
        raise unittest.SkipTest("TOLVANE_RELEASE_ZIP names the release zip (made by scripts/make-release.sh)")
    if not os.path.isfile(path):
        raise AssertionError(f"no release zip at {path}: make it with scripts/make-release.sh")
    return path


def version_of(zip_path):
    """The version in the zip's name, Tolvane-VERSION-win64.zip."""
    match = re.fullmatch(r"Tolvane-(\d+)\.(\d+)\.(\d+)-win64\.zip", os.path.basename(zip_path))
    if not match:
        raise AssertionError(f"{zip_path} is not named Tolvane-VERSION-win64.zip")
    return tuple(int(part) for part in match.groups())


def source_presets():
    """The presets folder of the sources as {path under preset/: bytes}."""
    root = os.path.join(SOURCE_DIR, "presets")
    files = {}
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders if not s.startswith(".")]
        for name in names:
            if not name.startswith("."):
                full = os.path.join(folder, name)
                with open(full, "rb") as f:
                    files[os.path.relpath(full, root).replace(os.sep, "/")] = f.read()
    return files


class ReleaseZipContentTest(unittest.TestCase):
    """The zip's files, read without unpacking."""

    @classmethod
    def setUpClass(cls):
        cls.zip_path = release_zip()
        cls.version = version_of(cls.zip_path)
        cls.archive = zipfile.ZipFile(cls.zip_path)
        cls.debug_archive = zipfile.ZipFile(cls.zip_path[:-len(".zip")] + "-debug.zip")
        cls.scratch = tempfile.mkdtemp(prefix="tolvane-release-")

    @classmethod
    def tearDownClass(cls):
        cls.archive.close()
        cls.debug_archive.close()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def extracted(self, name):
        return self.archive.extract(TOP + name, self.scratch)

    def tool(self, name, *args):
        return subprocess.run([TOOLS + name, *args], capture_output=True, text=True, check=True).stdout

    def test_everything_lies_in_one_folder_with_the_shipped_presets_as_they_are_in_the_sources(self):
        names = [info.filename for info in self.archive.infolist() if not info.is_dir()]
        self.assertEqual([name for name in names if not name.startswith(TOP)], [])
        self.assertEqual([name for name in PROGRAMS + BESIDE if TOP + name not in names], [], "missing")
        shipped = {name[len(TOP + "preset/"):]: self.archive.read(name) for name in names
                   if name.startswith(TOP + "preset/")}
        self.assertIn("default/config.json", shipped)
        expected = source_presets()
        self.assertEqual(sorted(shipped), sorted(expected))
        self.assertEqual([name for name in expected if shipped[name] != expected[name]], [], "files that differ")

    def test_the_texts_open_as_windows_text(self):
        for name in ("README.txt", "LICENSE.txt"):
            data = self.archive.read(TOP + name)
            self.assertTrue(data.startswith(b"\xef\xbb\xbf"), f"{name}: no byte-order mark")
            self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), f"{name}: a line ends without CR")
        self.assertIn("卸载", self.archive.read(TOP + "README.txt").decode("utf-8-sig"))

    def test_each_program_carries_the_version_and_no_debug_information_of_its_own(self):
        debug_crcs = {info.filename: info.CRC for info in self.debug_archive.infolist()}
        major, minor, patch = self.version
        for program in PROGRAMS:
            with self.subTest(program=program):
                path = self.extracted(program)
                resources = self.tool("windres", "-J", "coff", "-i", path, "-O", "rc")
                self.assertIn(f"FILEVERSION {major}, {minor}, {patch}, 0", resources)
                self.assertIn(f'VALUE "ProductVersion", "{major}.{minor}.{patch}"', resources)
                self.assertIn('VALUE "ProductName", "Tolvane"', resources)
                self.assertIn(f'VALUE "OriginalFilename", "{program}"', resources)

                sections = re.findall(r"^\s*\d+\s+(\S+)", self.tool("objdump", "-h", path), re.M)
                self.assertEqual([s for s in sections if s.startswith(".debug")], [], "debug sections left in")
                # The link names the debug file in the debug zip and holds its checksum (the zip's CRC-32 too).
                link_path = os.path.join(self.scratch, program + ".link")
                self.tool("objcopy", "--dump-section", f".gnu_debuglink={link_path}", path, path + ".copy")
                with open(link_path, "rb") as f:
                    link = f.read()
                debug_name = link[:link.index(b"\0")].decode()
                self.assertEqual(debug_name, os.path.splitext(program)[0] + ".debug")
                self.assertIn(TOP + debug_name, debug_crcs)
                self.assertEqual(int.from_bytes(link[-4:], "little"), debug_crcs[TOP + debug_name])


class UnpackedReleaseTest(E2ETest):
    """The zip unpacked into an empty folder and Tolvane.exe started from there, as a user double-clicks it, beside
    a program that config.ini maps to no preset of its own (Minesweeper), so the bar shows "default"."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.mines = Application(cls.wine, "winemine", "winemine.exe")
        cls.addClassCleanup(cls.mines.stop)

    def setUp(self):
        self.assertEqual(self.wine.probe_code("front", "winemine.exe"), 0, "Minesweeper did not come to the front")
        self.folder = tempfile.mkdtemp(prefix="tolvane-release-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.addCleanup(self.end_started_programs)
        with zipfile.ZipFile(release_zip()) as archive:
            archive.extractall(self.folder)
        self.program_dir = os.path.join(self.folder, TOP)
        self.exe = os.path.join(self.program_dir, "Tolvane.exe")

    def running(self):
        return processes_where(lambda argv0: argv0.startswith(self.program_dir))

    def end_started_programs(self):
        for pid in self.running():
            try:
                os.kill(pid, 9)
            except ProcessLookupError:
                pass

    def test_the_bar_shows_with_the_default_preset_and_exit_ends_it(self):
        with open(os.path.join(self.program_dir, "preset", "default", "config.json"), encoding="utf-8") as f:
            window = json.load(f)["window"]
        size = (window["w"], window["h"])
        bar_process = self.wine.start(self.exe)
        self.wait_for(self.wine.bar, lambda bar: bar is not None and bar[2:] == size, timeout=30,
                      what=f"the bar at the default preset's size {size}")
        self.assertTrue(os.path.exists(os.path.join(self.program_dir, "config.ini")), "no config.ini written")

        closer = self.wine.start(self.exe, "exit")
        self.assertEqual(closer.wait(timeout=30), 0)
        bar_process.wait(timeout=20)
        self.wait_for(self.running, lambda pids: pids == [], timeout=20, what="every Tolvane.exe ended")
        self.assertIsNone(self.wine.bar())


if __name__ == "__main__":
    unittest.main()
