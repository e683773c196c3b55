#include "core/viewer/process_ids.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane::viewer {
namespace {

using platform::ProcessId;

// A system call in the manner of EnumProcesses: copies as many ids as fit and reports
// how many it copied, with no sign of whether more were left.
struct SystemList {
    std::vector<std::uint32_t> ids;
    std::vector<std::size_t> bufferSizes;
    bool fails = false;

    IdEnumeration call() {
        return [this](std::span<std::uint32_t> buffer) -> std::optional<std::size_t> {
            bufferSizes.push_back(buffer.size());
            if (fails) return std::nullopt;
            std::size_t n = std::min(buffer.size(), ids.size());
            std::copy_n(ids.begin(), n, buffer.begin());
            return n;
        };
    }
};

std::vector<std::uint32_t> idsUpTo(std::size_t count) {
    std::vector<std::uint32_t> ids(count);
    for (std::size_t i = 0; i < count; ++i) ids[i] = static_cast<std::uint32_t>(4 * (i + 1));
    return ids;
}

struct CountCase {
    std::size_t processes;
    std::size_t calls;
};

class CollectAllIds : public testing::TestWithParam<CountCase> {};

TEST_P(CollectAllIds, SeesEveryIdHoweverManyRun) {
    SystemList system;
    system.ids = idsUpTo(GetParam().processes);
    auto ids = collectAllIds(system.call(), 512);
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, system.ids);
    EXPECT_EQ(system.bufferSizes.size(), GetParam().calls);
    EXPECT_TRUE(containsProcess(*ids, ProcessId{static_cast<std::uint32_t>(4 * GetParam().processes)}));
}

// 512 ids exactly fill the first buffer, so a second call must confirm nothing was cut off.
INSTANTIATE_TEST_SUITE_P(Counts, CollectAllIds,
                         testing::Values(CountCase{3, 1}, CountCase{511, 1}, CountCase{512, 2}, CountCase{513, 2},
                                         CountCase{1500, 3}, CountCase{5000, 5}));

TEST(CollectAllIdsFailure, AFailedCallGivesNothing) {
    SystemList system;
    system.ids = idsUpTo(10);
    system.fails = true;
    EXPECT_FALSE(collectAllIds(system.call()));
}

TEST(ContainsProcess, IdZeroIsNeverRunning) {
    std::vector<std::uint32_t> ids{0, 4, 8};
    EXPECT_FALSE(containsProcess(ids, ProcessId::None));
    EXPECT_TRUE(containsProcess(ids, ProcessId{8}));
    EXPECT_FALSE(containsProcess(ids, ProcessId{12}));
}

}  // namespace
}  // namespace tolvane::viewer
