#pragma once
// A read-only edit box turned into a key recorder: while it has the focus it takes every
// key, Tab, Enter, Escape, Alt and F10 too, and hands each key going down or up to its
// listener instead of acting on it, so no key moves the focus, presses a button or opens
// the system menu. Its text is what the window sets; a grey hint shows while it is empty.
#include <windows.h>

#include <string>

#include "core/editing/key_recording.hpp"

namespace tolvane::win32 {

class KeyRecordListener {
public:
    // The box got the focus, or was clicked while it had it: a new recording starts.
    virtual void recordingStarted(HWND box) = 0;
    virtual void keyRecorded(HWND box, editing::RecordedKeyEvent event) = 0;

protected:
    ~KeyRecordListener() = default;
};

class KeyRecordBox {
public:
    KeyRecordBox() = default;
    KeyRecordBox(const KeyRecordBox&) = delete;
    KeyRecordBox& operator=(const KeyRecordBox&) = delete;
    ~KeyRecordBox() { detach(); }

    // Takes over the edit box (made with ES_READONLY); false when the system refuses.
    [[nodiscard]] bool attach(HWND box, KeyRecordListener& listener, std::wstring hint);
    // Gives the box its own behaviour back; nothing when none is attached.
    void detach() noexcept;
    [[nodiscard]] HWND handle() const noexcept { return box_; }
    [[nodiscard]] const std::wstring& hint() const noexcept { return hint_; }

private:
    static LRESULT CALLBACK procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self) noexcept;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paintHint();

    HWND box_ = nullptr;
    KeyRecordListener* listener_ = nullptr;
    std::wstring hint_;
};

}  // namespace tolvane::win32
