#include "win32/base/label_names.hpp"

namespace tolvane::win32 {

bool nameByLabelBeside(HWND box) noexcept {
    const HWND parent = ::GetParent(box);
    RECT boxRect{};
    if (!parent || !::GetWindowRect(box, &boxRect)) return false;
    HWND label = nullptr;
    LONG nearest = 0;
    for (HWND sibling = ::GetWindow(parent, GW_CHILD); sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        RECT r{};
        if (!::GetClassNameW(sibling, className, 16) || ::lstrcmpiW(className, L"Static") != 0 ||
            ::GetWindowTextLengthW(sibling) == 0 || !::GetWindowRect(sibling, &r))
            continue;
        if (r.top != boxRect.top || r.right > boxRect.left || (label && r.right <= nearest)) continue;
        label = sibling;
        nearest = r.right;
    }
    if (!label) return false;
    const HWND above = ::GetWindow(box, GW_HWNDPREV);
    if (above == label) return true;
    return ::SetWindowPos(label, above ? above : HWND_TOP, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW) != FALSE;
}

}  // namespace tolvane::win32
