// Shows the preset list window over a stand-in bar, to look at under Wine:
//   preset_list_probe PROGRAM_DIRECTORY [ACTIVE_PRESET]
// The rows are the real folders under PROGRAM_DIRECTORY\preset with their desc.txt; what
// the list asks of the bar (loading, writing "enable", showing a folder) is printed, not done
// (folders when the window has closed).
// Deleting moves a folder to the Recycle Bin for real.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/preset_list/preset_list_model.hpp"
#include "core/presets/preset_document_store.hpp"
#include "core/presets/preset_loading.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_shell_services.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window.hpp"
#include "win32/files/win32_file_system.hpp"
#include "win32/preset_list/preset_list_window.hpp"
#include "win32/preset_list/win32_preset_folders.hpp"

using namespace tolvane;

namespace {

std::string utf8(std::u16string_view text) { return text::utf16ToUtf8(text); }

class PrintingLoader final : public presets::PresetLoading {
public:
    bool loadPreset(std::u16string_view preset, std::u16string_view app, std::u16string_view config) override {
        std::printf("loadPreset %s app=\"%s\" config=\"%s\"\n", utf8(preset).c_str(), utf8(app).c_str(),
                    utf8(config).c_str());
        return true;
    }
};

class PrintingStore final : public presets::PresetDocumentStore {
public:
    bool storeInt(std::u16string_view path, std::u16string_view key, int value) override {
        std::printf("storeInt %s %s=%d\n", utf8(path).c_str(), utf8(key).c_str(), value);
        return true;
    }
    bool storeBool(std::u16string_view path, std::u16string_view key, bool value) override {
        std::printf("storeBool %s %s=%s\n", utf8(path).c_str(), utf8(key).c_str(), value ? "true" : "false");
        return true;
    }
};

// A narrow always-on-top strip where the bar would stand.
class StandInBar final : public win32::Window<StandInBar> {
public:
    bool make() {
        return create({.name = L"TolvanePresetListProbeBar", .background = ::GetSysColorBrush(COLOR_HIGHLIGHT)},
                      {.style = WS_POPUP | WS_VISIBLE,
                       .exStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                       .x = 700,
                       .y = 120,
                       .width = 43,
                       .height = 252});
    }

private:
    friend class win32::Window<StandInBar>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) { return defaultProcedure(message, wParam, lParam); }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: preset_list_probe PROGRAM_DIRECTORY [ACTIVE_PRESET]\n");
        return 2;
    }
    const std::u16string directory = win32::fromWide(argv[1]);
    const std::u16string active = argc > 2 ? win32::fromWide(argv[2]) : u"default";
    StandInBar bar;
    if (!bar.make()) return 1;
    win32::Win32PresetFolders folders;
    win32::Win32FileSystem files;
    PrintingStore store;
    fakes::FakeShellServices shell;
    PrintingLoader loader;
    win32::PresetListWindow window(bar.handle());
    preset_list::PresetListModel model({window, folders, files, store, shell, loader}, directory,
                                       [&] { return active; });
    window.bind(&model);
    model.open();
    for (const auto& path : shell.shownInFolder) std::printf("showInFolder %s\n", utf8(path).c_str());
    std::printf("closed\n");
    return 0;
}
