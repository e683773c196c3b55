#pragma once
// The system's own dialogs the bar opens: message boxes and the font dialog.
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/font.hpp"

namespace tolvane::platform {

// A font with its colour, as the font dialog edits it.
struct FontChoice {
    FontDescription font;
    Color color = 0;  // black
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The answers to a question about changes not yet saved.
enum class SaveAnswer { Save, DontSave, Cancel };

// What a message box says by its icon.
enum class MessageKind {
    Information,
    Warning,  // something is wrong the user should look into (a preset that cannot be read)
};

class Dialogs {
public:
    Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;
    virtual ~Dialogs() = default;

    // Shows a modal message box with an OK button and the kind's icon; returns when the user closed it.
    virtual void showMessage(std::u16string_view text, std::u16string_view caption, MessageKind kind) = 0;
    // Shows a modal question with "是" and "否"; true for "是".
    [[nodiscard]] virtual bool askYesNo(std::u16string_view text, std::u16string_view caption) = 0;
    // Shows a modal question with "保存", "不保存" and "取消" (Escape too answers "取消").
    [[nodiscard]] virtual SaveAnswer askSaveChanges(std::u16string_view text, std::u16string_view caption) = 0;
    // True while a message box or dialog of ours is open (ticks wait until it closes).
    [[nodiscard]] virtual bool modalOpen() const = 0;
    // Opens the font dialog on the given font and colour; nothing when the user cancelled.
    [[nodiscard]] virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
};

}  // namespace tolvane::platform
