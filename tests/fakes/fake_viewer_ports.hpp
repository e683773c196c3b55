#pragma once
// Pidlens's process facts as the test describes them, a process watch and a folder opener
// whose answers the test gives, and a window that records what it shows.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/viewer/viewer_ports.hpp"

namespace tolvane::fakes {

class FakeProcessInspector final : public viewer::ProcessInspector {
public:
    std::set<platform::ProcessId> running;
    std::map<platform::ProcessId, std::u16string> commandLines;
    std::map<platform::ProcessId, std::int64_t> handleCounts;
    std::vector<std::pair<platform::ProcessId, std::uint32_t>> ended;  // each call: the process and its exit code
    bool endSucceeds = true;

    bool pidExists(platform::ProcessId pid) const override { return running.count(pid) > 0; }
    std::u16string processCommandLine(platform::ProcessId pid) const override {
        auto it = commandLines.find(pid);
        return it == commandLines.end() ? std::u16string{} : it->second;
    }
    std::int64_t processHandleCount(platform::ProcessId pid) const override {
        auto it = handleCounts.find(pid);
        return it == handleCounts.end() ? -1 : it->second;
    }
    bool endProcess(platform::ProcessId pid, std::uint32_t exitCode) override {
        ended.emplace_back(pid, exitCode);
        return endSucceeds;
    }
};

// Holds the handler of the watch; the test ends the process by calling end().
class FakeProcessEndWatch final : public viewer::ProcessEndWatch {
public:
    bool canWatch = true;
    platform::ProcessId watched = platform::ProcessId::None;

    bool watch(platform::ProcessId pid, EndHandler onEnd) override {
        if (!canWatch) return false;
        watched = pid;
        handler_ = std::move(onEnd);
        return true;
    }
    void stop() override {
        watched = platform::ProcessId::None;
        handler_ = nullptr;
    }
    [[nodiscard]] bool watching() const { return static_cast<bool>(handler_); }
    // Reports the end as the window's thread would receive it; false when nobody watches.
    bool end(std::optional<std::uint32_t> exitCode) {
        EndHandler handler = std::exchange(handler_, nullptr);
        if (!handler) return false;
        handler(exitCode);
        return true;
    }

private:
    EndHandler handler_;
};

// Records each request; the test answers the oldest pending one with finish().
class FakeFolderOpener final : public viewer::FolderOpener {
public:
    struct Request {
        std::u16string path;
        viewer::FolderMethod method;
    };
    std::vector<Request> requests;

    void showInFolder(const std::u16string& path, viewer::FolderMethod method, DoneHandler done) override {
        requests.push_back({path, method});
        pending_.push_back(std::move(done));
    }
    [[nodiscard]] std::size_t pending() const { return pending_.size(); }
    // Answers the oldest request; false when none waits.
    bool finish(bool shown) {
        if (pending_.empty()) return false;
        DoneHandler done = std::move(pending_.front());
        pending_.erase(pending_.begin());
        done(shown);
        return true;
    }

private:
    std::vector<DoneHandler> pending_;
};

class FakeViewerView final : public viewer::ViewerView {
public:
    std::map<viewer::ViewerField, std::u16string> fields;
    std::vector<viewer::ViewerField> fillOrder;  // every field set, in order
    std::u16string caption;
    std::u16string status;
    std::map<viewer::ViewerAction, bool> enabled;                      // actions never set are missing
    std::vector<platform::WindowId> placedBeside;                      // every placement, in order
    std::vector<std::pair<std::u16string, std::u16string>> questions;  // text and caption of each question
    bool answer = true;                                                // what the user answers
    std::function<void()> whileAsking;                                 // what happens while a question is open

    void setFieldText(viewer::ViewerField field, std::u16string_view text) override {
        fields[field] = std::u16string(text);
        fillOrder.push_back(field);
    }
    void setCaption(std::u16string_view text) override { caption = text; }
    void setStatus(std::u16string_view text) override { status = text; }
    void setActionEnabled(viewer::ViewerAction action, bool on) override { enabled[action] = on; }
    void place(platform::WindowId beside) override { placedBeside.push_back(beside); }
    bool confirm(std::u16string_view question, std::u16string_view caption) override {
        questions.emplace_back(question, caption);
        if (whileAsking) whileAsking();
        return answer;
    }
};

}  // namespace tolvane::fakes
