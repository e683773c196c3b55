#pragma once
// The bar following notepad (pid 11), with calc (pid 22) beside it, every port of an
// action faked, and a click handler over them. effects() renders what the actions did.
#include <gtest/gtest.h>

#include <string>

#include "core/actions/menu_click_handler.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_action_ports.hpp"
#include "fakes/fake_bar_window.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_shown_actions.hpp"

namespace tolvane::actions {

class ActionFixture : public testing::Test {
protected:
    static constexpr platform::WindowId kNotepad{0x100};
    static constexpr platform::WindowId kCalc{0x200};
    static constexpr platform::ProcessId kNotepadPid{11};
    static constexpr platform::ProcessId kCalcPid{22};
    const std::u16string programDirectory = u"C:\\Tolvane";

    ActionFixture() {
        desktop.windows[kNotepad] = {kNotepadPid, u"无标题 - 记事本", u"Notepad", {100, 100, 600, 400}};
        desktop.windows[kCalc] = {kCalcPid, u"Calculator", u"SciCalc", {800, 100, 300, 400}};
        processes.processes = {{u"notepad.exe", kNotepadPid}, {u"calc.exe", kCalcPid}};
        tracking.targetWindow = kNotepad;
    }

    void setIni(std::u16string_view settingsLines) {
        files.files[programDirectory + u"\\config.ini"] =
            text::utf16ToCp936(u"[配置]\r\n" + std::u16string(settingsLines));
    }

    // Everything the actions did, in a fixed order of kinds, blank-separated.
    std::string effects() const {
        std::string out;
        auto add = [&](const std::string& s) { out += (out.empty() ? "" : " | ") + s; };
        for (const auto& s : launcher.started)
            add("start " + text::utf16ToUtf8(s.commandLine) + " in '" + text::utf16ToUtf8(s.workingDirectory) + "'");
        for (const auto& o : launcher.opened) add("open " + text::utf16ToUtf8(o));
        for (const auto& b : keys.batches) add("keys " + std::to_string(b.size()));
        for (const auto& c : styler.changes) add(c);
        for (int i = 0; i < host.miniModeToggles; ++i) add("mini");
        for (int i = 0; i < host.exits; ++i) add("exit");
        for (const auto& n : host.notices) add("notice " + text::utf16ToUtf8(n.substr(0, n.find(u'\n'))));
        if (!host.logLines.empty()) add("log");
        return out;
    }

    fakes::CallLog barLog;
    fakes::FakeBarWindow bar{barLog};
    fakes::FakeDesktop desktop;
    fakes::FakeProcessQueries processes;
    fakes::FakeWaiter waiter;
    fakes::FakeLauncher launcher;
    fakes::FakeKeySender keys;
    fakes::FakeWindowStyler styler;
    fakes::FakeInputPermission inputPermission;
    fakes::FakeActionHost host;
    fakes::FakeFileSystem files;
    fakes::FakeSoundPlayer player;
    fakes::FakeShownActions shown;
    settings::GlobalSettings settings{files, programDirectory};
    follow::TrackingState tracking;

    ActionPorts ports{desktop, processes, waiter, launcher, keys, styler, inputPermission, host};
    ActionSources sources{shown, settings, tracking, bar};
    MenuClickHandler handler{ports, sources, SoundPorts{files, player}};
    ActionRunner& runner = handler.runner();
};

}  // namespace tolvane::actions
