#include "core/preset_list/preset_list_model.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/json/json_document.hpp"
#include "core/presets/preset_text.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_preset_document_store.hpp"
#include "fakes/fake_preset_list_ports.hpp"
#include "fakes/fake_shell_services.hpp"

namespace tolvane::preset_list {
namespace {

// Records each store as the fake does and, when it succeeds, changes the file as the real
// store would, so the next menu reads the new value.
class FileBackedStore final : public presets::PresetDocumentStore {
public:
    explicit FileBackedStore(fakes::FakeFileSystem& files) : files_(files) {}
    fakes::FakePresetDocumentStore recorded;

    bool storeInt(std::u16string_view path, std::u16string_view key, int value) override {
        return recorded.storeInt(path, key, value);
    }
    bool storeBool(std::u16string_view path, std::u16string_view key, bool value) override {
        if (!recorded.storeBool(path, key, value)) return false;
        json::JsonDocument document;
        (void)presets::parsePresetText(document, presets::presetTextOf(files_.readBytes(path).value_or("{}")));
        (void)document.setBoolW(key, value);
        files_.edit(path, presets::presetFileBytes(document));
        return true;
    }

private:
    fakes::FakeFileSystem& files_;
};

class PresetListTest : public testing::Test {
protected:
    const std::u16string dir = u"C:\\Tolvane";
    fakes::FakePresetListView view;
    fakes::FakePresetFolders folders;
    fakes::FakeFileSystem files;
    FileBackedStore documents{files};
    fakes::FakeShellServices shell;
    fakes::RecordingPresetLoading loading;
    std::u16string active = u"default";
    PresetListModel model{{view, folders, files, documents, shell, loading}, dir, [this] { return active; }};

    std::u16string folder(std::u16string_view name) const { return dir + u"\\preset\\" + std::u16string(name); }
    std::u16string config(std::u16string_view name) const { return folder(name) + u"\\config.json"; }

    // A preset folder with its main document; the folder is listed after those added before.
    void addPreset(std::u16string_view name, std::string_view document = "{}") {
        folders.names.emplace_back(name);
        files.edit(config(name), document);
    }
    // Opens the list and does what the user does while it shows.
    void whileOpen(std::function<void()> doing) {
        view.whileOpen = std::move(doing);
        model.open();
    }
    int rowOf(std::u16string_view name) const {
        const auto names = view.rowNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }
    // The row menu's state for a row, the menu dismissed.
    RowMenuState menuOf(std::u16string_view name) {
        view.menuAnswer.reset();
        model.rowMenuRequested(rowOf(name));
        return view.menus.back();
    }
    void choose(std::u16string_view name, RowCommand command) {
        view.menuAnswer = command;
        model.rowMenuRequested(rowOf(name));
    }
};

TEST_F(PresetListTest, ListsThePresetFoldersInNaturalOrderWithTheirDescriptions) {
    for (auto name : {u"p10", u"default", u"中文", u"P9", u"CON", u"notepad"}) addPreset(name);
    files.edit(folder(u"P9") + u"\\desc.txt", "\xEF\xBB\xBF\xE4\xB9\x9D\r\n");  // "九" after a byte-order mark
    files.edit(folder(u"中文") + u"\\desc.txt", "Chinese");
    files.unreadable.insert(folder(u"notepad") + u"\\desc.txt");
    files.edit(folder(u"notepad") + u"\\desc.txt", "unreadable");
    model.open();

    EXPECT_EQ(folders.listed, std::vector<std::u16string>{dir + u"\\preset"});
    ASSERT_EQ(view.shown.size(), 1u);
    // A device name cannot be a preset the bar loads; a missing or unreadable desc.txt shows empty.
    const std::vector<PresetRow> rows{
        {u"default", u""}, {u"notepad", u""}, {u"P9", u"九"}, {u"p10", u""}, {u"中文", u"Chinese"}};
    EXPECT_EQ(view.shown[0].rows, rows);
    EXPECT_EQ(view.shown[0].activeLabel, u"当前激活: default");
    EXPECT_EQ(view.shown[0].activeRow, 0);
    EXPECT_FALSE(model.isOpen());
}

TEST_F(PresetListTest, TheLabelAndSelectionShowThePresetActiveWhenTheListOpens) {
    for (auto name : {u"default", u"Notepad", u"calc"}) addPreset(name);
    struct Case {
        std::u16string active;
        int activeRow;
    };
    const Case cases[] = {{u"notepad", 2}, {u"calc", 0}, {u"gone", -1}, {u"", -1}};
    for (const Case& c : cases) {
        active = c.active;
        model.open();
        EXPECT_EQ(view.shown.back().activeLabel, u"当前激活: " + c.active);
        EXPECT_EQ(view.shown.back().activeRow, c.activeRow) << std::string(c.active.begin(), c.active.end());
    }
}

TEST_F(PresetListTest, OpeningWhileOpenShowsNoSecondWindow) {
    addPreset(u"default");
    whileOpen([&] {
        EXPECT_TRUE(model.isOpen());
        model.open();
    });
    EXPECT_EQ(view.shown.size(), 1u);
}

TEST_F(PresetListTest, TheMenuMarksEnabledPresetsAsTheBarTreatsThem) {
    addPreset(u"default");
    addPreset(u"missingKey", R"({"delay": 100})");
    addPreset(u"on", R"({"enable": true})");
    addPreset(u"off", R"({"enable": false})");
    addPreset(u"broken", R"({"enable": true,)");
    addPreset(u"blank", "  \r\n");
    folders.names.emplace_back(u"noConfig");
    whileOpen([&] {
        struct Case {
            std::u16string_view name;
            bool checked;
        };
        const Case cases[] = {{u"missingKey", true}, {u"on", true},     {u"off", false},
                              {u"broken", false},    {u"blank", false}, {u"noConfig", false}};
        for (const Case& c : cases) EXPECT_EQ(menuOf(c.name), (RowMenuState{c.checked, true, true})) << rowOf(c.name);

        // No row selected: only "目录" stays, and choosing it shows nothing.
        EXPECT_EQ(menuOf(u"none"), (RowMenuState{false, false, false}));
        view.menuAnswer = RowCommand::ShowFolder;
        model.rowMenuRequested(-1);
        EXPECT_TRUE(shell.shownInFolder.empty());
    });
}

TEST_F(PresetListTest, RowsMarkThePresetsTheBarWouldRefuse) {
    addPreset(u"default");
    addPreset(u"missingKey", R"({"delay": 100})");
    addPreset(u"on", R"({"enable": true})");
    addPreset(u"off", R"({"enable": false})");
    addPreset(u"broken", R"({"enable": true,)");
    addPreset(u"blank", "  \r\n");
    folders.names.emplace_back(u"noConfig");
    model.open();
    struct Case {
        std::u16string_view name;
        PresetState state;
        std::u16string_view shown;
    };
    const Case cases[] = {{u"default", PresetState::Enabled, u""},
                          {u"missingKey", PresetState::Enabled, u""},
                          {u"on", PresetState::Enabled, u""},
                          {u"off", PresetState::Disabled, u"已禁用"},
                          {u"broken", PresetState::Unreadable, u"无法载入"},
                          {u"blank", PresetState::Unreadable, u"无法载入"},
                          {u"noConfig", PresetState::Unreadable, u"无法载入"}};
    for (const Case& c : cases) {
        const int row = rowOf(c.name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(view.rows[static_cast<std::size_t>(row)].state, c.state) << row;
        EXPECT_EQ(stateText(view.rows[static_cast<std::size_t>(row)].state), c.shown) << row;
    }
}

TEST_F(PresetListTest, EnableWritesTheOppositeOfTheMarkAndTheMarkFollowsTheFile) {
    addPreset(u"default");
    addPreset(u"missingKey", R"({"delay": 100})");
    addPreset(u"off", R"({"enable": false})");
    whileOpen([&] {
        auto stateShown = [&](std::u16string_view name) {
            return view.rows[static_cast<std::size_t>(rowOf(name))].state;
        };
        choose(u"missingKey", RowCommand::Enable);
        choose(u"off", RowCommand::Enable);
        EXPECT_FALSE(menuOf(u"missingKey").enableChecked);
        EXPECT_TRUE(menuOf(u"off").enableChecked);
        EXPECT_EQ(stateShown(u"missingKey"), PresetState::Disabled);
        EXPECT_EQ(stateShown(u"off"), PresetState::Enabled);
        choose(u"off", RowCommand::Enable);
        EXPECT_FALSE(menuOf(u"off").enableChecked);
        EXPECT_EQ(stateShown(u"off"), PresetState::Disabled);
        // A row deleted after its state changed is still found and taken out.
        choose(u"off", RowCommand::Delete);
        EXPECT_EQ(rowOf(u"off"), -1);
    });
    using Store = fakes::FakePresetDocumentStore::Store;
    EXPECT_EQ(documents.recorded.stores, (std::vector<Store>{{config(u"missingKey"), u"enable", false},
                                                             {config(u"off"), u"enable", true},
                                                             {config(u"off"), u"enable", false}}));
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(PresetListTest, AFailedWriteLeavesTheMarkAndSaysSo) {
    addPreset(u"default");
    addPreset(u"on", R"({"enable": true})");
    documents.recorded.succeeds = false;
    whileOpen([&] {
        choose(u"on", RowCommand::Enable);
        EXPECT_TRUE(menuOf(u"on").enableChecked);
        EXPECT_EQ(view.rows[static_cast<std::size_t>(rowOf(u"on"))].state, PresetState::Enabled);
    });
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find(u"preset\\on\\config.json"), std::u16string::npos);
}

TEST_F(PresetListTest, ADocumentThatCannotBeReadIsNotWrittenAndTheUserIsTold) {
    addPreset(u"default");
    addPreset(u"broken", R"({"enable": )");
    folders.names.emplace_back(u"noConfig");
    whileOpen([&] {
        choose(u"broken", RowCommand::Enable);
        choose(u"noConfig", RowCommand::Enable);
    });
    EXPECT_TRUE(documents.recorded.stores.empty());
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_NE(view.messages[0].find(u"preset\\broken\\config.json"), std::u16string::npos);
    EXPECT_NE(view.messages[1].find(u"preset\\noConfig\\config.json"), std::u16string::npos);
}

TEST_F(PresetListTest, FolderShowsTheMainDocumentSelectedOrElseThePresetsFolder) {
    addPreset(u"default");
    addPreset(u"notepad");
    whileOpen([&] { choose(u"notepad", RowCommand::ShowFolder); });
    EXPECT_EQ(shell.shownInFolder, std::vector<std::u16string>{config(u"notepad")});
    EXPECT_TRUE(view.messages.empty());

    shell.shownInFolder.clear();
    shell.succeeds = false;
    whileOpen([&] { choose(u"notepad", RowCommand::ShowFolder); });
    EXPECT_EQ(shell.shownInFolder, (std::vector<std::u16string>{config(u"notepad"), folder(u"notepad")}));
    EXPECT_EQ(view.messages.size(), 1u);
}

TEST_F(PresetListTest, DeleteAsksThenMovesTheFolderToTheRecycleBinAndDropsTheRow) {
    for (auto name : {u"default", u"calc", u"notepad", u"word"}) addPreset(name);
    whileOpen([&] {
        choose(u"notepad", RowCommand::Delete);
        EXPECT_EQ(view.rowNames(), (std::vector<std::u16string>{u"calc", u"default", u"word"}));
        // The rows that follow move up: the menu of the row now in its place acts on that row.
        choose(u"word", RowCommand::Delete);
    });
    EXPECT_EQ(view.questions,
              (std::vector<std::u16string>{u"确定删除吗?\n\n预设: notepad", u"确定删除吗?\n\n预设: word"}));
    EXPECT_EQ(folders.recycled, (std::vector<std::u16string>{folder(u"notepad"), folder(u"word")}));
    EXPECT_EQ(view.rowNames(), (std::vector<std::u16string>{u"calc", u"default"}));
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(PresetListTest, DeleteKeepsTheRowWhenCancelledOrWhenTheFolderStays) {
    for (auto name : {u"default", u"notepad"}) addPreset(name);
    view.confirmAnswer = false;
    whileOpen([&] { choose(u"notepad", RowCommand::Delete); });
    EXPECT_TRUE(folders.recycled.empty());
    EXPECT_EQ(view.rowNames(), (std::vector<std::u16string>{u"default", u"notepad"}));
    EXPECT_TRUE(view.messages.empty());

    view.confirmAnswer = true;
    folders.recycleSucceeds = false;
    whileOpen([&] { choose(u"notepad", RowCommand::Delete); });
    EXPECT_EQ(folders.recycled, std::vector<std::u16string>{folder(u"notepad")});
    EXPECT_EQ(view.rowNames(), (std::vector<std::u16string>{u"default", u"notepad"}));
    EXPECT_EQ(view.messages.size(), 1u);
}

// A mapping left in config.ini would send its program to a preset that is gone: the question
// names the programs, and their mappings leave with the folder (the file stays in its UTF-8).
TEST_F(PresetListTest, DeleteTakesThePresetsMappingsOutOfConfigIni) {
    for (auto name : {u"default", u"wordpad", u"calc"}) addPreset(name);
    const std::u16string ini = dir + u"\\config.ini";
    const std::string mark = "\xEF\xBB\xBF";
    files.edit(ini, mark + text::utf16ToUtf8(u"[特定应用]\r\nwordpad.exe=wordpad\r\n写字板.exe=WordPad\r\n"
                                             u"calc.exe=calc\r\n"));
    whileOpen([&] { choose(u"wordpad", RowCommand::Delete); });
    EXPECT_EQ(view.questions,
              (std::vector<std::u16string>{u"确定删除吗?\n\n预设: wordpad\n"
                                           u"config.ini 中关联到它的程序也一并删除: wordpad.exe, 写字板.exe"}));
    EXPECT_EQ(files.files.at(ini), mark + text::utf16ToUtf8(u"[特定应用]\r\ncalc.exe=calc\r\n"));
    EXPECT_TRUE(view.messages.empty());

    // Cancelled, or the folder stays: the mapping stays too. Stored nowhere: the user is told.
    struct Case {
        const char* name;
        bool confirmed, recycled, writable;
        std::size_t messages;
    };
    for (const Case& c : {Case{"cancelled", false, true, true, 0}, Case{"folder_stays", true, false, true, 1},
                          Case{"ini_held_open", true, true, false, 1}}) {
        SCOPED_TRACE(c.name);
        view.messages.clear();
        view.confirmAnswer = c.confirmed;
        folders.recycleSucceeds = c.recycled;
        files.readOnly.clear();
        if (!c.writable) files.readOnly.insert(ini);
        files.edit(ini, text::utf16ToCp936(u"[特定应用]\r\ncalc.exe=calc\r\n"));
        whileOpen([&] { choose(u"calc", RowCommand::Delete); });
        EXPECT_EQ(files.files.at(ini), text::utf16ToCp936(u"[特定应用]\r\ncalc.exe=calc\r\n"));
        ASSERT_EQ(view.messages.size(), c.messages);
        if (!c.writable) EXPECT_NE(view.messages[0].find(ini), std::u16string::npos);
    }
}

TEST_F(PresetListTest, DeleteRefusesTheDefaultAndTheActivePreset) {
    for (auto name : {u"Default", u"notepad", u"calc"}) addPreset(name);
    active = u"Notepad";  // the bar names presets as asked; Windows finds the folder whatever the case
    whileOpen([&] {
        choose(u"Default", RowCommand::Delete);
        choose(u"notepad", RowCommand::Delete);
    });
    EXPECT_TRUE(view.questions.empty());
    EXPECT_TRUE(folders.recycled.empty());
    EXPECT_EQ(view.rowNames().size(), 3u);
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_NE(view.messages[0].find(u"Default"), std::u16string::npos);
    EXPECT_NE(view.messages[1].find(u"notepad"), std::u16string::npos);
}

TEST_F(PresetListTest, ActivatingARowLoadsItsMainDocumentForNoApplicationAndCloses) {
    for (auto name : {u"default", u"notepad"}) addPreset(name);
    whileOpen([&] {
        model.rowActivated(-1);  // Enter with no row selected
        EXPECT_EQ(view.closes, 0);
        model.rowActivated(rowOf(u"notepad"));
    });
    using Load = fakes::RecordingPresetLoading::Load;
    EXPECT_EQ(loading.loads, (std::vector<Load>{{u"notepad", u"", u""}}));
    EXPECT_EQ(view.closes, 1);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(PresetListTest, AFailedLoadStillClosesAndADisabledPresetIsNamed) {
    addPreset(u"default");
    addPreset(u"broken", "{");
    addPreset(u"off", R"({"enable": false})");
    loading.succeeds = false;
    // The loader reports a broken document itself; a disabled one it refuses without a word.
    whileOpen([&] { model.rowActivated(rowOf(u"broken")); });
    EXPECT_TRUE(view.messages.empty());
    whileOpen([&] { model.rowActivated(rowOf(u"off")); });
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find(u"off"), std::u16string::npos);
    EXPECT_EQ(view.closes, 2);
}

}  // namespace
}  // namespace tolvane::preset_list
