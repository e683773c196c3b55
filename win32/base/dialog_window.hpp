#pragma once
// The skeleton every dialog-like window of ours stands on: a fixed-size window whose client
// area is a design size at 96 dots per inch, made with its controls from a table, that keeps
// the focused control across activations, closes on Escape and on its close box, and gives
// the keyboard back to the program that had it when the window opened. Derived keeps only its
// controls and its messages.
//
// Derived may declare, privately with DialogWindow<Derived> as a friend:
//   std::optional<LRESULT> onDialogMessage(UINT, WPARAM, LPARAM)  its messages, before the skeleton's
//   void onDpiChanged(int dpi)   after the controls took the new resolution: what the set does not hold
//   void onDestroying()          WM_DESTROY: the window goes, whoever closed it
//   void close()                 (public) Escape and the close box; the skeleton's closes the window
#include <windows.h>

#include <optional>
#include <span>

#include "win32/base/control_table.hpp"
#include "win32/base/dialog_colors.hpp"
#include "win32/base/dpi.hpp"
#include "win32/base/focus_memory.hpp"
#include "win32/base/keyboard_return.hpp"
#include "win32/base/owner_placement.hpp"
#include "win32/base/window.hpp"

namespace tolvane::win32 {

struct DialogArgs {
    const wchar_t* className = nullptr;
    const wchar_t* title = L"";
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    DWORD exStyle = WS_EX_DLGMODALFRAME;  // a dialog's frame, without a caption icon
    HINSTANCE instance = nullptr;         // nullptr: the program's own
    HICON icon = nullptr;                 // the class icon
    SIZE clientAt96{};
    std::span<const ControlEntry> controls;
    int fontHeightAt96 = 0;      // 0: the system's message font at its own height
    bool returnKeyboard = true;  // false for a program's main window, which the system follows itself
};

template <typename Derived>
class DialogWindow : public Window<Derived> {
public:
    using Window<Derived>::handle;

    // Brings the window to the front, restored when minimised, with the remembered control focused.
    void bringToFront() {
        if (!handle()) return;
        if (::IsIconic(handle())) ::ShowWindow(handle(), SW_RESTORE);
        ::SetForegroundWindow(handle());
        focus_.giveBack(handle());
    }

    // Closes the window and gives the keyboard back; nothing while it is already going.
    void close() {
        if (!handle() || destroying_) return;
        ::DestroyWindow(handle());
        keyboard_.giveBack();
    }

protected:
    explicit DialogWindow(HWND owner = nullptr) noexcept : owner_(owner) {}
    ~DialogWindow() = default;

    // Remembers who has the keyboard, creates the window sized for the resolution of its
    // monitor, and its controls from the table. False when any part failed; the caller
    // destroys what was made.
    [[nodiscard]] bool createDialog(const DialogArgs& args) {
        if (args.returnKeyboard) keyboard_.remember();
        WindowArgs window;
        window.title = args.title;
        window.style = args.style;
        window.exStyle = args.exStyle;
        window.parent = owner_;
        if (args.instance) window.instance = args.instance;
        window.dialogKeys = true;
        style_ = args.style;
        exStyle_ = args.exStyle;
        clientAt96_ = args.clientAt96;
        focus_.set(nullptr);
        destroying_ = false;
        if (!Window<Derived>::create({.name = args.className, .icon = args.icon, .background = dialogFaceBrush()},
                                     window))
            return false;
        const int dpi = windowDpi(handle());
        fitClientToDpi(handle(), clientAt96_, style_, exStyle_, dpi);
        return controls_.create(handle(), args.controls, dpi, args.fontHeightAt96);
    }

    // A new design size for the client area, at the window's present resolution.
    void fitClient(SIZE clientAt96) {
        clientAt96_ = clientAt96;
        fitClientToDpi(handle(), clientAt96_, style_, exStyle_, controls_.dpi());
    }

    // Moves the window (at its present size) by its owner.
    void placeByOwner(OwnerPlace where) { win32::placeByOwner(handle(), owner_, where); }

    // Shows the window with focus as the control that gets the keyboard (nullptr: the one it
    // had, else the first that takes it), given to it at once when the window is active.
    void showDialog(int showCommand, HWND focus) {
        ::ShowWindow(handle(), showCommand);
        ::UpdateWindow(handle());
        if (focus) focus_.set(focus);
        if (!focus_.get()) focus_.set(::GetNextDlgTabItem(handle(), nullptr, FALSE));
        focus_.giveBack(handle());
    }

    HWND owner_;  // the bar: the window stands above it and goes with it
    ControlSet controls_;
    FocusMemory focus_;
    KeyboardReturn keyboard_;  // the program in front when the window opened gets the keyboard back

    // Defaults of what Derived may declare.
    std::optional<LRESULT> onDialogMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }
    void onDpiChanged(int) {}
    void onDestroying() {}

private:
    friend class Window<Derived>;

    Derived& derived() noexcept { return static_cast<Derived&>(*this); }

    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {  // Escape: as the close box
            derived().close();
            return 0;
        }
        if (std::optional<LRESULT> answered = derived().onDialogMessage(message, wParam, lParam)) return *answered;
        if (std::optional<LRESULT> answered = controls_.answer(message, wParam, lParam)) {
            if (message == WM_DPICHANGED) derived().onDpiChanged(HIWORD(wParam));
            return *answered;
        }
        switch (message) {
            case WM_ACTIVATE:
                if (!focus_.activated(handle(), wParam)) break;
                return 0;
            case WM_CLOSE:
                derived().close();
                return 0;
            case WM_DESTROY:
                // The window goes: closed, or with its owner.
                destroying_ = true;
                derived().onDestroying();
                return 0;
            default:
                break;
        }
        return Window<Derived>::defaultProcedure(message, wParam, lParam);
    }

    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    SIZE clientAt96_{};
    bool destroying_ = false;
};

}  // namespace tolvane::win32
