#pragma once
// Dispatches the test thread's messages while a test waits for something to happen.
#include <windows.h>

namespace tolvane::win32::test {

// Dispatches messages until done() holds or about ten seconds have passed; false on time-out.
template <typename Done>
bool pumpUntil(Done done) {
    const ULONGLONG end = ::GetTickCount64() + 10'000;
    MSG message{};
    while (!done()) {
        if (::GetTickCount64() > end) return false;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(10);
    }
    return true;
}

}  // namespace tolvane::win32::test
