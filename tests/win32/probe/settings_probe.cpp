// Shows the bar's settings window over a stand-in bar, to look at under Wine:
//   settings_probe [SECONDS [changed]]
// The window opens with opacity 200 and no autostart shortcut. With "changed" the wheel turns
// the opacity down five notches, the check box is clicked and a save fails, so the checked
// box and the problem line show too. Previews and the closing are printed. Ends after SECONDS
// (default 10) or when the window closes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "fakes/fake_file_system.hpp"
#include "fakes/fake_preset_document_store.hpp"
#include "fakes/fake_shell_services.hpp"
#include "win32/base/message_loop.hpp"
#include "win32/settings_window/settings_window.hpp"

using namespace tolvane;

namespace {

class PrintingHost final : public settings_window::SettingsHost {
public:
    std::optional<settings_window::ShownOpacity> shownOpacity() const override {
        return settings_window::ShownOpacity{u"C:\\Tolvane\\preset\\default\\config.json", 200};
    }
    void previewOpacity(int alpha) override { std::printf("preview %d\n", alpha); }
    void restoreOpacity() override { std::printf("restore\n"); }
    void settingsClosed() override {
        std::printf("closed\n");
        ::PostQuitMessage(0);
    }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int seconds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 10;
    const bool changed = argc > 2 && std::wstring(argv[2]) == L"changed";
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    HWND bar = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"bar", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                 40, 120, 64, 320, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    fakes::FakeFileSystem files;
    fakes::FakeShellServices shell(&files);
    fakes::FakePresetDocumentStore store;
    PrintingHost host;
    win32::SettingsWindow window(bar);
    settings_window::SettingsWindowModel model({window, host, store, shell, files}, {u"Tolvane.exe", u"C:\\Tolvane"});
    window.bind(&model);
    model.open();
    if (changed) {
        model.opacityWheel(-5 * 120);
        model.autostartClicked();
        store.succeeds = false;
        model.saveClicked();
    }
    ::SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000,
               [](HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(0); });
    const int code = win32::runMessageLoop();
    ::DestroyWindow(bar);
    return code;
}
