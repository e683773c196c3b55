#include "win32/base/message_loop.hpp"

#include <algorithm>
#include <vector>

namespace tolvane::win32 {
namespace {

// Windows live on the one user-interface thread, so a plain list serves.
std::vector<HWND>& dialogWindows() {
    static std::vector<HWND> windows;
    return windows;
}

bool isDialogKeyMessage(MSG& message) {
    if (!message.hwnd) return false;
    HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    const auto& windows = dialogWindows();
    if (std::find(windows.begin(), windows.end(), root) == windows.end()) return false;
    return ::IsDialogMessageW(root, &message) != FALSE;
}

}  // namespace

void routeDialogKeys(HWND window, bool route) noexcept {
    auto& windows = dialogWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    if (route && window) {
        try {
            windows.push_back(window);
        } catch (...) {
            // Out of memory: the window works without keyboard navigation.
        }
    }
}

int runMessageLoop() noexcept {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (isDialogKeyMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace tolvane::win32
