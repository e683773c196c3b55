// What actions do, for real under Wine: keys typed into an edit control, the delay
// that keeps dispatching and passes a quit on, programs started, the target window's
// topmost state and opacity, the multimedia command strings, the elevation check.
#include <windows.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/actions/click_sound.hpp"
#include "core/actions/key_notation.hpp"
#include "message_pump.hpp"
#include "temp_directory.hpp"
#include "win32/actions/win32_input_permission.hpp"
#include "win32/actions/win32_key_sender.hpp"
#include "win32/actions/win32_launcher.hpp"
#include "win32/actions/win32_sound_player.hpp"
#include "win32/actions/win32_waiter.hpp"
#include "win32/actions/win32_window_styler.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window_ids.hpp"

namespace tolvane::win32 {
namespace {

using namespace std::chrono_literals;

using test::pumpUntil;

std::wstring textOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// A shown top-level window of the test's own with a multi-line edit control that has the focus.
class EditWindow {
public:
    EditWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TolvaneKeyTarget";
        ::RegisterClassW(&windowClass);
        frame.reset(::CreateWindowExW(0, L"TolvaneKeyTarget", L"keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400,
                                      200, nullptr, nullptr, windowClass.hInstance, nullptr));
        edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 0, 0, 380, 150,
                                 frame.get(), nullptr, windowClass.hInstance, nullptr);
        ::SetForegroundWindow(frame.get());
        ::SetFocus(edit);
        pumpUntil([&] { return ::GetForegroundWindow() == frame.get() && ::GetFocus() == edit; });
    }

    WindowHandle frame;
    HWND edit = nullptr;
};

bool typeInto(const EditWindow& window, std::u16string_view notation, const std::wstring& expected) {
    const actions::KeySequence keys = actions::parseKeyNotation(notation);
    EXPECT_FALSE(keys.error);
    Win32KeySender sender;
    EXPECT_TRUE(sender.send(keys.events));
    return pumpUntil([&] { return textOf(window.edit) == expected; });
}

bool keyHeld(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

TEST(Win32KeySender, TypesUnicodeTextAndNamedKeysIntoTheFocusedEdit) {
    EditWindow window;
    ASSERT_EQ(::GetFocus(), window.edit);
    EXPECT_TRUE(typeInto(window, u"Hello 你好~", L"Hello 你好\r\n"));
    // One backspace takes the line break, the next the last character.
    EXPECT_TRUE(typeInto(window, u"{BS 2}ab{LEFT}X{END}{BS}", L"Hello 你aX"))
        << "arrows and End arrive as the extended keys";
    EXPECT_FALSE(keyHeld(VK_SHIFT) || keyHeld(VK_CONTROL) || keyHeld(VK_MENU));
}

TEST(Win32KeySender, ModifiersHeldOverAGroupAreReleased) {
    EditWindow window;
    ASSERT_TRUE(typeInto(window, u"abc", L"abc"));
    EXPECT_TRUE(typeInto(window, u"+({LEFT 2}){DEL}", L"a")) << "Shift held over both arrows selects two characters";
    EXPECT_FALSE(keyHeld(VK_SHIFT));
}

INPUT virtualKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

std::vector<std::pair<WORD, bool>> keysOf(const std::vector<INPUT>& inputs) {
    std::vector<std::pair<WORD, bool>> keys;
    for (const INPUT& input : inputs)
        keys.emplace_back((input.ki.dwFlags & KEYEVENTF_UNICODE) ? input.ki.wScan : input.ki.wVk,
                          (input.ki.dwFlags & KEYEVENTF_KEYUP) != 0);
    return keys;
}

TEST(Win32KeySender, KeysStillDownWhenSendingStoppedAreReleasedInReverse) {
    const std::vector<INPUT> inputs = Win32KeySender::inputsFor(actions::parseKeyNotation(u"^+(a{LEFT})").events);
    // Ctrl, Shift, A down, A up, Left down, Left up, Shift up, Ctrl up.
    ASSERT_EQ(inputs.size(), 8u);
    using Keys = std::vector<std::pair<WORD, bool>>;
    EXPECT_EQ(keysOf(Win32KeySender::releasesAfter(inputs, 0)), Keys{});
    EXPECT_EQ(keysOf(Win32KeySender::releasesAfter(inputs, 3)),
              (Keys{{'A', true}, {VK_SHIFT, true}, {VK_CONTROL, true}}))
        << "a letter under a modifier is its key";
    EXPECT_EQ(keysOf(Win32KeySender::releasesAfter(inputs, 5)),
              (Keys{{VK_LEFT, true}, {VK_SHIFT, true}, {VK_CONTROL, true}}));
    EXPECT_EQ(keysOf(Win32KeySender::releasesAfter(inputs, 7)), (Keys{{VK_CONTROL, true}}));
    EXPECT_EQ(keysOf(Win32KeySender::releasesAfter(inputs, 8)), Keys{});
    EXPECT_EQ(keysOf(Win32KeySender::releasesAfter(std::vector{virtualKey(VK_MENU, false)}, 1)),
              (Keys{{VK_MENU, true}}));
}

// Painting programs take their tool shortcuts from keys: a character the layout types goes
// as its key (the prefix's layout is US English), anything else as the character.
TEST(Win32KeySender, CharactersGoAsTheirLayoutsKeysWhereItHasThem) {
    using Keys = std::vector<std::pair<WORD, bool>>;
    struct Case {
        std::u16string_view notation;
        Keys keys;
        bool unicode;
    };
    const Case cases[] = {
        {u"b", {{'B', false}, {'B', true}}, false},
        {u"B", {{VK_SHIFT, false}, {'B', false}, {'B', true}, {VK_SHIFT, true}}, false},
        {u"1", {{'1', false}, {'1', true}}, false},
        {u"中", {{u'中', false}, {u'中', true}}, true},
    };
    for (const Case& c : cases) {
        const std::vector<INPUT> inputs = Win32KeySender::inputsFor(actions::parseKeyNotation(c.notation).events);
        EXPECT_EQ(keysOf(inputs), c.keys) << win32::toWide(c.notation);
        for (const INPUT& input : inputs)
            EXPECT_EQ((input.ki.dwFlags & KEYEVENTF_UNICODE) != 0, c.unicode) << win32::toWide(c.notation);
    }
}

TEST(Win32KeySender, ExtendedKeysCarryTheirFlag) {
    const std::vector<INPUT> inputs =
        Win32KeySender::inputsFor(actions::parseKeyNotation(u"{LEFT}{DEL}{PGUP}{ENTER}").events);
    ASSERT_EQ(inputs.size(), 8u);
    EXPECT_TRUE(inputs[0].ki.dwFlags & KEYEVENTF_EXTENDEDKEY);
    EXPECT_TRUE(inputs[2].ki.dwFlags & KEYEVENTF_EXTENDEDKEY);
    EXPECT_TRUE(inputs[4].ki.dwFlags & KEYEVENTF_EXTENDEDKEY);
    EXPECT_FALSE(inputs[6].ki.dwFlags & KEYEVENTF_EXTENDEDKEY) << "the main Enter key";
}

// Counts the WM_USER messages it is sent.
class CountingWindow {
public:
    CountingWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_USER) ++*reinterpret_cast<int*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        };
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TolvaneWaitProbe";
        ::RegisterClassW(&windowClass);
        window.reset(::CreateWindowExW(0, L"TolvaneWaitProbe", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       windowClass.hInstance, nullptr));
        ::SetWindowLongPtrW(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&count));
    }
    WindowHandle window;
    int count = 0;
};

TEST(Win32Waiter, DispatchesMessagesWhileItWaits) {
    CountingWindow probe;
    ASSERT_TRUE(probe.window);
    ::PostMessageW(probe.window.get(), WM_USER, 0, 0);
    ::PostMessageW(probe.window.get(), WM_USER, 0, 0);
    Win32Waiter waiter;
    EXPECT_EQ(waiter.waitWithMessages(150ms), actions::WaitResult::Completed);
    EXPECT_EQ(probe.count, 2);
    EXPECT_EQ(waiter.waitWithMessages(0ms), actions::WaitResult::Completed);
    EXPECT_EQ(waiter.waitWithMessages(-5ms), actions::WaitResult::Completed);
}

TEST(Win32Waiter, PassesTheQuitOnAndStopsWaiting) {
    CountingWindow probe;
    ::PostMessageW(probe.window.get(), WM_USER, 0, 0);
    ::PostQuitMessage(7);
    Win32Waiter waiter;
    // A day-long delay: only the quit can end this wait.
    EXPECT_EQ(waiter.waitWithMessages(24h), actions::WaitResult::Quit);
    EXPECT_EQ(probe.count, 1);
    MSG message{};
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT)) << "the message loop still sees the quit";
    EXPECT_EQ(message.wParam, 7u);
}

bool fileExists(const std::u16string& path) {
    return ::GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(Win32Launcher, StartsACommandLineInItsWorkingDirectory) {
    test_support::TempDirectory folder(u"tolvane launch ");
    Win32Launcher launcher;
    EXPECT_TRUE(launcher.startProcess(u"cmd.exe /c echo started> marker.txt", folder.path()));
    EXPECT_TRUE(pumpUntil([&] { return fileExists(folder.file(u"marker.txt")); }));
    EXPECT_FALSE(launcher.startProcess(u"\"C:\\no such folder\\nothing.exe\" 12", u""));
    pumpUntil([&] { return ::DeleteFileW(toWide(folder.file(u"marker.txt")).c_str()) != FALSE; });
}

TEST(Win32Launcher, ShellOpensAFileAndRefusesAMissingOneQuietly) {
    test_support::TempDirectory folder(u"tolvane open ");
    const std::u16string script = folder.file(u"open me.bat");
    const std::u16string done = folder.file(u"opened.txt");
    {
        std::ofstream out(toWide(script).c_str());
        out << "@echo opened> \"" << std::string(done.begin(), done.end()) << "\"\r\n";
    }
    Win32Launcher launcher;
    EXPECT_TRUE(launcher.openWithShell(script));
    EXPECT_TRUE(pumpUntil([&] { return fileExists(done); }));
    EXPECT_FALSE(launcher.openWithShell(folder.file(u"missing.txt")));
    pumpUntil([&] { return ::DeleteFileW(toWide(done).c_str()) != FALSE; });
    folder.remove({u"open me.bat"});
}

TEST(Win32WindowStyler, TogglesTopmostAndAddsTheLayeredStyle) {
    EditWindow window;  // any top-level window of ours
    const HWND hwnd = window.frame.get();
    ::SetWindowLongPtrW(hwnd, GWL_EXSTYLE, ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    const platform::WindowId id = toWindowId(hwnd);
    Win32WindowStyler styler;

    EXPECT_FALSE(styler.isTopmost(id));
    EXPECT_TRUE(styler.setTopmost(id, true));
    EXPECT_TRUE(styler.isTopmost(id));
    EXPECT_TRUE(styler.setTopmost(id, false));
    EXPECT_FALSE(styler.isTopmost(id));

    for (int alpha : {230, 5, 255}) {
        EXPECT_TRUE(styler.setOpacity(id, alpha));
        BYTE read = 0;
        DWORD flags = 0;
        ASSERT_TRUE(::GetLayeredWindowAttributes(hwnd, nullptr, &read, &flags));
        EXPECT_EQ(read, alpha);
        EXPECT_TRUE(flags & LWA_ALPHA);
    }
    const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_EX_LAYERED);
    EXPECT_TRUE(style & WS_EX_TOOLWINDOW) << "the window keeps its other extended style bits";
    EXPECT_FALSE(styler.setOpacity(platform::WindowId::None, 100));
}

// A short silent PCM wave file.
void writeWave(const std::u16string& path) {
    const std::uint32_t rate = 8000, samples = 800;
    std::string data(samples, '\x80');
    auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string file = "RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
                       le32(rate) + le16(1) + le16(8) + "data" + le32(samples) + data;
    std::ofstream(toWide(path).c_str(), std::ios::binary) << file;
}

TEST(Win32SoundPlayer, CommandStringsReachTheDeviceInOrderAndFailQuietly) {
    test_support::TempDirectory folder(u"tolvane sound ");
    const std::u16string wave = folder.file(u"点击 click.wav");
    writeWave(wave);
    {
        Win32SoundPlayer player;
        EXPECT_TRUE(player.sendCommand(u"open \"" + wave + u"\" alias probe"));
        EXPECT_EQ(player.drain(), 0) << "the quoted path with a blank and Chinese characters opens";
        // Playing needs a sound device, which this machine may lack: "play" may be refused.
        actions::ClickSoundPlayer sounds(player);
        sounds.play(wave);
        const int refusedBefore = player.drain();
        EXPECT_TRUE(player.sendCommand(u"open \"" + folder.file(u"missing.wav") + u"\" alias gone"));
        EXPECT_EQ(player.drain(), refusedBefore + 1);
    }  // the player closes every sound as it goes, so the file can be removed
    folder.remove({u"点击 click.wav"});
}

TEST(Win32InputPermission, OurOwnProcessAndUnknownOnesAreNotAboveUs) {
    Win32InputPermission permission;
    EXPECT_FALSE(permission.runsElevatedAboveUs(platform::ProcessId{::GetCurrentProcessId()}));
    EXPECT_FALSE(permission.runsElevatedAboveUs(platform::ProcessId::None));
    EXPECT_FALSE(permission.runsElevatedAboveUs(platform::ProcessId{0x7FFFFFF0}));
}

}  // namespace
}  // namespace tolvane::win32
