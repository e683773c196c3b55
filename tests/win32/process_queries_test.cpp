#include <windows.h>
#include <gtest/gtest.h>

#include <optional>

#include "core/procutil/instances.hpp"
#include "core/procutil/path_names.hpp"
#include "waiting_child.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window_ids.hpp"
#include "win32/procutil/win32_process_queries.hpp"

namespace tolvane::win32 {
namespace {

using platform::ProcessId;

std::u16string ownExecutable() { return fromWide(test::ownExecutablePath()); }

TEST(Win32ProcessQueries, DescribesTheRunningProcess) {
    Win32ProcessQueries queries;
    ProcessId self = queries.currentProcessId();
    EXPECT_EQ(toDword(self), ::GetCurrentProcessId());

    std::u16string path = queries.processImagePath(self);
    EXPECT_EQ(procutil::fileNameOfPath(path, true), procutil::fileNameOfPath(ownExecutable(), true));
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.substr(1, 2), u":\\");                     // drive-letter form
    EXPECT_EQ(queries.processImagePath(ProcessId{0}), path);  // id 0 means the caller

    EXPECT_EQ(queries.processNameById(self), procutil::fileNameOfPath(ownExecutable(), true));
    bool listed = false;
    for (const auto& entry : queries.listProcesses()) listed = listed || entry.id == self;
    EXPECT_TRUE(listed);
}

TEST(Win32ProcessQueries, DeviceImagePathIsInDriveLetterForm) {
    std::u16string path = Win32ProcessQueries::deviceImagePath(ProcessId{::GetCurrentProcessId()}, true);
    EXPECT_EQ(procutil::fileNameOfPath(path, true), procutil::fileNameOfPath(ownExecutable(), true));
    EXPECT_EQ(Win32ProcessQueries::deviceImagePath(ProcessId{0x7FFFFFF0}, true), u"");
}

TEST(Win32ProcessQueries, SystemProcessGivesTheSystemDirectory) {
    Win32ProcessQueries queries;
    std::u16string directory = queries.processImagePath(ProcessId{4});
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), u'\\');
    EXPECT_EQ(directory, Win32ProcessQueries::systemDirectory());
}

TEST(Win32ProcessQueries, UnknownProcessGivesFailureValues) {
    Win32ProcessQueries queries;
    ProcessId none{0x7FFFFFF0};
    EXPECT_EQ(queries.processNameById(none), u"");
    EXPECT_FALSE(queries.terminateProcess(none));
}

TEST(Win32ProcessQueries, TerminatesAnotherProcessWithExitCodeZero) {
    test::WaitingChild child;
    ASSERT_NE(child.pid(), ProcessId::None);

    Win32ProcessQueries queries;
    const std::u16string ownName = queries.processNameById(queries.currentProcessId());
    std::optional<ProcessId> other;
    ASSERT_TRUE(test::waitFor([&] { return (other = procutil::findOtherInstance(queries, ownName)).has_value(); }));
    EXPECT_EQ(*other, child.pid());
    EXPECT_TRUE(queries.terminateProcess(*other));
    ASSERT_EQ(::WaitForSingleObject(child.process(), 10000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(child.process(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

TEST(Win32ProcessQueries, CreationTimeTellsAProcessFromALaterOne) {
    Win32ProcessQueries queries;
    const std::uint64_t own = queries.processCreationTime(queries.currentProcessId());
    EXPECT_NE(own, 0u);
    EXPECT_EQ(queries.processCreationTime(queries.currentProcessId()), own);  // stable while the process lives
    EXPECT_EQ(queries.processCreationTime(ProcessId{0x7FFFFFF0}), 0u);

    test::WaitingChild child;
    ASSERT_NE(child.pid(), ProcessId::None);
    const std::uint64_t childStart = queries.processCreationTime(child.pid());
    EXPECT_GT(childStart, own);  // started later
}

}  // namespace
}  // namespace tolvane::win32
