#pragma once
// What the preset list needs from the system: its window, and the preset folders on disk.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::preset_list {

// Whether the bar would show a preset, as its row is marked.
enum class PresetState {
    Enabled,     // shown when chosen
    Disabled,    // its main document says `enable` false: the bar refuses it
    Unreadable,  // its main document is missing, cannot be read or does not parse
};

// One row of the list: a preset's folder name, its description and its state.
struct PresetRow {
    std::u16string name;
    std::u16string description;
    PresetState state = PresetState::Enabled;
    friend bool operator==(const PresetRow&, const PresetRow&) = default;
};

// What the window shows when it opens.
struct PresetListContent {
    std::vector<PresetRow> rows;
    std::u16string activeLabel;  // "当前激活: " and the active preset's name
    int activeRow = -1;          // the active preset's row, selected at first; -1 when it is not listed
    friend bool operator==(const PresetListContent&, const PresetListContent&) = default;
};

// The commands of the row menu.
enum class RowCommand {
    Enable,      // "启用"
    ShowFolder,  // "目录"
    Delete,      // "删除"
};

// How the row menu shows its items.
struct RowMenuState {
    bool enableChecked = false;
    bool enableEnabled = false;
    bool deleteEnabled = false;
    friend bool operator==(const RowMenuState&, const RowMenuState&) = default;
};

// The modal window "预设列表" owned by the bar. Row indices are 0-based in the order of
// the content's rows, less the rows removed since.
class PresetListView {
public:
    PresetListView() = default;
    PresetListView(const PresetListView&) = delete;
    PresetListView& operator=(const PresetListView&) = delete;
    virtual ~PresetListView() = default;

    // Shows the window with the content, its owner disabled, and returns once it has closed.
    // The window's events reach the model while this runs.
    virtual void runModal(const PresetListContent& content) = 0;
    // Opens the row menu where it was asked for; the command chosen, or nothing when dismissed.
    [[nodiscard]] virtual std::optional<RowCommand> openRowMenu(const RowMenuState& state) = 0;
    // Asks a question with OK and Cancel; true for OK.
    [[nodiscard]] virtual bool confirm(std::u16string_view question) = 0;
    // Tells the user something went wrong; returns when the message was closed.
    virtual void showMessage(std::u16string_view text) = 0;
    virtual void removeRow(int row) = 0;
    // Marks the row anew after its state changed.
    virtual void setRowState(int row, PresetState state) = 0;
    // Closes the window once the event being handled is over; runModal then returns.
    virtual void close() = 0;
};

// The folders under preset\.
class PresetFolders {
public:
    PresetFolders() = default;
    PresetFolders(const PresetFolders&) = delete;
    PresetFolders& operator=(const PresetFolders&) = delete;
    virtual ~PresetFolders() = default;

    // Names of the directories directly inside folder ("." and ".." left out), in the order
    // the file system gives them; empty when the folder cannot be read.
    [[nodiscard]] virtual std::vector<std::u16string> listSubdirectories(std::u16string_view folder) const = 0;
    // Moves the folder and all it holds to the Recycle Bin, where the user can restore it;
    // false when the folder is still there.
    [[nodiscard]] virtual bool moveToRecycleBin(std::u16string_view folder) = 0;
};

}  // namespace tolvane::preset_list
