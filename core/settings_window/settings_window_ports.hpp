#pragma once
// The settings window as its logic sees it, and what it asks of the bar it belongs to.
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::settings_window {

// What the window shows when it opens.
struct SettingsStart {
    std::optional<int> opacity;  // the bar's alpha; nothing when no preset document is shown
    bool autostartChecked = false;
};

class SettingsView {
public:
    SettingsView() = default;
    SettingsView(const SettingsView&) = delete;
    SettingsView& operator=(const SettingsView&) = delete;
    virtual ~SettingsView() = default;

    // Makes the window when there is none and shows it in front with these values. Without an
    // opacity the opacity box stays empty and neither it nor the save button takes input.
    virtual void show(const SettingsStart& start) = 0;
    virtual void setOpacityText(std::u16string_view text) = 0;
    virtual void setAutostartChecked(bool checked) = 0;
    // Says what went wrong; the empty text clears the line.
    virtual void showProblem(std::u16string_view text) = 0;
    virtual void bringToFront() = 0;
    // Closes the window; it reports its closing like any other.
    virtual void close() = 0;
};

// The document whose opacity the window edits, as it was when the window opened.
struct ShownOpacity {
    std::u16string documentPath;  // the document's file
    int alpha = 255;              // the alpha the bar shows for it: 255 when the document has none
};

// Implemented by the bar.
class SettingsHost {
public:
    SettingsHost() = default;
    SettingsHost(const SettingsHost&) = delete;
    SettingsHost& operator=(const SettingsHost&) = delete;
    virtual ~SettingsHost() = default;

    // The shown preset document; nothing when none is shown.
    [[nodiscard]] virtual std::optional<ShownOpacity> shownOpacity() const = 0;
    // The bar shows this alpha now, without storing it.
    virtual void previewOpacity(int alpha) = 0;
    // The bar shows the opacity of the document it shows now again.
    virtual void restoreOpacity() = 0;
    // The window has closed (saved or not); the bar may follow windows again.
    virtual void settingsClosed() = 0;
};

}  // namespace tolvane::settings_window
