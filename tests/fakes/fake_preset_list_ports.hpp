#pragma once
// The preset list's window and folders as tests need them, and a preset loader that
// records what it was asked to load.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/preset_list/preset_list_ports.hpp"
#include "core/presets/preset_loading.hpp"

namespace tolvane::fakes {

class FakePresetListView final : public preset_list::PresetListView {
public:
    std::vector<preset_list::PresetListContent> shown;  // the content of each run
    std::vector<preset_list::PresetRow> rows;           // the rows shown now
    std::vector<preset_list::RowMenuState> menus;       // each menu opened
    std::optional<preset_list::RowCommand> menuAnswer;  // nothing: the user dismisses the menu
    std::vector<std::u16string> questions;
    bool confirmAnswer = true;
    std::vector<std::u16string> messages;
    int closes = 0;
    bool open = false;
    std::function<void()> whileOpen;  // the user's doings while the window shows

    void runModal(const preset_list::PresetListContent& content) override {
        shown.push_back(content);
        rows = content.rows;
        open = true;
        if (whileOpen) whileOpen();
        open = false;
    }
    std::optional<preset_list::RowCommand> openRowMenu(const preset_list::RowMenuState& state) override {
        menus.push_back(state);
        return menuAnswer;
    }
    bool confirm(std::u16string_view question) override {
        questions.emplace_back(question);
        return confirmAnswer;
    }
    void showMessage(std::u16string_view text) override { messages.emplace_back(text); }
    void removeRow(int row) override {
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) rows.erase(rows.begin() + row);
    }
    void setRowState(int row, preset_list::PresetState state) override {
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) rows[static_cast<std::size_t>(row)].state = state;
    }
    void close() override { ++closes; }

    // The names of the rows shown now, in order.
    std::vector<std::u16string> rowNames() const {
        std::vector<std::u16string> names;
        for (const auto& row : rows) names.push_back(row.name);
        return names;
    }
};

class FakePresetFolders final : public preset_list::PresetFolders {
public:
    std::vector<std::u16string> names;           // the sub-directories, in the file system's order
    mutable std::vector<std::u16string> listed;  // the folders asked for
    std::vector<std::u16string> recycled;
    bool recycleSucceeds = true;

    std::vector<std::u16string> listSubdirectories(std::u16string_view folder) const override {
        listed.emplace_back(folder);
        return names;
    }
    bool moveToRecycleBin(std::u16string_view folder) override {
        recycled.emplace_back(folder);
        return recycleSucceeds;
    }
};

class RecordingPresetLoading final : public presets::PresetLoading {
public:
    struct Load {
        std::u16string preset;
        std::u16string ownerApp;
        std::u16string configName;
        friend bool operator==(const Load&, const Load&) = default;
    };
    std::vector<Load> loads;
    bool succeeds = true;

    bool loadPreset(std::u16string_view presetName, std::u16string_view ownerApp,
                    std::u16string_view configName) override {
        loads.push_back({std::u16string(presetName), std::u16string(ownerApp), std::u16string(configName)});
        return succeeds;
    }
};

}  // namespace tolvane::fakes
