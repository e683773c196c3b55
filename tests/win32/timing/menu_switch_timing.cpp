// Times the Windows side of switching the bar to another preset and prints figures:
//   menu_switch_timing [SWITCHES]
// One switch: both image lists emptied and 40 icons (32 x 32 PNG files on disk) added at
// 24 x 24, the menu rebuilt with 30 groups of 20 items (texts, tips, images), and one
// paint of the window to the screen. The switches are run twice: with every icon read
// and decoded again, and as the bar switches, with the icons it decoded before taken
// from memory by their file's version. SWITCHES (default 1000) of each are run after a
// few unmeasured ones; the GDI objects and the heap bytes in use are reported before
// and after.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/fake_menu_ports.hpp"
#include "gdi_object_count.hpp"
#include "menu_image_files.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/files/win32_file_system.hpp"
#include "win32/menu/rollup_menu_window.hpp"

using namespace tolvane;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kIcons = 40;
constexpr int kGroups = 30;
constexpr int kItemsPerGroup = 20;
constexpr int kIconSize = 24;

// Distinct icons: a disc of a different colour on a clear ground, with a soft edge.
std::vector<std::string> iconFiles() {
    std::vector<std::string> files;
    for (int i = 0; i < kIcons; ++i) {
        win32::test_images::Picture picture(32, 32, 0);
        const std::uint32_t colour = 0x00204080u + static_cast<std::uint32_t>(i) * 0x00050B13u;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                const int alpha = d < 169 ? 255 : d < 225 ? (225 - d) * 255 / 56 : 0;
                picture.at(x, y) = (static_cast<std::uint32_t>(alpha) << 24) | (colour & 0xFFFFFF);
            }
        files.push_back(win32::test_images::pngOf(picture));
    }
    return files;
}

struct Times {
    std::vector<double> decode, build, paint, total;
};

// How a switch adds its icons.
enum class Adding {
    DecodedEachTime,  // every file read and decoded again
    KeptDecoded,      // the bar's way: by the file's version, decoded once
};

// The icons written to a folder of the run's own, removed at the end.
class IconFolder {
public:
    explicit IconFolder(const std::vector<std::string>& icons) {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"tolvane_switch_timing_" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder_.c_str(), nullptr);
        for (std::size_t i = 0; i < icons.size(); ++i) {
            paths_.push_back(win32::fromWide(folder_ + L"\\icon" + std::to_wstring(i) + L".png"));
            if (!files_.writeBytes(paths_.back(), icons[i])) std::abort();
        }
    }
    IconFolder(const IconFolder&) = delete;
    IconFolder& operator=(const IconFolder&) = delete;
    ~IconFolder() {
        for (const auto& path : paths_) ::DeleteFileW(win32::toWide(path).c_str());
        ::RemoveDirectoryW(folder_.c_str());
    }
    const std::vector<std::u16string>& paths() const { return paths_; }
    const platform::FileSystem& files() const { return files_; }

private:
    win32::Win32FileSystem files_;
    std::wstring folder_;
    std::vector<std::u16string> paths_;
};

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void printRow(const char* name, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))]; };
    std::printf("  %-28s median %7.3f ms   p10 %7.3f   p90 %7.3f   min %7.3f   max %7.3f\n", name, at(0.5), at(0.1),
                at(0.9), values.front(), values.back());
}

// Bytes in use in every heap of the process (the C++ runtime's among them), walked block by block.
std::size_t heapBytesInUse() {
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::size_t used = 0;
    for (HANDLE heap : heaps) {
        if (!::HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
        ::HeapUnlock(heap);
    }
    return used;
}

void pump() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int switches = argc > 1 ? std::max(1, _wtoi(argv[1])) : 1000;
    const std::vector<std::string> icons = iconFiles();
    std::vector<std::u16string> texts, tips;
    for (int i = 0; i < kGroups * kItemsPerGroup; ++i) {
        texts.push_back(u"项目 " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u" 画笔");
        tips.push_back(u"<b>项目</b><br>说明 <c=gray>" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
    }

    win32::Win32Timers timers;
    fakes::RecordingMenuEvents events;
    HWND bar = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 100, 100, 160, 480, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    ::ShowWindow(bar, SW_SHOWNOACTIVATE);
    win32::RollupMenuWindow window(timers, events);
    if (!window.create({.parent = bar, .rect = {0, 0, 160, 480}, .dpi = 96})) {
        std::fprintf(stderr, "the menu window could not be made\n");
        return 1;
    }
    menu::RollupMenu& m = window.menu();
    m.setGroupFont({u"Microsoft YaHei", 9, true});
    m.setItemFont({u"Microsoft YaHei", 9});
    m.setGroupImageSize({kIconSize, kIconSize});
    m.setItemImageSize({kIconSize, kIconSize});

    const IconFolder folder(icons);
    auto addIcons = [&](Adding adding) {
        for (int i = 0; i < kIcons; ++i) {
            const auto list = i < 8 ? menu::ImageListKind::Groups : menu::ImageListKind::Items;
            const std::u16string& path = folder.paths()[static_cast<std::size_t>(i)];
            int index = -1;
            if (adding == Adding::DecodedEachTime) {
                if (auto bytes = folder.files().readBytes(path)) index = window.images().add(list, *bytes);
            } else if (auto stamp = folder.files().fileStamp(path)) {
                index = window.images().addFile(list, {path, *stamp, [&] { return folder.files().readBytes(path); }});
            }
            if (index < 0) std::abort();
        }
    };

    auto run = [&](Adding adding, const char* title) {
        Times times;
        // Reserved before the memory is counted, so the figures' own storage does not show as growth.
        for (auto* series : {&times.decode, &times.build, &times.paint, &times.total})
            series->reserve(static_cast<std::size_t>(switches));
        auto oneSwitch = [&](bool measured) {
            const auto start = Clock::now();
            for (auto list : {menu::ImageListKind::Groups, menu::ImageListKind::Items})
                window.images().reset(list, {kIconSize, kIconSize});
            addIcons(adding);
            const auto decoded = Clock::now();
            m.clearGroups();
            for (int g = 0; g < kGroups; ++g) {
                (void)m.insertGroup(u"分组 " + std::u16string(1, static_cast<char16_t>(u'A' + g % 26)));
                (void)m.setGroupImage(g, g % 8);
                (void)m.setGroupTip(g, u"分组说明");
                for (int i = 0; i < kItemsPerGroup; ++i) {
                    const auto n = static_cast<std::size_t>(g * kItemsPerGroup + i);
                    (void)m.insertItem(texts[n], g, menu::RollupMenu::kAppend, i % 32);
                    (void)m.setItemTip(g, i, tips[n]);
                    (void)m.setItemDocumentIndex(g, i, i);
                }
            }
            m.setCurrentGroup(0);
            const auto built = Clock::now();
            ::RedrawWindow(window.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            ::GdiFlush();
            const auto painted = Clock::now();
            if (!measured) return;
            times.decode.push_back(milliseconds(decoded - start));
            times.build.push_back(milliseconds(built - decoded));
            times.paint.push_back(milliseconds(painted - built));
            times.total.push_back(milliseconds(painted - start));
        };

        for (int i = 0; i < 5; ++i) oneSwitch(false);  // fonts, factory, buffers made once; icons decoded once
        pump();
        const win32::GdiObjectCount gdiBefore = win32::liveGdiObjects();
        const std::size_t memoryBefore = heapBytesInUse();
        for (int i = 0; i < switches; ++i) {
            oneSwitch(true);
            if (i % 50 == 0) pump();
        }
        pump();
        const win32::GdiObjectCount gdiAfter = win32::liveGdiObjects();
        const std::size_t memoryAfter = heapBytesInUse();

        std::printf("%s\n", title);
        printRow("add 40 icons", times.decode);
        printRow("rebuild 600 items", times.build);
        printRow("paint to the screen", times.paint);
        printRow("whole switch", times.total);
        std::printf("  GDI objects (%s): before %d, after %d\n",
                    gdiBefore.systemCount ? "system count" : "estimated from Wine's handle table", gdiBefore.objects,
                    gdiAfter.objects);
        std::printf("  heap bytes in use: before %zu, after %zu\n", memoryBefore, memoryAfter);
    };

    std::printf(
        "Preset switch, Windows side: %d icon files (32 -> %d px), %d groups x %d items, one paint; %d "
        "switches each\n",
        kIcons, kIconSize, kGroups, kItemsPerGroup, switches);
    run(Adding::DecodedEachTime, "Every icon read and decoded again:");
    run(Adding::KeptDecoded, "Icons kept decoded by their file's version (as the bar switches):");
    std::printf("  decoded images kept: %zu, %zu bytes\n", window.images().decoded().images(),
                window.images().decoded().bytes());
    ::DestroyWindow(bar);
    return 0;
}
