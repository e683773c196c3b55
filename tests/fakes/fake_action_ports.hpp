#pragma once
// Recording fakes of the ports an action uses. The waiter runs what the test puts in
// duringWait while it "waits", standing in for the messages dispatched meanwhile.
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/actions/action_ports.hpp"
#include "core/actions/sound_player.hpp"

namespace tolvane::fakes {

class FakeWaiter final : public actions::Waiter {
public:
    std::vector<std::chrono::milliseconds> waits;
    std::function<void()> duringWait;
    actions::WaitResult result = actions::WaitResult::Completed;

    actions::WaitResult waitWithMessages(std::chrono::milliseconds delay) override {
        waits.push_back(delay);
        if (duringWait) duringWait();
        return result;
    }
};

class FakeLauncher final : public actions::Launcher {
public:
    struct Start {
        std::u16string commandLine;
        std::u16string workingDirectory;
        friend bool operator==(const Start&, const Start&) = default;
    };
    std::vector<Start> started;
    std::vector<std::u16string> opened;
    bool succeeds = true;
    bool shellOpens = true;  // false: no program is registered for what is opened

    bool startProcess(std::u16string_view commandLine, std::u16string_view workingDirectory) override {
        started.push_back({std::u16string(commandLine), std::u16string(workingDirectory)});
        return succeeds;
    }
    bool openWithShell(std::u16string_view target) override {
        opened.emplace_back(target);
        return succeeds && shellOpens;
    }
};

class FakeKeySender final : public actions::KeySender {
public:
    std::vector<std::vector<actions::KeyEvent>> batches;
    bool succeeds = true;

    bool send(std::span<const actions::KeyEvent> events) override {
        batches.emplace_back(events.begin(), events.end());
        return succeeds;
    }
};

// Windows' topmost state and alpha; every change is also noted in order.
class FakeWindowStyler final : public actions::WindowStyler {
public:
    std::set<platform::WindowId> topmost;
    std::map<platform::WindowId, int> alpha;
    std::vector<std::string> changes;

    bool isTopmost(platform::WindowId window) const override { return topmost.count(window) != 0; }
    bool setTopmost(platform::WindowId window, bool on) override {
        changes.push_back(on ? "topmost" : "not topmost");
        if (on)
            topmost.insert(window);
        else
            topmost.erase(window);
        return true;
    }
    bool setOpacity(platform::WindowId window, int value) override {
        changes.push_back("alpha " + std::to_string(value));
        alpha[window] = value;
        return true;
    }
};

class FakeInputPermission final : public actions::InputPermission {
public:
    std::set<platform::ProcessId> elevated;

    bool runsElevatedAboveUs(platform::ProcessId pid) const override { return elevated.count(pid) != 0; }
};

class FakeActionHost final : public actions::ActionHost {
public:
    std::vector<std::u16string> notices;
    std::vector<std::u16string> logLines;
    int miniModeToggles = 0;
    int exits = 0;

    void showNotice(std::u16string_view text) override { notices.emplace_back(text); }
    void toggleMiniMode() override { ++miniModeToggles; }
    void exitProgram() override { ++exits; }
    void log(std::u16string_view line) override { logLines.emplace_back(line); }
};

class FakeSoundPlayer final : public actions::SoundPlayer {
public:
    std::vector<std::u16string> commands;
    bool succeeds = true;

    bool sendCommand(std::u16string_view command) override {
        commands.emplace_back(command);
        return succeeds;
    }
};

}  // namespace tolvane::fakes
