#pragma once
// The bar's side of an action: a short notice shown as a tip beside the bar, the
// orderly exit, and the debug log. Mini mode arrives with the bar's menus.
#include <windows.h>

#include "core/actions/action_ports.hpp"
#include "core/menu/tip_markup.hpp"
#include "core/platform/timers.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/menu/tooltip_window.hpp"

namespace tolvane::app {

class BarActionHost final : public actions::ActionHost {
public:
    BarActionHost(HWND bar, win32::TooltipWindow& tip, platform::Timers& timers)
        : bar_(bar), tip_(tip), timers_(timers) {}

    void showNotice(std::u16string_view text) override {
        RECT r{};
        ::GetWindowRect(bar_, &r);
        POINT corner{r.left, r.top};
        ::ScreenToClient(::GetWindow(bar_, GW_CHILD) ? ::GetWindow(bar_, GW_CHILD) : bar_, &corner);
        const menu::Rect target{corner.x, corner.y, r.right - r.left, r.bottom - r.top};
        tip_.show(menu::parseTipMarkup(text), {target.left, target.top + target.height / 2}, target);
        timers_.start(platform::TimerId::Notice, std::chrono::seconds(4), platform::TimerMode::OneShot,
                      [this] { tip_.hide(); });
    }
    void toggleMiniMode() override { log(u"mini mode is not available yet"); }
    void exitProgram() override { ::DestroyWindow(bar_); }
    void log(std::u16string_view line) override {
        ::OutputDebugStringW((L"Tolvane: " + win32::toWide(line) + L"\n").c_str());
    }

private:
    HWND bar_;
    win32::TooltipWindow& tip_;
    platform::Timers& timers_;
};

}  // namespace tolvane::app
