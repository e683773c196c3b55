#pragma once
// The system's clipboard, as far as the bar writes to it.
#include <string_view>

namespace tolvane::platform {

class Clipboard {
public:
    Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    virtual ~Clipboard() = default;

    // Puts the text on the clipboard as Unicode text; false when the clipboard was not ours to write.
    [[nodiscard]] virtual bool setText(std::u16string_view text) = 0;
};

}  // namespace tolvane::platform
