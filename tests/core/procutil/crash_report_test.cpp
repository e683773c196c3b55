#include "core/procutil/crash_report.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane::procutil {
namespace {

TEST(ExceptionName, NamesTheCodesACrashShows) {
    const struct {
        std::uint32_t code;
        std::string_view name;
    } cases[] = {
        {0xC0000005, "access violation"},
        {0xC00000FD, "stack overflow"},
        {0xC0000094, "integer division by zero"},
        {0x80000003, "breakpoint"},
        {0x20474343, "uncaught GCC C++ exception"},
        {kTerminateExceptionCode, "std::terminate"},
        {kAbortExceptionCode, "abort()"},
        {0xC0000006, "in-page error"},
        {0x12345678, ""},
        {0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(exceptionName(c.code), c.name) << std::hex << c.code;
}

TEST(MemoryAccessOf, ReadsTheKindAndAddressOfAccessViolationsOnly) {
    const struct {
        std::uint32_t code;
        std::vector<std::uint64_t> parameters;
        std::optional<AccessKind> kind;
        std::uint64_t address;
    } cases[] = {
        {0xC0000005, {0, 0x10}, AccessKind::Read, 0x10},
        {0xC0000005, {1, 0}, AccessKind::Write, 0},
        {0xC0000005, {8, 0x7ff612340000}, AccessKind::Execute, 0x7ff612340000},
        {0xC0000005, {3, 0x20}, AccessKind::Other, 0x20},
        {0xC0000006, {0, 0x30, 0xC000009C}, AccessKind::Read, 0x30},  // in-page error: a third value, the cause
        {0xC0000005, {1}, std::nullopt, 0},                           // too few to tell
        {0xC0000094, {1, 0x10}, std::nullopt, 0},                     // not a memory access
    };
    for (const auto& c : cases) {
        const auto access = memoryAccessOf(c.code, c.parameters);
        ASSERT_EQ(access.has_value(), c.kind.has_value()) << std::hex << c.code;
        if (!access) continue;
        EXPECT_EQ(access->kind, *c.kind);
        EXPECT_EQ(access->kindValue, c.parameters[0]);
        EXPECT_EQ(access->address, c.address);
    }
}

TEST(CrashReportFileName, IsTheLocalTimeWithACounterForLaterAttempts) {
    const struct {
        CrashTime time;
        int attempt;
        std::u16string_view name;
    } cases[] = {
        {{2026, 1, 2, 3, 4, 5}, 0, u"crash-20260102-030405.txt"},
        {{2026, 12, 31, 23, 59, 59}, 0, u"crash-20261231-235959.txt"},
        {{2026, 1, 2, 3, 4, 5}, 1, u"crash-20260102-030405-2.txt"},
        {{2026, 1, 2, 3, 4, 5}, 9, u"crash-20260102-030405-10.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(crashReportFileName(c.time, c.attempt), c.name);
}

class CrashReportText : public testing::Test {
protected:
    const LoadedModule program{u"C:\\Tools\\Tolvane\\Tolvane.exe", 0x140000000};
    const LoadedModule kernel{u"C:\\windows\\system32\\KERNEL32.dll", 0x7ffb12340000};
    CrashFacts facts{
        .program = u"Tolvane",
        .version = "1.0.0",
        .architecture = "x86_64",
        .pointerBytes = 8,
        .programPath = u"C:\\Tools\\Tolvane\\Tolvane.exe",
        .time = {2026, 3, 7, 9, 5, 1},
        .code = 0xC0000005,
        .address = 0x1400012a4,
        .module = program,
        .access = MemoryAccess{AccessKind::Write, 1, 0},
        .cxxExceptionType = {},
        .frames = {},
    };
};

TEST_F(CrashReportText, NamesTheFaultItsModuleAndEachFrameAsModulePlusOffset) {
    facts.frames = {{0, 0x1400012a4, program},
                    {1, 0x140001305, program},
                    {2, 0x7ffb12357034, kernel},
                    {3, 0xdeadbeef, std::nullopt},
                    {4, 0x140001000, program}};
    EXPECT_EQ(crashReportText(facts),
              "\xEF\xBB\xBF"
              "Tolvane 1.0.0 (x86_64) crash report\r\n"
              "Time: 2026-03-07 09:05:01\r\n"
              "Program: C:\\Tools\\Tolvane\\Tolvane.exe\r\n"
              "Exception: c0000005 (access violation)\r\n"
              "Access: write at 0x0000000000000000\r\n"
              "Address: 0x00000001400012a4  Tolvane.exe+0x12a4\r\n"
              "Module: Tolvane.exe at 0x0000000140000000\r\n"
              "\r\n"
              "Stack:\r\n"
              "#0   0x00000001400012a4  Tolvane.exe+0x12a4\r\n"
              "#1   0x0000000140001305  Tolvane.exe+0x1305\r\n"
              "#2   0x00007ffb12357034  KERNEL32.dll+0x17034\r\n"
              "#3   0x00000000deadbeef\r\n"
              "#4   0x0000000140001000  Tolvane.exe+0x1000\r\n"
              "\r\n"
              "Modules:\r\n"
              "0x0000000140000000  C:\\Tools\\Tolvane\\Tolvane.exe\r\n"
              "0x00007ffb12340000  C:\\windows\\system32\\KERNEL32.dll\r\n");
}

TEST_F(CrashReportText, ThirtyTwoBitAddressesTerminateAndAFaultOutsideEveryModule) {
    facts.architecture = "i686";
    facts.pointerBytes = 4;
    facts.code = kTerminateExceptionCode;
    facts.address = 0x7654321;
    facts.module.reset();
    facts.access.reset();
    facts.cxxExceptionType = u"std::runtime_error";
    facts.programPath = u"D:\\工具\\Tolvane.exe";  // UTF-8 in the file
    const LoadedModule program32{u"D:\\工具\\Tolvane.exe", 0x400000};
    std::size_t index = 0;
    for (std::uint64_t address : {0x401000u, 0x402000u, 0x401000u})
        facts.frames.push_back({index++, address, program32});
    const std::string text = crashReportText(facts);
    EXPECT_EQ(text,
              "\xEF\xBB\xBF"
              "Tolvane 1.0.0 (i686) crash report\r\n"
              "Time: 2026-03-07 09:05:01\r\n"
              "Program: D:\\\xE5\xB7\xA5\xE5\x85\xB7\\Tolvane.exe\r\n"
              "Exception: e0544c01 (std::terminate)\r\n"
              "C++ exception: std::runtime_error\r\n"
              "Address: 0x07654321  (in no module)\r\n"
              "\r\n"
              "Stack:\r\n"
              "#0   0x00401000  Tolvane.exe+0x1000\r\n"
              "#1   0x00402000  Tolvane.exe+0x2000\r\n"
              "#2   0x00401000  Tolvane.exe+0x1000\r\n"
              "\r\n"
              "Modules:\r\n"
              "0x00400000  D:\\\xE5\xB7\xA5\xE5\x85\xB7\\Tolvane.exe\r\n");
}

TEST_F(CrashReportText, AccessOfAnUnknownKindAndAnUnknownCodeAndNoStack) {
    facts.code = 0xC0000006;
    facts.access = MemoryAccess{AccessKind::Other, 3, 0x1000};
    const std::string withAccess = crashReportText(facts);
    EXPECT_NE(withAccess.find("Exception: c0000006 (in-page error)\r\n"), std::string::npos);
    EXPECT_NE(withAccess.find("Access: access 3 at 0x0000000000001000\r\n"), std::string::npos);
    EXPECT_NE(withAccess.find("Stack:\r\n(none)\r\n"), std::string::npos);
    // the faulting module is listed even when no frame was found
    EXPECT_NE(withAccess.find("Modules:\r\n0x0000000140000000  C:\\Tools\\Tolvane\\Tolvane.exe\r\n"),
              std::string::npos);

    facts.code = 0x12345678;
    facts.access.reset();
    facts.module.reset();
    const std::string bare = crashReportText(facts);
    EXPECT_NE(bare.find("Exception: 12345678\r\n"), std::string::npos);
    EXPECT_EQ(bare.find("Access:"), std::string::npos);
    EXPECT_NE(bare.find("Modules:\r\n(none)\r\n"), std::string::npos);
}

TEST_F(CrashReportText, ARecursionIsWrittenOnceAndFramesLeftOutAreCounted) {
    const LoadedModule& p = program;
    facts.frames = {{0, 0x140001100, p},  {1, 0x140001200, p},  {2, 0x140001200, p},   {3, 0x140001200, p},
                    {4, 0x140001200, p},  {5, 0x140001300, p},  {6, 0x140001300, p},   {47, 0x140001200, p},
                    {48, 0x140001200, p}, {49, 0x140001200, p}, {1200, 0x140001400, p}};
    const std::string text = crashReportText(facts);
    const std::string stack = text.substr(text.find("Stack:"), text.find("\r\n\r\nModules:") - text.find("Stack:"));
    EXPECT_EQ(stack,
              "Stack:\r\n"
              "#0   0x0000000140001100  Tolvane.exe+0x1100\r\n"
              "#1   0x0000000140001200  Tolvane.exe+0x1200\r\n"
              "    ... #2 to #4 as #1\r\n"
              "#5   0x0000000140001300  Tolvane.exe+0x1300\r\n"  // two alike are both written
              "#6   0x0000000140001300  Tolvane.exe+0x1300\r\n"
              "    ... #7 to #46 left out\r\n"
              "#47  0x0000000140001200  Tolvane.exe+0x1200\r\n"  // a run is not joined across a gap
              "    ... #48 to #49 as #47\r\n"
              "    ... #50 to #1199 left out\r\n"
              "#1200  0x0000000140001400  Tolvane.exe+0x1400");
}

TEST(StackSample, KeepsTheInnermostAndOutermostFramesWithTheirIndices) {
    const struct {
        std::size_t depth;
        std::vector<std::size_t> kept;
    } cases[] = {
        {0, {}},
        {3, {0, 1, 2}},
        {4, {0, 1, 2, 3}},
        {6, {0, 1, 2, 3, 4, 5}},
        {7, {0, 1, 2, 3, 4, 5, 6}},
        {8, {0, 1, 2, 3, 5, 6, 7}},
        {100, {0, 1, 2, 3, 97, 98, 99}},
    };
    for (const auto& c : cases) {
        StackSample sample(4, 3);
        for (std::size_t i = 0; i < c.depth; ++i) sample.add(0x1000 + i);
        std::vector<std::size_t> kept;
        for (const CrashFrame& frame : sample.frames()) {
            EXPECT_EQ(frame.address, 0x1000 + frame.index) << "depth " << c.depth;
            EXPECT_FALSE(frame.module);
            kept.push_back(frame.index);
        }
        EXPECT_EQ(kept, c.kept) << "depth " << c.depth;
    }
}

}  // namespace
}  // namespace tolvane::procutil
