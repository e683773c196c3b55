#pragma once
// The roll-up menu's window: a child window that owns the menu model, feeds it the
// mouse and wheel, paints it through a back buffer and shows its tooltips.
#include <windows.h>

#include <deque>
#include <string>

#include "core/menu/menu_accessibility.hpp"
#include "core/menu/rollup_menu.hpp"
#include "core/platform/timers.hpp"
#include "win32/base/com.hpp"
#include "win32/base/window.hpp"
#include "win32/menu/back_buffer.hpp"
#include "win32/menu/menu_accessible.hpp"
#include "win32/menu/menu_font_cache.hpp"
#include "win32/menu/tooltip_window.hpp"
#include "win32/menu/win32_menu_images.hpp"

namespace tolvane::win32 {

inline constexpr wchar_t kRollupMenuWindowClass[] = L"TolvaneRollupMenu";

struct RollupMenuWindowArgs {
    HWND parent = nullptr;
    menu::Rect rect;                    // in the parent's client coordinates
    int dpi = USER_DEFAULT_SCREEN_DPI;  // of the monitor the parent stands on: fonts' pixel sizes follow it
};

class RollupMenuWindow final : public Window<RollupMenuWindow>, private menu::MenuHost, private MenuAccessibleSource {
public:
    // Timers drive the slide, the tooltip delay and the scroll repeat; events go to the bar's handlers.
    RollupMenuWindow(platform::Timers& timers, menu::MenuEvents& events);
    // Screen readers still holding the menu's accessible object get errors from now on.
    ~RollupMenuWindow() override;

    // Creates the visible child window; false when it cannot be made.
    [[nodiscard]] bool create(const RollupMenuWindowArgs& args);

    [[nodiscard]] menu::RollupMenu& menu() noexcept { return menu_; }
    [[nodiscard]] const menu::RollupMenu& menu() const noexcept { return menu_; }
    [[nodiscard]] Win32MenuImages& images() noexcept { return images_; }
    [[nodiscard]] TooltipWindow& tooltip() noexcept { return tooltip_; }

    [[nodiscard]] int dpi() const noexcept { return fonts_.dpi(); }
    // A new resolution; the owner applies the fonts again afterwards, since header and row heights follow them.
    void setDpi(int dpi);
    // Paints the menu into dc as the window would (the window's size, its back buffer not used).
    void paintInto(HDC dc);
    // The bar's name as screen readers read it (see menu::barAccessibleName); "Tolvane" until set.
    void setAccessibleName(std::u16string name);

private:
    friend class Window<RollupMenuWindow>;

    void invalidate() override;
    void captureMouse(bool capture) override;
    [[nodiscard]] int fontPixelHeight(const menu::MenuFont& font) const override;
    [[nodiscard]] int textWidth(std::u16string_view text, const menu::MenuFont& font) const override;
    void structureChanged() override;
    void hotChanged(const menu::MenuHit& hot) override;

    [[nodiscard]] HWND accessibleWindow() const override { return handle(); }
    [[nodiscard]] const menu::RollupMenu& accessibleMenu() const override { return menu_; }
    [[nodiscard]] const std::u16string& accessibleName() const override { return accessibleName_; }
    bool requestClick(const menu::AccessibleNode& node) override;

    LRESULT onGetObject(WPARAM wParam, LPARAM lParam);
    void runRequestedClick();
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onPaint();
    void trackLeave();

    mutable MenuFontCache fonts_;
    Win32MenuImages images_;
    TooltipWindow tooltip_;
    BackBuffer buffer_;
    bool trackingLeave_ = false;
    bool invalidated_ = false;  // the whole window waits for its next paint
    std::u16string accessibleName_ = u"Tolvane";
    ComPtr<MenuAccessible> accessible_;                 // made when a client first asks
    bool structureNewsPosted_ = false;                  // a rebuild changes the menu many times; readers hear it once
    std::deque<menu::AccessibleNode> requestedClicks_;  // one posted message each, in order
    menu::RollupMenu menu_;                             // last: its ports are the members above
};

}  // namespace tolvane::win32
