"""Crash reports end to end. The crash probe (tests/win32/probe/crash_probe.cpp) crashes under Wine in a directory of
its own, and crash_reports() reads its report back with the frames named from the program's debug information, kept
in the program or split off into DEBUG_DIR/NAME.debug as the shipped build does. The real programs, crashed from
outside, leave theirs beside themselves."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from crash_reports import crash_reports
from harness import SOURCE_DIR, E2ETest, ProgramDir

PROBE = "tolvane_crash_probe.exe"
ACCESS_VIOLATION = 0xC0000005


def project_version():
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(Tolvane VERSION (\S+)", f.read()).group(1)


class CrashReports(E2ETest):
    def crash(self, how, split_debug):
        """Runs a copy of the probe that crashes as `how` says; returns what crash_reports() makes of its directory."""
        directory = tempfile.mkdtemp(prefix="tolvane-e2e-crash-")
        self.addCleanup(shutil.rmtree, directory, True)
        debug_dir = os.path.join(directory, "debug")
        os.mkdir(debug_dir)
        exe = os.path.join(directory, PROBE)
        shutil.copy(os.path.join(self.wine.bin_dir, PROBE), exe)
        if split_debug:
            objcopy = "x86_64-w64-mingw32-objcopy"
            debug_file = os.path.join(debug_dir, os.path.splitext(PROBE)[0] + ".debug")
            subprocess.run([objcopy, "--only-keep-debug", exe, debug_file], check=True)
            subprocess.run([objcopy, "--strip-all", exe], check=True)
        self.wine.run(exe, how)
        return crash_reports(directory, debug_dir)

    def test_frames_are_named_from_the_debug_information(self):
        cases = [
            ("null-write", False, "Exception: c0000005 (access violation)", ["writeThroughNull", "wWinMain"]),
            ("null-write", True, "Exception: c0000005 (access violation)", ["writeThroughNull", "wWinMain"]),
            # std::terminate runs before the stack unwinds: the throw is still on it
            ("throw", True, "C++ exception: std::runtime_error", ["onTerminate", "throwUncaught", "wWinMain"]),
        ]
        for how, split_debug, line, functions in cases:
            with self.subTest(how=how, split_debug=split_debug):
                reports = self.crash(how, split_debug)
                self.assertEqual(len(reports), 1, reports)
                report = reports[0]
                self.assertIn("\n" + line + "\n", report)
                symbols = report[report.index("\nSymbols:\n"):]
                named = re.findall(r"^#\d+\s+" + re.escape(PROBE) + r"\+0x[0-9a-f]+  (\S+)", symbols, re.M)
                found = iter(named)
                self.assertTrue(all(function in found for function in functions),
                                f"{functions} not in this order among {named}:\n{report}")

    def test_the_programs_leave_a_report_beside_themselves(self):
        version = project_version()
        for program in ("Tolvane.exe", "Pidlens.exe"):
            with self.subTest(program=program):
                d = ProgramDir(self.wine, program=program)
                self.addCleanup(d.cleanup)
                process = d.start()
                self.wait_for(lambda: self.wine.program_windows(program), what=f"{program}'s window")
                # A thread of its own started at address 0: it crashes in the program, not in the probe.
                code, _ = self.wine.run(os.path.join(self.wine.bin_dir, PROBE), "inject", d.windows_path(program))
                self.assertEqual(code, 0, f"no running {program} to crash")
                self.assertEqual(process.wait(timeout=30), ACCESS_VIOLATION & 0xFF)  # Wine's exit status: low byte

                reports = crash_reports(d.path, self.wine.bin_dir)
                self.assertEqual(len(reports), 1, reports)
                self.assertRegex(reports[0], r"^== crash-\d{8}-\d{6}\.txt ==\n")
                heading = f"{os.path.splitext(program)[0]} {version} (x86_64) crash report"
                self.assertIn(f"\n{heading}\nTime: ", reports[0])
                self.assertIn(f"\nProgram: {d.windows_path(program)}\n", reports[0])
                self.assertIn("\nAddress: 0x0000000000000000  (in no module)\n", reports[0])


if __name__ == "__main__":
    unittest.main()
