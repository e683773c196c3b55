#pragma once
// The modal window "预设列表": the presets in a report list with their states and
// descriptions, the active preset's name under it, and the row menu. The window is as wide
// as its texts need, within bounds; rows the bar would refuse are marked and greyed. The logic lives in
// preset_list::PresetListModel; this window only shows and reports.
#include <windows.h>

#include <optional>
#include <string>

#include "core/preset_list/preset_list_model.hpp"
#include "win32/base/dialog_window.hpp"

namespace tolvane::win32 {

// Window class of the preset list, and the control ids tests look children up by.
inline constexpr wchar_t kPresetListWindowClass[] = L"TolvanePresetListWindow";
enum PresetListControlId : int {
    PresetRows = 101,  // the report list
    ActivePresetLabel = 102,
};

class PresetListWindow final : public preset_list::PresetListView, public DialogWindow<PresetListWindow> {
public:
    // owner: the bar, disabled while the list shows; nullptr for none.
    explicit PresetListWindow(HWND owner) noexcept : DialogWindow(owner) {}

    // The window's events go to this model from now on.
    void bind(preset_list::PresetListModel* model) noexcept { model_ = model; }

    // Creates and shows the window over the owner and runs its own message loop until the
    // window closes (Escape, the close box, or an activated row); the owner is enabled again
    // and the window that had the keyboard before gets it back. A quit message that arrives
    // meanwhile closes the window and is passed on to the program's loop.
    void runModal(const preset_list::PresetListContent& content) override;
    std::optional<preset_list::RowCommand> openRowMenu(const preset_list::RowMenuState& state) override;
    bool confirm(std::u16string_view question) override;
    void showMessage(std::u16string_view text) override;
    void removeRow(int row) override;
    void setRowState(int row, preset_list::PresetState state) override;
    void close() override;

    // Client area at 96 dots per inch: the height is fixed, the width follows the texts.
    static constexpr int kMinClientWidth = 320;
    static constexpr int kMaxClientWidth = 640;
    static constexpr int kClientHeight = 275;

private:
    friend class DialogWindow<PresetListWindow>;
    std::optional<LRESULT> onDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onDpiChanged(int dpi);
    [[nodiscard]] bool createWindow();
    void fill(const preset_list::PresetListContent& content);
    void placeList();
    // Sizes the columns to their texts and the window to the columns, within its bounds;
    // the description column takes what is left.
    void fitColumns();
    [[nodiscard]] int textWidth(const std::wstring& text) const;
    void runLoop();
    [[nodiscard]] LRESULT onNotify(const NMHDR& header);
    void onContextMenu(LPARAM at);
    [[nodiscard]] int selectedRow() const;

    preset_list::PresetListModel* model_ = nullptr;
    HWND list_ = nullptr;                // a child, destroyed with the window; the table has no such kind
    POINT menuAt_{};                     // where the row menu opens, in screen coordinates
    int clientWidth_ = kMinClientWidth;  // at 96 dots per inch, as the texts last asked
    bool closing_ = false;
};

}  // namespace tolvane::win32
