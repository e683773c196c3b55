// Shows the roll-up menu as the bar would, to look at under Wine:
//   menu_probe [SECONDS [ROW]]
// Two bars: a wide one with icons and texts, the mouse resting on its ROW (default 4)
// so the row's highlight and tooltip show; and a narrow one like the bar's design size
// that slides its long group open, which then scrolls. Icons are drawn here and go
// through the image lists as PNG files. Events are printed as they come. Ends after
// SECONDS (default 10).
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "menu_image_files.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/menu/rollup_menu_window.hpp"

using namespace tolvane;
using win32::test_images::Picture;

namespace {

// Prints every event, so a click under xdotool can be seen to arrive.
class PrintingEvents final : public menu::MenuEvents {
public:
    void groupClicked(menu::GroupRef g) override { std::printf("groupClicked %d\n", g.group); }
    void itemClicked(menu::ItemRef i) override { std::printf("itemClicked %d/%d\n", i.group, i.item); }
    void groupRightClicked(menu::GroupRef g) override { std::printf("groupRightClicked %d\n", g.group); }
    void itemRightClicked(menu::ItemRef i) override { std::printf("itemRightClicked %d/%d\n", i.group, i.item); }
    void leftPressed(menu::Point p) override { std::printf("leftPressed %d,%d\n", p.x, p.y); }
    void rightPressed(menu::Point p) override { std::printf("rightPressed %d,%d\n", p.x, p.y); }
    void leftReleased(menu::Point p) override { std::printf("leftReleased %d,%d\n", p.x, p.y); }
    void doubleClicked(menu::Point p) override { std::printf("doubleClicked %d,%d\n", p.x, p.y); }
};

// A glyph as a test of a point in the unit square.
using Glyph = std::function<bool(double x, double y)>;

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

const Glyph kBrush = [](double x, double y) {
    return segmentDistance(x, y, 0.33, 0.67, 0.72, 0.28) < 0.075 || std::hypot(x - 0.3, y - 0.7) < 0.12;
};
const Glyph kEraser = [](double x, double y) {
    const double u = (x - y) * 0.7071, v = (x + y - 1) * 0.7071;  // rotated by 45 degrees
    return std::abs(u) < 0.3 && std::abs(v) < 0.14 && !(u < -0.05 && std::abs(v) < 0.08);
};
const Glyph kLayers = [](double x, double y) {
    auto diamond = [](double x, double y, double cy) { return std::abs(x - 0.5) / 0.3 + std::abs(y - cy) / 0.14; };
    const double top = diamond(x, y, 0.4), bottom = diamond(x, y, 0.6);
    return top <= 1 || (bottom <= 1 && bottom > 0.7 && y > 0.5);
};
const Glyph kRing = [](double x, double y) {
    const double r = std::hypot(x - 0.5, y - 0.5);
    return r < 0.28 && r > 0.17;
};
const Glyph kFill = [](double x, double y) {
    // A drop: a circle with a point on top.
    return std::hypot(x - 0.5, y - 0.58) < 0.2 || (y > 0.22 && y < 0.58 && std::abs(x - 0.5) < (y - 0.22) * 0.55);
};
const Glyph kCrop = [](double x, double y) {
    const bool a =
        (std::abs(x - 0.35) < 0.05 && y > 0.2 && y < 0.68) || (std::abs(y - 0.65) < 0.05 && x > 0.3 && x < 0.8);
    const bool b =
        (std::abs(x - 0.65) < 0.05 && y > 0.32 && y < 0.8) || (std::abs(y - 0.35) < 0.05 && x > 0.2 && x < 0.7);
    return a || b;
};
const Glyph kText = [](double x, double y) {
    return (y > 0.24 && y < 0.34 && x > 0.26 && x < 0.74) || (std::abs(x - 0.5) < 0.06 && y > 0.24 && y < 0.78);
};
const Glyph kStar = [](double x, double y) {
    const double a = std::atan2(y - 0.52, x - 0.5), r = std::hypot(x - 0.5, y - 0.52);
    const double k = std::cos(5 * (a + 1.5708)) * 0.5 + 0.5;
    return r < 0.16 + 0.15 * k * k * k;
};

std::uint32_t mixColour(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int s) {
        return static_cast<std::uint32_t>(((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t + 0.5) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// A rounded tile in a soft vertical gradient with a white glyph, antialiased by 4 x 4 samples.
std::string iconFile(int size, std::uint32_t top, std::uint32_t bottom, const Glyph& glyph) {
    Picture picture(size, size, 0);
    const double radius = 0.24;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int tile = 0, mark = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double x = (px + (sx + 0.5) / 4) / size, y = (py + (sy + 0.5) / 4) / size;
                    const double qx = std::max(std::abs(x - 0.5) - (0.5 - radius), 0.0);
                    const double qy = std::max(std::abs(y - 0.5) - (0.5 - radius), 0.0);
                    if (std::hypot(qx, qy) > radius) continue;
                    ++tile;
                    if (glyph(x, y)) ++mark;
                }
            if (tile == 0) continue;
            const std::uint32_t base = mixColour(top, bottom, (py + 0.5) / size);
            const std::uint32_t colour = mixColour(base, 0xFFFFFF, tile ? static_cast<double>(mark) / tile : 0);
            picture.at(px, py) = (static_cast<std::uint32_t>(tile * 255 / 16) << 24) | colour;
        }
    return win32::test_images::pngOf(picture);
}

struct IconStyle {
    std::uint32_t top, bottom;
    Glyph glyph;
};

const std::vector<IconStyle> kIcons = {
    {0x7AB8FF, 0x2F6FE0, kBrush}, {0xFF9AA8, 0xE0485F, kEraser}, {0x9EE6B4, 0x2FA866, kLayers},
    {0xC6A8FF, 0x7B4FE0, kRing},  {0x7FE0F0, 0x1E9DB8, kFill},   {0xFFCF86, 0xE88A1E, kCrop},
    {0xA9B4C6, 0x56627A, kText},  {0xFFE27A, 0xE0A400, kStar},
};

// A pop-up standing in for the bar window: a thin frame around the menu.
HWND makeBar(int x, int y, int width, int height) {
    HWND bar = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_BORDER, x, y, width,
                                 height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::ShowWindow(bar, SW_SHOWNOACTIVATE);
    return bar;
}

void fill(win32::RollupMenuWindow& window, bool wide) {
    win32::Win32MenuImages& images = window.images();
    const int itemIcon = wide ? 20 : 24;
    images.reset(menu::ImageListKind::Items, {itemIcon, itemIcon});
    images.reset(menu::ImageListKind::Groups, {16, 16});
    for (const IconStyle& icon : kIcons) {
        (void)images.add(menu::ImageListKind::Items, iconFile(itemIcon, icon.top, icon.bottom, icon.glyph));
        (void)images.add(menu::ImageListKind::Groups, iconFile(16, icon.top, icon.bottom, icon.glyph));
    }
    menu::RollupMenu& m = window.menu();
    m.setItemImageSize({itemIcon, itemIcon});
    m.setGroupImageSize({16, 16});
    m.setGroupFont({u"Microsoft YaHei", 9, true});
    m.setItemFont({u"Microsoft YaHei", 9});
    m.setGroupTextColor(0x3A3430);
    m.setItemTextColor(0x2A2622);
    m.setScrollSpeed(40);
    struct Row {
        const char16_t* text;
        int image;
        const char16_t* tip;
    };
    struct Group {
        const char16_t* name;
        int image;
        std::vector<Row> rows;
    };
    const std::vector<Group> groups = {
        {u"常用",
         0,
         {{u"画笔", 0, u"<b>画笔</b> (B)<br>压感控制<c=gray>粗细与不透明度</c>"},
          {u"橡皮擦", 1, u"<b>橡皮擦</b> (E)<br><i>软边</i>擦除"},
          {u"新建图层", 2, u"<b>新建图层</b><p>快捷键 <c=blue>Ctrl+Shift+N</c>"},
          {u"选区", 3, u"套索与矩形选区"},
          {u"填充", 4, u"<backcolor=0xF7F0E8><bordercolor=0x9A7B5C>油漆桶填充<br><c=0x3060C0>容差 32</c>"},
          {u"裁剪", 5, u"裁剪画布"}}},
        {u"图层", 2, {{u"合并图层", 2, u""}, {u"复制图层", 2, u""}, {u"锁定透明", 3, u""}}},
        {u"文字与形状", 6, {}},
        {u"收藏", 7, {}},
    };
    for (const Group& g : groups) {
        (void)m.insertGroup(g.name);
        const int gi = m.groupCount() - 1;
        if (wide) (void)m.setGroupImage(gi, g.image);
        int item = 0;
        for (const Row& row : g.rows) {
            (void)m.insertItem(wide ? row.text : u"", gi, menu::RollupMenu::kAppend, row.image);
            if (row.tip[0]) (void)m.setItemTip(gi, item, row.tip);
            ++item;
        }
    }
    // The favourites: more rows than fit, so the group scrolls.
    for (int i = 0; i < 14; ++i)
        (void)m.insertItem(wide ? u"收藏 " + std::u16string(1, static_cast<char16_t>(u'A' + i)) : u"", 3,
                           menu::RollupMenu::kAppend, i % 8);
    (void)m.setGroupTip(0, u"常用工具");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int seconds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 10;
    const int restRow = argc > 2 ? std::max(0, _wtoi(argv[2])) : 4;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    win32::Win32Timers timers;
    PrintingEvents events;

    const int wideWidth = 200, wideHeight = 400;
    HWND wideBar = makeBar(120, 120, wideWidth, wideHeight);
    win32::RollupMenuWindow wide(timers, events);
    if (!wide.create({.parent = wideBar, .rect = {0, 0, wideWidth - 2, wideHeight - 2}, .dpi = 96})) return 1;
    fill(wide, true);

    const int narrowWidth = 48, narrowHeight = 300;
    HWND narrowBar = makeBar(360, 120, narrowWidth, narrowHeight);
    win32::RollupMenuWindow narrow(timers, events);
    if (!narrow.create({.parent = narrowBar, .rect = {0, 0, narrowWidth - 2, narrowHeight - 2}, .dpi = 96})) return 1;
    fill(narrow, false);

    narrow.menu().setCurrentGroup(3);
    (void)narrow.menu().scrollRows(2);

    // The mouse rests on a row of the wide bar: it shows hot, then its tip.
    const menu::Rect row = wide.menu().layout().openArea()->rowRect(restRow);
    POINT rest{row.left + row.width / 2, row.top + row.height / 2};
    ::ClientToScreen(wide.handle(), &rest);
    ::SetCursorPos(rest.x, rest.y);

    const DWORD end = ::GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    MSG message{};
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    ::DestroyWindow(narrowBar);
    ::DestroyWindow(wideBar);
    return 0;
}
