#pragma once
// The preset list's logic: which presets it lists and in what order, what the row menu
// offers, and what activating, enabling, showing and deleting a preset do.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/file_system.hpp"
#include "core/platform/shell_services.hpp"
#include "core/preset_list/preset_list_ports.hpp"
#include "core/presets/preset_document_store.hpp"
#include "core/presets/preset_loading.hpp"

namespace tolvane::preset_list {

inline constexpr std::u16string_view kWindowTitle = u"预设列表";
inline constexpr std::u16string_view kNameColumn = u"名称";
inline constexpr std::u16string_view kDescriptionColumn = u"说明";
inline constexpr std::u16string_view kStateColumn = u"状态";
inline constexpr std::u16string_view kActiveLabelPrefix = u"当前激活: ";
inline constexpr std::u16string_view kEnableItem = u"启用";
inline constexpr std::u16string_view kFolderItem = u"目录";
inline constexpr std::u16string_view kDeleteItem = u"删除";
inline constexpr std::u16string_view kDeleteQuestion = u"确定删除吗?";

struct PresetListPorts {
    PresetListView& view;
    PresetFolders& folders;
    platform::FileSystem& files;  // reads desc.txt and config.json
    presets::PresetDocumentStore& documents;
    platform::ShellServices& shell;  // shows a preset in its folder
    presets::PresetLoading& loading;
};

class PresetListModel {
public:
    // programDirectory has no trailing backslash; activePreset gives the shown preset's name
    // whenever the list needs it.
    PresetListModel(PresetListPorts ports, std::u16string programDirectory,
                    std::function<std::u16string()> activePreset);
    PresetListModel(const PresetListModel&) = delete;
    PresetListModel& operator=(const PresetListModel&) = delete;

    // Lists the folders under preset\ by name as Explorer sorts them, with their descriptions,
    // and shows the window until it closes. Does nothing while the window is already open.
    void open();
    [[nodiscard]] bool isOpen() const { return open_; }

    // The user asked for the row menu (right click, or the menu key) with this row selected,
    // -1 for none; the chosen command is carried out.
    void rowMenuRequested(int row);
    // A double click or Enter on a row: the bar shows that preset's main document, as for no
    // application in particular, and the window closes.
    void rowActivated(int row);

private:
    [[nodiscard]] PresetListContent readContent() const;
    [[nodiscard]] const PresetRow* rowAt(int row) const;
    [[nodiscard]] std::u16string configPath(const PresetRow& row) const;
    [[nodiscard]] std::u16string configRelativePath(const PresetRow& row) const;
    [[nodiscard]] std::u16string folderPath(const PresetRow& row) const;
    // Whether the bar would show the preset: its main document read and parsed, and `enable`
    // not false. Nothing when the document cannot be read or parsed.
    [[nodiscard]] std::optional<bool> enabledState(const PresetRow& row) const;
    [[nodiscard]] PresetState stateOf(const PresetRow& row) const;
    void toggleEnable(const PresetRow& row, bool enabledNow);
    void showFolder(const PresetRow& row);
    void remove(int row);

    PresetListPorts ports_;
    std::u16string programDirectory_;
    std::function<std::u16string()> activePreset_;
    std::vector<PresetRow> rows_;  // as the window shows them
    bool open_ = false;
};

// The state column's text: empty for an enabled preset, so the ones the bar refuses stand out.
[[nodiscard]] std::u16string_view stateText(PresetState state);

// Preset names compare as Windows compares folder names: ASCII letters without regard to case.
[[nodiscard]] bool sameFolderName(std::u16string_view a, std::u16string_view b);

}  // namespace tolvane::preset_list
