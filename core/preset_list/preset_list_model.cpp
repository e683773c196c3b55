#include "core/preset_list/preset_list_model.hpp"

#include <algorithm>
#include <utility>

#include "core/json/json_document.hpp"
#include "core/preset_list/natural_order.hpp"
#include "core/preset_list/preset_description.hpp"
#include "core/presets/keys/bar_keys.hpp"
#include "core/presets/preset_names.hpp"
#include "core/presets/preset_text.hpp"
#include "core/settings/global_settings.hpp"
#include "core/settings/text_list.hpp"

namespace tolvane::preset_list {
namespace {

constexpr char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

std::u16string withoutTrailingBackslash(std::u16string path) {
    while (!path.empty() && path.back() == u'\\') path.pop_back();
    return path;
}

// Restores the open flag however the window's run ends.
class OpenScope {
public:
    explicit OpenScope(bool& open) : open_(open) { open_ = true; }
    ~OpenScope() { open_ = false; }
    OpenScope(const OpenScope&) = delete;
    OpenScope& operator=(const OpenScope&) = delete;

private:
    bool& open_;
};

}  // namespace

std::u16string_view stateText(PresetState state) {
    switch (state) {
        case PresetState::Enabled:
            return u"";
        case PresetState::Disabled:
            return u"已禁用";
        case PresetState::Unreadable:
            return u"无法载入";
    }
    return u"";
}

bool sameFolderName(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return asciiLower(x) == asciiLower(y); });
}

PresetListModel::PresetListModel(PresetListPorts ports, std::u16string programDirectory,
                                 std::function<std::u16string()> activePreset)
    : ports_(ports), programDirectory_(std::move(programDirectory)), activePreset_(std::move(activePreset)) {}

void PresetListModel::open() {
    if (open_) return;
    OpenScope scope(open_);
    const PresetListContent content = readContent();
    rows_ = content.rows;
    ports_.view.runModal(content);
    rows_.clear();
}

PresetListContent PresetListModel::readContent() const {
    std::vector<std::u16string> names = ports_.folders.listSubdirectories(programDirectory_ + u"\\preset");
    // A folder whose name the bar would refuse to load (a device name, say) is no preset.
    std::erase_if(names, [](const std::u16string& name) { return !presets::isPlainName(name); });
    std::sort(names.begin(), names.end(), NaturalLess{});

    PresetListContent content;
    const std::u16string active = activePreset_ ? activePreset_() : std::u16string();
    content.activeLabel = std::u16string(kActiveLabelPrefix) + active;
    for (std::u16string& name : names) {
        PresetRow row{std::move(name), {}};
        const std::u16string descriptionPath =
            presets::presetFolderPath(programDirectory_, row.name) + std::u16string(kDescriptionFile);
        if (std::optional<std::string> bytes = ports_.files.readBytes(descriptionPath))
            row.description = descriptionText(*bytes);
        row.state = stateOf(row);
        if (content.activeRow < 0 && sameFolderName(row.name, active))
            content.activeRow = static_cast<int>(content.rows.size());
        content.rows.push_back(std::move(row));
    }
    return content;
}

const PresetRow* PresetListModel::rowAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

std::u16string PresetListModel::configPath(const PresetRow& row) const {
    return presets::documentPath(programDirectory_, row.name, presets::kMainDocument);
}

std::u16string PresetListModel::configRelativePath(const PresetRow& row) const {
    return presets::documentRelativePath(row.name, presets::kMainDocument);
}

std::u16string PresetListModel::folderPath(const PresetRow& row) const {
    return withoutTrailingBackslash(presets::presetFolderPath(programDirectory_, row.name));
}

std::optional<bool> PresetListModel::enabledState(const PresetRow& row) const {
    std::optional<std::string> bytes = ports_.files.readBytes(configPath(row));
    if (!bytes) return std::nullopt;
    const std::u16string text = presets::presetTextOf(*bytes);
    // The parser takes a blank text for an empty document; the bar refuses it.
    if (text.find_first_not_of(u" \t\r\n") == std::u16string::npos) return std::nullopt;
    json::JsonDocument document;
    if (presets::parsePresetText(document, text).code != json::JsonParseError::success) return std::nullopt;
    // The bar refuses a preset only when `enable` is there and false.
    return !(document.hasKeyW(presets::keys::kEnable) && !document.getBoolW(presets::keys::kEnable));
}

PresetState PresetListModel::stateOf(const PresetRow& row) const {
    const std::optional<bool> enabled = enabledState(row);
    if (!enabled) return PresetState::Unreadable;
    return *enabled ? PresetState::Enabled : PresetState::Disabled;
}

void PresetListModel::rowMenuRequested(int row) {
    const PresetRow* chosen = rowAt(row);
    RowMenuState state;
    state.enableEnabled = state.deleteEnabled = chosen != nullptr;
    if (chosen) state.enableChecked = enabledState(*chosen).value_or(false);
    const std::optional<RowCommand> command = ports_.view.openRowMenu(state);
    if (!command || !chosen) return;  // "目录" without a row has no folder to show
    const PresetRow target = *chosen;
    switch (*command) {
        case RowCommand::Enable:
            toggleEnable(target, state.enableChecked);
            break;
        case RowCommand::ShowFolder:
            showFolder(target);
            break;
        case RowCommand::Delete:
            remove(row);
            break;
    }
}

void PresetListModel::toggleEnable(const PresetRow& row, bool enabledNow) {
    // The mark in the menu follows the file: it changes only once the file holds the new value.
    if (!enabledState(row)) {
        ports_.view.showMessage(configRelativePath(row) + u" 无法读取或有错误，启用状态未改变");
        return;
    }
    if (!ports_.documents.storeBool(configPath(row), presets::keys::kEnable, !enabledNow)) {
        ports_.view.showMessage(u"无法写入 " + configRelativePath(row) + u"，启用状态未改变");
        return;
    }
    // The row's mark follows the file, as the menu's does.
    auto found = std::find_if(rows_.begin(), rows_.end(), [&](const PresetRow& r) { return r.name == row.name; });
    if (found == rows_.end()) return;
    found->state = stateOf(*found);
    ports_.view.setRowState(static_cast<int>(found - rows_.begin()), found->state);
}

void PresetListModel::showFolder(const PresetRow& row) {
    // A preset without its main document is still shown, as the folder selected in preset\.
    if (ports_.shell.showInFolder(configPath(row)) || ports_.shell.showInFolder(folderPath(row))) return;
    ports_.view.showMessage(u"无法打开预设 " + row.name + u" 的目录");
}

void PresetListModel::remove(int row) {
    const PresetRow* chosen = rowAt(row);
    if (!chosen) return;
    const PresetRow target = *chosen;
    if (sameFolderName(target.name, presets::kDefaultPreset)) {
        ports_.view.showMessage(u"预设 " + target.name + u" 是默认预设，不能删除");
        return;
    }
    if (activePreset_ && sameFolderName(target.name, activePreset_())) {
        ports_.view.showMessage(u"预设 " + target.name + u" 正在使用，不能删除");
        return;
    }
    // The mappings go with the folder: one left behind would send its program to a preset
    // that is no longer there.
    settings::GlobalSettings settings(ports_.files, programDirectory_);
    const settings::TextList mapped = settings.appsMappedTo(target.name);
    std::u16string question = std::u16string(kDeleteQuestion) + u"\n\n预设: " + target.name;
    if (!mapped.empty()) question += u"\nconfig.ini 中关联到它的程序也一并删除: " + settings::joinList(mapped, u", ");
    if (!ports_.view.confirm(question)) return;
    if (!ports_.folders.moveToRecycleBin(folderPath(target))) {
        ports_.view.showMessage(u"无法删除预设 " + target.name + u"，它的目录仍在");
        return;
    }
    if (!mapped.empty()) {
        const settings::ConfigWrite result = settings.removeMappingsTo(target.name);
        if (result != settings::ConfigWrite::Written)
            ports_.view.showMessage(settings::configWriteNotice(result, settings.configIniPath()) + u"\n预设 " +
                                    target.name + u" 已删除, 但程序与它的关联仍在");
    }
    // Found again by name: the list may have changed while the question was open.
    auto found = std::find(rows_.begin(), rows_.end(), target);
    if (found == rows_.end()) return;
    ports_.view.removeRow(static_cast<int>(found - rows_.begin()));
    rows_.erase(found);
}

void PresetListModel::rowActivated(int row) {
    const PresetRow* chosen = rowAt(row);
    if (!chosen) return;
    const PresetRow target = *chosen;
    // A failed load reports itself, except a disabled preset, which the bar refuses quietly.
    if (!ports_.loading.loadPreset(target.name, u"", u"") && enabledState(target) == false)
        ports_.view.showMessage(u"预设 " + target.name + u" 未启用，未能切换");
    ports_.view.close();
}

}  // namespace tolvane::preset_list
