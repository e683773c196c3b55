#include "core/procutil/instances.hpp"

#include <gtest/gtest.h>

#include "fakes/fake_desktop.hpp"
#include "fakes/fake_process_queries.hpp"

namespace tolvane::procutil {
namespace {

using platform::ProcessId;
using platform::WindowId;

class Instances : public testing::Test {
protected:
    fakes::FakeProcessQueries queries;
    fakes::FakeDesktop desktop;
    void SetUp() override {
        queries.self = ProcessId{100};
        queries.processes = {{u"explorer.exe", ProcessId{8}},
                             {u"Tolvane.exe", ProcessId{100}},
                             {u"tolvane.exe", ProcessId{120}},
                             {u"Tolvane.exe", ProcessId{130}},
                             {u"Tolvane.exe", ProcessId{140}}};
        desktop.windows[WindowId{0x140}] = {.process = ProcessId{140}, .className = u"TolvaneBarWindow"};
    }
};

TEST_F(Instances, OtherInstanceIsTheFirstExactNameThatIsNotSelf) {
    EXPECT_EQ(findOtherInstance(queries, u"Tolvane.exe"), ProcessId{130});
    EXPECT_EQ(findOtherInstance(queries, u"TOLVANE.EXE"), std::nullopt);
    queries.processes.resize(2);
    EXPECT_EQ(findOtherInstance(queries, u"Tolvane.exe"), std::nullopt);
}

TEST_F(Instances, RunningInstanceMustOwnABarWindow) {
    EXPECT_EQ(findRunningInstance(queries, desktop, u"Tolvane.exe", u"TolvaneBarWindow"), ProcessId{140});
    // our own window never counts
    desktop.windows[WindowId{0x100}] = {.process = ProcessId{100}, .className = u"TolvaneBarWindow"};
    desktop.windows.erase(WindowId{0x140});
    EXPECT_EQ(findRunningInstance(queries, desktop, u"Tolvane.exe", u"TolvaneBarWindow"), std::nullopt);
}

TEST_F(Instances, WindowProcessName) {
    desktop.windows[WindowId{0x1234}] = {.process = ProcessId{8}};
    EXPECT_EQ(windowProcessName(desktop, queries, WindowId{0x1234}), u"explorer.exe");
    EXPECT_EQ(windowProcessName(desktop, queries, WindowId{0x9999}), u"");
    EXPECT_EQ(windowProcessName(desktop, queries, WindowId::None), u"");
}

}  // namespace
}  // namespace tolvane::procutil
