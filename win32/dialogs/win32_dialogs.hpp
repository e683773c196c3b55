#pragma once
// Message boxes and the font dialog of the system, owned by the bar window.
#include <windows.h>
#include <commdlg.h>

#include "core/platform/dialogs.hpp"
#include "win32/base/keyboard_return.hpp"

namespace tolvane::win32 {

// The font the font dialog opens on for a choice, at dpi: the face and size the system gives
// the bar's menu for it. A face the choice leaves to the system, or one that is not installed,
// is the face the system took instead, and a size left to it the size it took, so the dialog
// finds the bar's font in its lists rather than falling back to its first font.
[[nodiscard]] LOGFONTW fontDialogStart(const platform::FontChoice& initial, int dpi);

// The font and colour the font dialog answered with, as a preset stores them.
[[nodiscard]] platform::FontChoice fontDialogAnswer(const CHOOSEFONTW& dialog);

class Win32Dialogs final : public platform::Dialogs {
public:
    // owner: the window the dialogs belong to; its monitor's DPI sizes the font dialog.
    explicit Win32Dialogs(HWND owner) noexcept : owner_(owner) {}

    void showMessage(std::u16string_view text, std::u16string_view caption, platform::MessageKind kind) override;
    bool askYesNo(std::u16string_view text, std::u16string_view caption) override;
    platform::SaveAnswer askSaveChanges(std::u16string_view text, std::u16string_view caption) override;
    bool modalOpen() const override { return open_ > 0; }
    std::optional<platform::FontChoice> chooseFont(const platform::FontChoice& initial) override;

private:
    // Counts the dialogs open now (a timer tick that finds one open waits), and gives the
    // keyboard back to the window that had it before (the application the bar follows:
    // the bar itself never takes the activation) when the dialog closes, as after a click.
    class ModalScope {
    public:
        explicit ModalScope(int& open);
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        int& open_;
        KeyboardReturn keyboard_;
    };

    HWND owner_;
    int open_ = 0;
};

}  // namespace tolvane::win32
