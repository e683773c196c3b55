#pragma once
// Child controls made from a table of named fields: each entry says what the control
// is, its text and its place at 96 dots per inch; the set places them at the window's
// resolution, gives them the dialog font, and keeps both right when the resolution changes.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "win32/base/gdi.hpp"

namespace tolvane::win32 {

enum class ControlKind {
    Label,          // static text on the window's face, drawn without a background
    Edit,           // single-line edit box; ES_READONLY in extraStyle for a value to select and copy
    MultiLineEdit,  // multi-line edit box whose scroll bar shows when needed
    Button,
    DefaultButton,  // the button Enter presses
    CheckBox,
    Group,  // a frame with a caption around other controls; kept below all of them
    ListBox,
    DropDownList,  // a combo box that only chooses; its height includes the open list
};

struct ControlEntry {
    int id = 0;  // looked up by; 0 for labels nobody changes
    ControlKind kind = ControlKind::Label;
    const wchar_t* text = L"";
    int x = 0, y = 0, width = 0, height = 0;  // in the parent's client area, at 96 dots per inch
    DWORD extraStyle = 0;                     // added to the kind's own style
};

// The entry moved by an offset: controls inside a group box laid out from the group's corner.
constexpr ControlEntry movedBy(ControlEntry entry, POINT offset) {
    entry.x += offset.x;
    entry.y += offset.y;
    return entry;
}

class ControlSet {
public:
    ControlSet() = default;
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;

    // Makes the table's controls in parent, in table order, which is also the Tab order; labels
    // may overlap their neighbours. heightAt96 > 0 fixes the font's height (see dialogFont).
    // False when any control could not be made; those made stay.
    [[nodiscard]] bool create(HWND parent, std::span<const ControlEntry> table, int dpi, int fontHeightAt96 = 0);

    // Places every control and makes the font again for a new resolution.
    void setDpi(int dpi);
    [[nodiscard]] int dpi() const noexcept { return dpi_; }
    [[nodiscard]] HFONT font() const noexcept { return font_.get(); }

    // The control with this id; nullptr when there is none.
    [[nodiscard]] HWND control(int id) const noexcept;

    // Sets a control's text; behind a label the window is repainted first, since a label
    // draws no background that would cover its old text.
    void setText(int id, std::wstring_view text);

    // The answer to WM_CTLCOLORSTATIC and WM_CTLCOLORBTN for the set's labels and groups;
    // nullopt for other controls, which the default procedure colours.
    [[nodiscard]] std::optional<LRESULT> colors(UINT message, WPARAM wParam, LPARAM lParam) const noexcept;

    // The parent's messages every window made of a control set answers alike: the colours
    // above, and WM_DPICHANGED (the parent takes the frame the system suggests, the controls
    // their places and font at the new resolution). nullopt for every other message.
    [[nodiscard]] std::optional<LRESULT> answer(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Made {
        ControlEntry entry;
        HWND window;
    };
    [[nodiscard]] const Made* find(HWND window) const noexcept;
    void place(const Made& made) const;

    HWND parent_ = nullptr;
    std::vector<Made> controls_;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    int fontHeightAt96_ = 0;
    Font font_;
};

}  // namespace tolvane::win32
