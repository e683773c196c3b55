// The crash handler for real: the crash probe, copied into a directory of the test's own, crashes in several
// ways, and the report it leaves beside itself is read back.
#include "core/procutil/crash_report.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "temp_directory.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

constexpr char16_t kProbe[] = u"tolvane_crash_probe.exe";

std::wstring besideThisProgram(std::u16string_view name) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring directory(path);
    return directory.substr(0, directory.find_last_of(L'\\') + 1) + toWide(name);
}

// Runs `program` with `argument` to its end; its exit code, or nothing when it did not start or end.
std::optional<DWORD> runToEnd(const std::wstring& program, const std::wstring& argument) {
    std::wstring commandLine = L"\"" + program + L"\" " + argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                          nullptr, &startup, &info)) {
        return std::nullopt;
    }
    KernelHandle process(info.hProcess);
    KernelHandle thread(info.hThread);
    // A bound for a hung crash (a dialog, a deadlock), not a measure: a report takes moments.
    if (::WaitForSingleObject(process.get(), 60'000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.get(), 1);
        return std::nullopt;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process.get(), &code);
    return code;
}

std::vector<std::wstring> filesIn(const std::u16string& directory, const wchar_t* pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    FindHandle search(::FindFirstFileW((toWide(directory) + L"\\" + pattern).c_str(), &found));
    if (!search) return names;
    do names.push_back(found.cFileName);
    while (::FindNextFileW(search.get(), &found));
    return names;
}

std::string contentsOf(const std::u16string& path) {
    FileHandle file(
        ::CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    if (!file) return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

// The report's first line that begins with `start` ("" when none).
std::string lineStartingWith(const std::string& report, const std::string& start) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(start)) return line;
    }
    return "";
}

// The stack lines ("#N  0xADDRESS  module+0xOFFSET") that name the module.
int framesIn(const std::string& report, const std::string& module) {
    std::istringstream lines(report);
    int count = 0;
    bool inStack = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Stack:"))
            inStack = true;
        else if (line.starts_with("Modules:"))
            inStack = false;
        else if (inStack && line.starts_with("#") && line.find("  " + module + "+0x") != std::string::npos)
            ++count;
    }
    return count;
}

TEST(CrashReport, ACrashLeavesAReportBesideTheProgramAndEndsWithItsCode) {
    const struct {
        std::string how;
        DWORD code;
        std::string exceptionLine;
        bool faultInProbe;   // the faulting address is in the probe, not in a system DLL that raised it
        std::string detail;  // a line the report holds for this kind of crash
    } cases[] = {
        {"null-write", 0xC0000005, "Exception: c0000005 (access violation)", true,
         "Access: write at 0x" + std::string(2 * sizeof(void*), '0')},
        {"null-call", 0xC0000005, "Exception: c0000005 (access violation)", false,
         "Address: 0x" + std::string(2 * sizeof(void*), '0') + "  (in no module)"},
        {"throw", procutil::kTerminateExceptionCode, "Exception: e0544c01 (std::terminate)", false,
         "C++ exception: std::runtime_error"},
        {"abort", procutil::kAbortExceptionCode, "Exception: e0544c02 (abort())", false, ""},
        {"overflow", 0xC00000FD, "Exception: c00000fd (stack overflow)", true, ""},
    };
    const std::wregex reportName(LR"(crash-\d{8}-\d{6}\.txt)");
    const std::string probe(std::begin(kProbe), std::end(kProbe) - 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        test_support::TempDirectory directory(u"tolvane-crash-");
        const std::u16string copy = directory.file(kProbe);
        ASSERT_TRUE(::CopyFileW(besideThisProgram(kProbe).c_str(), toWide(copy).c_str(), TRUE));

        EXPECT_EQ(runToEnd(toWide(copy), std::wstring(c.how.begin(), c.how.end())), c.code);

        const std::vector<std::wstring> reports = filesIn(directory.path(), L"crash-*.txt");
        const std::string report = reports.empty() ? "" : contentsOf(directory.file(fromWide(reports[0])));
        for (const std::wstring& name : reports) directory.remove({fromWide(name)});
        directory.remove({kProbe});
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(std::regex_match(reports[0], reportName)) << std::string(reports[0].begin(), reports[0].end());

        const std::string heading = std::string("\xEF\xBB\xBF") + "CrashProbe " + TOLVANE_VERSION + " (";
        EXPECT_TRUE(report.starts_with(heading)) << report;
        EXPECT_NE(report.find("\r\n" + c.exceptionLine + "\r\n"), std::string::npos) << report;
        if (!c.detail.empty()) {
            EXPECT_NE(report.find("\r\n" + c.detail + "\r\n"), std::string::npos) << report;
        }
        if (c.faultInProbe) {
            EXPECT_NE(report.find("\r\nModule: " + probe + " at 0x"), std::string::npos) << report;
            EXPECT_NE(lineStartingWith(report, "Address: 0x").find("  " + probe + "+0x"), std::string::npos) << report;
        }
        // Beyond the fault, the walk reaches the probe's callers: its entry at least.
        EXPECT_GE(framesIn(report, probe), 2) << report;
        EXPECT_NE(report.find("\r\nModules:\r\n"), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace tolvane::win32
