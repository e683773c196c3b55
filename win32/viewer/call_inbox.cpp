#include "win32/viewer/call_inbox.hpp"

#include <memory>

namespace tolvane::win32 {
namespace {

constexpr UINT kPostedCall = WM_APP + 1;

}  // namespace

CallInbox::CallInbox() noexcept {
    WindowArgs args;
    args.style = 0;
    args.parent = HWND_MESSAGE;
    (void)create({.name = L"TolvaneCallInbox", .cursor = nullptr}, args);
}

CallInbox::~CallInbox() {
    if (!handle()) return;
    MSG message{};
    while (::PeekMessageW(&message, handle(), kPostedCall, kPostedCall, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(message.lParam);
}

bool CallInbox::post(HWND inbox, std::function<void()> call) noexcept {
    if (!inbox || !call) return false;
    std::unique_ptr<std::function<void()>> queued;
    try {
        queued = std::make_unique<std::function<void()>>(std::move(call));
    } catch (...) {
        return false;
    }
    if (!::PostMessageW(inbox, kPostedCall, 0, reinterpret_cast<LPARAM>(queued.get()))) return false;
    (void)queued.release();  // the inbox frees it once run, or when it goes with the call still queued
    return true;
}

LRESULT CallInbox::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kPostedCall) return defaultProcedure(message, wParam, lParam);
    std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
    if (*call) (*call)();
    return 0;
}

}  // namespace tolvane::win32
