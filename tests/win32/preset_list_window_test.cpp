// The preset list for real: folders on disk listed in order with their descriptions, the
// window over a disabled owner, the keys, the mouse and the row menu reaching the model,
// and a preset folder moved to the Recycle Bin.
#include "win32/preset_list/preset_list_window.hpp"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/preset_list/preset_list_model.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_preset_document_store.hpp"
#include "fakes/fake_preset_list_ports.hpp"
#include "fakes/fake_shell_services.hpp"
#include "message_pump.hpp"
#include "win32/base/dpi.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window.hpp"
#include "win32/files/win32_file_system.hpp"
#include "win32/preset_list/win32_preset_folders.hpp"

namespace tolvane::win32 {
namespace {

bool isDirectory(const std::u16string& path) {
    const DWORD attributes = ::GetFileAttributesW(toWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void writeFile(const std::u16string& path, std::string_view bytes) {
    FileHandle file(::CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

// Deletes a folder and everything in it for good.
void removeTree(const std::u16string& path) {
    WIN32_FIND_DATAW found{};
    FindHandle search(::FindFirstFileW(toWide(path + u"\\*").c_str(), &found));
    if (search) {
        do {
            const std::u16string name = fromWide(found.cFileName);
            if (name == u"." || name == u"..") continue;
            const std::u16string child = path + u"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(child);
            else
                ::DeleteFileW(toWide(child).c_str());
        } while (::FindNextFileW(search.get(), &found));
    }
    search.reset();
    ::RemoveDirectoryW(toWide(path).c_str());
}

// A program directory of the test's own under the temporary folder, removed at the end.
class ProgramDirectory {
public:
    explicit ProgramDirectory(std::u16string_view name) {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        path_ = fromWide(temp) + std::u16string(name) + fromWide(std::to_wstring(::GetCurrentProcessId()));
        removeTree(path_);
        ::CreateDirectoryW(toWide(path_).c_str(), nullptr);
        ::CreateDirectoryW(toWide(presets()).c_str(), nullptr);
    }
    ProgramDirectory(const ProgramDirectory&) = delete;
    ProgramDirectory& operator=(const ProgramDirectory&) = delete;
    ~ProgramDirectory() { removeTree(path_); }

    const std::u16string& path() const { return path_; }
    std::u16string presets() const { return path_ + u"\\preset"; }
    std::u16string preset(std::u16string_view name) const { return presets() + u"\\" + std::u16string(name); }
    void addPreset(std::u16string_view name, std::string_view config = "{}") const {
        ::CreateDirectoryW(toWide(preset(name)).c_str(), nullptr);
        writeFile(preset(name) + u"\\config.json", config);
    }

private:
    std::u16string path_;
};

TEST(Win32PresetFolders, ListsOnlyTheDirectories) {
    ProgramDirectory program(u"预设目录");
    program.addPreset(u"p1");
    program.addPreset(u"中文 预设");
    ::CreateDirectoryW(toWide(program.preset(u"p1") + u"\\inner").c_str(), nullptr);
    writeFile(program.presets() + u"\\readme.txt", "not a preset");
    Win32PresetFolders folders;

    std::vector<std::u16string> names = folders.listSubdirectories(program.presets());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"p1", u"中文 预设"}));
    EXPECT_EQ(folders.listSubdirectories(program.presets() + u"\\"), folders.listSubdirectories(program.presets()));
    EXPECT_TRUE(folders.listSubdirectories(program.path() + u"\\missing").empty());
}

TEST(Win32PresetFolders, MovesAFolderWithItsFilesToTheRecycleBin) {
    ProgramDirectory program(u"回收预设");
    program.addPreset(u"old 预设");
    ::CreateDirectoryW(toWide(program.preset(u"old 预设") + u"\\icons").c_str(), nullptr);
    writeFile(program.preset(u"old 预设") + u"\\icons\\a.png", "png");
    program.addPreset(u"kept");
    Win32PresetFolders folders;

    EXPECT_TRUE(folders.moveToRecycleBin(program.preset(u"old 预设")));
    EXPECT_FALSE(isDirectory(program.preset(u"old 预设")));
    EXPECT_TRUE(isDirectory(program.preset(u"kept")));
    EXPECT_FALSE(folders.moveToRecycleBin(program.preset(u"missing")));
    EXPECT_FALSE(folders.moveToRecycleBin(u""));
}

// A plain top-level window standing in for the bar.
class OwnerWindow final : public Window<OwnerWindow> {
public:
    bool make() {
        return create({.name = L"TolvanePresetListOwner"},
                      {.style = WS_POPUP | WS_VISIBLE, .x = 600, .y = 100, .width = 40, .height = 300});
    }

private:
    friend class Window<OwnerWindow>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) { return defaultProcedure(message, wParam, lParam); }
};

// Plays steps into the open window from a thread timer, which the window's own loop, a menu's
// and a message box's all dispatch. A step returns false to be tried again at the next tick
// (it waits for something to show). A script that stalls closes what is open.
class Script {
public:
    using Step = std::function<bool()>;
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 50, &Script::tick);
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    ~Script() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    [[nodiscard]] bool done() const { return next_ == steps_.size(); }
    bool timedOut = false;

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_) current_->step();
    }
    void step() {
        if (running_) return;  // a step that opened a menu or a message box: its loop ticks too
        if (++ticks_ > 200) {  // about ten seconds: close whatever is open, innermost first
            timedOut = true;
            ::EndMenu();
            if (HWND box = ::FindWindowW(L"#32770", nullptr)) ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            if (HWND list = ::FindWindowW(kPresetListWindowClass, nullptr)) ::PostMessageW(list, WM_CLOSE, 0, 0);
            return;
        }
        if (done()) return;
        running_ = true;
        if (steps_[next_]()) ++next_;
        running_ = false;
    }

    static inline Script* current_ = nullptr;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticks_ = 0;
    bool running_ = false;
    UINT_PTR timer_ = 0;
};

HWND listWindow() {
    HWND window = ::FindWindowW(kPresetListWindowClass, nullptr);
    return window && ::IsWindowVisible(window) ? window : nullptr;
}
HWND listControl() { return ::GetDlgItem(listWindow(), PresetRows); }
HWND menuWindow() {
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    return menu && ::IsWindowVisible(menu) ? menu : nullptr;
}

std::u16string windowText(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return fromWide(text);
}

std::u16string cell(int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    ::SendMessageW(listControl(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return fromWide(text);
}

// A row as the list shows it: its name, its state's mark and its description.
struct ShownRow {
    std::u16string name;
    std::u16string mark;
    std::u16string description;
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

std::vector<ShownRow> rowsShown() {
    std::vector<ShownRow> rows;
    const int count = static_cast<int>(::SendMessageW(listControl(), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) rows.push_back({cell(row, 0), cell(row, 1), cell(row, 2)});
    return rows;
}

int columnWidth(int column) { return static_cast<int>(::SendMessageW(listControl(), LVM_GETCOLUMNWIDTH, column, 0)); }

// The colour the list is told to draw a row's text in, as it asks its window before drawing the row.
COLORREF textColourOf(int row) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ::SendMessageW(listControl(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr = {listControl(), static_cast<UINT_PTR>(PresetRows), static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(::SendMessageW(listWindow(), WM_NOTIFY, PresetRows, reinterpret_cast<LPARAM>(&draw)),
              CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    draw.nmcd.lItemlParam = item.lParam;
    draw.clrText = RGB(1, 2, 3);  // the list's own choice, kept unless the window changes it
    ::SendMessageW(listWindow(), WM_NOTIFY, PresetRows, reinterpret_cast<LPARAM>(&draw));
    return draw.clrText;
}

int selectedRow() {
    return static_cast<int>(::SendMessageW(listControl(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void select(int row) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = row >= 0 ? state.stateMask : 0;
    ::SendMessageW(listControl(), LVM_SETITEMSTATE, row >= 0 ? row : static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(&state));
}

// The middle of a row's name cell, in the list's client coordinates.
POINT rowPoint(int row) {
    RECT place{LVIR_LABEL, 0, 0, 0};
    ::SendMessageW(listControl(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&place));
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

void press(HWND window, UINT key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// The check and gray flags of the open menu's items, top first.
std::vector<UINT> menuStates() {
    std::vector<UINT> states;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow(), MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i)
        states.push_back(::GetMenuState(menu, i, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED));
    return states;
}

class PresetListWindowTest : public testing::Test {
protected:
    ProgramDirectory program{u"预设列表"};
    OwnerWindow owner;
    Win32PresetFolders folders;
    Win32FileSystem files;
    fakes::FakePresetDocumentStore documents;
    fakes::FakeShellServices shell;
    fakes::RecordingPresetLoading loading;
    std::u16string active = u"p9";

    void SetUp() override {
        ASSERT_TRUE(owner.make());
        program.addPreset(u"default");
        program.addPreset(u"p10", R"({"enable": false})");
        program.addPreset(u"p9");
        program.addPreset(u"中文");
        writeFile(program.preset(u"p10") + u"\\desc.txt", "\xE5\x8D\x81\r\n");                      // 十
        writeFile(program.preset(u"p9") + u"\\desc.txt", "\xEF\xBB\xBF\xE4\xB9\x9D \xE5\x8F\xB7");  // BOM, 九 号
        writeFile(program.presets() + u"\\readme.txt", "not a preset");
    }

    // Opens the list over the owner and plays the steps into it; returns once it closed.
    void run(std::vector<Script::Step> steps) {
        PresetListWindow shown(owner.handle());
        preset_list::PresetListModel list({shown, folders, files, documents, shell, loading}, program.path(),
                                          [this] { return active; });
        shown.bind(&list);
        Script script(std::move(steps));
        list.open();
        EXPECT_FALSE(script.timedOut);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(::FindWindowW(kPresetListWindowClass, nullptr), nullptr);
        EXPECT_TRUE(::IsWindowEnabled(owner.handle()));
    }
    static Script::Step whenShown(std::function<void()> doing) {
        return [doing] {
            if (!listWindow()) return false;
            doing();
            return true;
        };
    }
};

TEST_F(PresetListWindowTest, ShowsTheFoldersInOrderWithDescriptionsOverADisabledOwner) {
    run({whenShown([&] {
        EXPECT_EQ(windowText(listWindow()), u"预设列表");
        EXPECT_EQ(windowText(::GetDlgItem(listWindow(), ActivePresetLabel)), u"当前激活: p9");
        // p10's document says "enable": false: it is marked and greyed.
        const std::vector<ShownRow> rows{
            {u"default", u"", u""}, {u"p9", u"", u"九 号"}, {u"p10", u"已禁用", u"十"}, {u"中文", u"", u""}};
        EXPECT_EQ(rowsShown(), rows);
        const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
        EXPECT_EQ((std::vector{textColourOf(0), textColourOf(1), textColourOf(2), textColourOf(3)}),
                  (std::vector{RGB(1, 2, 3), RGB(1, 2, 3), grey, RGB(1, 2, 3)}));
        EXPECT_EQ(selectedRow(), 1);  // the active preset
        wchar_t title[32] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = title;
        column.cchTextMax = 32;
        for (auto [index, expected] : {std::pair{0, u"名称"}, std::pair{1, u"状态"}, std::pair{2, u"说明"}}) {
            ::SendMessageW(listControl(), LVM_GETCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
            EXPECT_EQ(fromWide(title), expected);
        }
        EXPECT_FALSE(::IsWindowEnabled(owner.handle()));
        EXPECT_EQ(::GetFocus(), listControl());
        press(listControl(), VK_ESCAPE);
    })});
    EXPECT_TRUE(loading.loads.empty());
}

TEST_F(PresetListWindowTest, TheWindowIsAsWideAsItsDescriptionsNeedWithinBounds) {
    struct Case {
        const char* name;
        std::string description;  // p9's, in UTF-8
        int clientWidthAt96;      // 0: between the bounds, the whole description shown
    };
    const Case cases[] = {
        {"short descriptions keep the narrowest window", "\xE4\xB9\x9D", PresetListWindow::kMinClientWidth},
        {"a longer one widens it until it fits", std::string(30, 'w'), 0},
        {"a very long one stops at the widest and is cut", std::string(300, 'w'), PresetListWindow::kMaxClientWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(program.preset(u"p9") + u"\\desc.txt", c.description);
        run({whenShown([&] {
            RECT client{}, list{};
            ::GetClientRect(listWindow(), &client);
            ::GetClientRect(listControl(), &list);
            const int dpi = windowDpi(listWindow());
            const int descriptionWidth = columnWidth(0) + columnWidth(1) + columnWidth(2);
            if (c.clientWidthAt96) {
                EXPECT_EQ(client.right, scaleToDpi(c.clientWidthAt96, dpi));
            } else {
                EXPECT_GT(client.right, scaleToDpi(PresetListWindow::kMinClientWidth, dpi));
                EXPECT_LT(client.right, scaleToDpi(PresetListWindow::kMaxClientWidth, dpi));
                const std::wstring text = toWide(text::utf8ToUtf16(c.description));
                const int needed = static_cast<int>(
                    ::SendMessageW(listControl(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
                EXPECT_GE(columnWidth(2), needed);
            }
            // Every mark fits, also one a row gets while the list shows.
            for (const wchar_t* mark : {L"已禁用", L"无法载入"})
                EXPECT_GE(columnWidth(1),
                          ::SendMessageW(listControl(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(mark)));
            // The columns fill the list and never need a scroll bar across.
            EXPECT_EQ(descriptionWidth, list.right);
            EXPECT_FALSE(::GetWindowLongW(listControl(), GWL_STYLE) & WS_HSCROLL);
            press(listControl(), VK_ESCAPE);
        })});
    }
}

TEST_F(PresetListWindowTest, EnterOrADoubleClickActivatesARow) {
    struct Case {
        const char* name;
        std::function<void()> doing;
        std::u16string loaded;
    };
    const Case cases[] = {
        {"Enter on the selected row",
         [] {
             select(2);
             press(listControl(), VK_RETURN);
         },
         u"p10"},
        {"a double click on a row",
         [] {
             const POINT at = rowPoint(3);
             ::PostMessageW(listControl(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
             ::PostMessageW(listControl(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
         },
         u"中文"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loading.loads.clear();
        run({whenShown(c.doing)});
        using Load = fakes::RecordingPresetLoading::Load;
        EXPECT_EQ(loading.loads, (std::vector<Load>{{c.loaded, u"", u""}}));
    }
}

TEST_F(PresetListWindowTest, TheRowMenuShowsTheRowsStatesAndItsChoiceReachesTheModel) {
    run({whenShown([] {
             const POINT at = rowPoint(2);  // p10, whose document has "enable": false
             ::PostMessageW(listControl(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
             ::PostMessageW(listControl(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
         }),
         [] {
             if (!menuWindow()) return false;
             EXPECT_EQ(menuStates(), (std::vector<UINT>{0, 0, 0}));
             press(menuWindow(), VK_DOWN);
             press(menuWindow(), VK_DOWN);
             press(menuWindow(), VK_RETURN);  // "目录"
             return true;
         },
         [] {
             if (menuWindow()) return false;
             // The menu key with no row selected: only "目录" can be chosen.
             select(-1);
             ::PostMessageW(listControl(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(listControl()), -1);
             return true;
         },
         [] {
             if (!menuWindow()) return false;
             EXPECT_EQ(menuStates(), (std::vector<UINT>{MF_GRAYED, 0, MF_GRAYED}));
             press(menuWindow(), VK_ESCAPE);
             return true;
         },
         [] {
             if (menuWindow()) return false;
             press(listControl(), VK_ESCAPE);
             return true;
         }});
    EXPECT_EQ(shell.shownInFolder, std::vector<std::u16string>{program.preset(u"p10") + u"\\config.json"});
}

TEST_F(PresetListWindowTest, DeleteAsksAndMovesTheFolderAway) {
    auto openMenuOn = [](int row) {
        return whenShown([row] {
            select(row);
            ::PostMessageW(listControl(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(listControl()), -1);
        });
    };
    auto chooseDelete = [] {
        if (!menuWindow()) return false;
        press(menuWindow(), VK_UP);  // the last item
        press(menuWindow(), VK_RETURN);
        return true;
    };
    run({openMenuOn(3), chooseDelete,
         [] {
             HWND question = ::FindWindowW(L"#32770", L"预设列表");
             if (!question) return false;
             ::PostMessageW(question, WM_COMMAND, IDOK, 0);
             return true;
         },
         [] {
             if (::FindWindowW(L"#32770", nullptr)) return false;
             EXPECT_EQ(rowsShown().size(), 3u);
             press(listControl(), VK_ESCAPE);
             return true;
         }});
    EXPECT_FALSE(isDirectory(program.preset(u"中文")));
    EXPECT_TRUE(isDirectory(program.preset(u"p10")));
}

TEST_F(PresetListWindowTest, AQuitMessageClosesTheListAndReachesTheProgramsLoop) {
    run({whenShown([] { ::PostQuitMessage(3); })});
    MSG quit{};
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 3u);
}

}  // namespace
}  // namespace tolvane::win32
