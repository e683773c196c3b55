#pragma once
// How many GDI objects the process holds: the system's count where it keeps one, else
// (Wine, whose count is a stub returning 0) an estimate from its handle table.
#include <windows.h>

#include <algorithm>
#include <vector>

namespace tolvane::win32 {

// Wine hands out freed handle slots last-freed-first and then never-used slots in
// ascending order. Brushes made until the tail of the run takes never-used slots have
// drained every free slot, so the last slot less the brushes made counts the objects
// alive (plus a fixed offset that cancels in a before-and-after comparison). -1 when
// the table runs out first.
inline int wineLiveGdiObjects() {
    static int highestSlot = 0;
    constexpr int kFreshTail = 64;
    for (int count = std::max(1024, highestSlot + 128); count <= 65536; count *= 2) {
        std::vector<HBRUSH> brushes;
        brushes.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            HBRUSH made = ::CreateSolidBrush(static_cast<COLORREF>(i));
            if (!made) break;
            brushes.push_back(made);
        }
        auto slot = [&](int i) { return static_cast<int>(LOWORD(reinterpret_cast<ULONG_PTR>(brushes[i]))); };
        bool fresh = static_cast<int>(brushes.size()) == count;
        for (int i = count - kFreshTail; fresh && i < count; ++i) fresh = slot(i) == slot(i - 1) + 1;
        const int last = brushes.empty() ? 0 : slot(static_cast<int>(brushes.size()) - 1);
        for (HBRUSH brush : brushes) ::DeleteObject(brush);
        highestSlot = std::max(highestSlot, last);
        if (fresh) return last - count + 1;
    }
    return -1;
}

// The process's GDI objects; the second value says whether it is the system's own count.
struct GdiObjectCount {
    int objects = 0;
    bool systemCount = false;
};

inline GdiObjectCount liveGdiObjects() {
    const DWORD counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted > 0) return {static_cast<int>(counted), true};
    return {wineLiveGdiObjects(), false};
}

}  // namespace tolvane::win32
