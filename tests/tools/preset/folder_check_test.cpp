#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/encoding.hpp"
#include "tools/preset/app_map_note.hpp"
#include "tools/preset/preset_check.hpp"
#include "tools/preset/preset_tool.hpp"

namespace tolvane::preset {
namespace {

// A program directory with preset\NAME in it, as the bar lays them out.
class PresetCheckFolder : public testing::Test {
protected:
    void SetUp() override {
        program = std::filesystem::temp_directory_path() /
                  ("tolvane_preset_check_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        dir = program / "preset" / "sai";
        std::filesystem::create_directories(dir / "icons");
    }
    void TearDown() override { std::filesystem::remove_all(program); }

    static void writeFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const std::string& bytes) { writeFile(dir / name, bytes); }
    void writeConfigIni(std::u16string_view text) { writeFile(program / "config.ini", text::utf16ToCp936(text)); }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return tools::runPresetTool(args, out, err);
    }

    // The output's lines that are no notes.
    std::vector<std::string> findingLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            if (line.find(": note: ") == std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path program;
    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PresetCheckFolder, EveryDocumentIsCheckedInNameOrder) {
    write("icons/a.png", "\x89PNG\r\n\x1A\n");
    write("config.json",
          R"j({"menuIconShow": true, "items": {"g": {"icon": "icons\\a.png"}}, "subMenu": {"x": "b"}})j");
    write("b.json", R"j({"items": {"g": {"icon": "icons/b.png"}}})j");
    write("a.JSON", "{\"delay\": true}");
    write("notes.txt", "{not json");
    std::string folder = dir.generic_string();  // as shown, whichever slash the system's name has
    EXPECT_EQ(run({"check", dir.string()}), tools::kExitFailed);
    EXPECT_EQ(findingLines(),
              (std::vector<std::string>{
                  folder + "/a.JSON:1:11: delay: expected an integer, found a boolean",
                  folder + "/b.json:1:26: items.g.icon: no file \"icons/b.png\" in the preset folder; did you mean "
                           "\"icons/a.png\"?",
                  folder + "/b.json:1:26: items.g.icon: menuIconShow is not true, so the bar shows no group icons",
                  folder + "/a.JSON: nothing leads to this document: no subMenu rule of a document the bar shows "
                           "names \"a\", so the bar never shows it",
                  "tolvane-preset: 4 findings in " + folder}));
    EXPECT_EQ(err.str(), "");
}

TEST_F(PresetCheckFolder, ACleanFolderSaysSoInOneLineAfterItsNotes) {
    write("config.json", "{\"items\": {}}");
    EXPECT_EQ(run({"check", dir.string() + "/"}), tools::kExitOk);
    EXPECT_EQ(findingLines(),
              (std::vector<std::string>{"tolvane-preset: no findings in " + dir.generic_string() + "/"}));
    EXPECT_EQ(err.str(), "");
}

TEST_F(PresetCheckFolder, DocumentsNothingLeadsTo) {
    write("config.json", R"j({"subMenu": {"Brush": "brush"}})j");
    write("brush.json", R"j({"subMenu": {"Size": "size"}})j");
    write("size.json", "{}");
    write("orphan.json", R"j({"subMenu": {"x": "lost"}})j");
    write("lost.json", "{}");
    EXPECT_EQ(run({"check", dir.string()}), tools::kExitFailed);
    const std::string tail = "\", so the bar never shows it";
    EXPECT_EQ(findingLines(),
              (std::vector<std::string>{
                  dir.generic_string() +
                      "/lost.json: nothing leads to this document: no subMenu rule of a document the bar "
                      "shows names \"lost" +
                      tail,
                  dir.generic_string() +
                      "/orphan.json: nothing leads to this document: no subMenu rule of a document the "
                      "bar shows names \"orphan" +
                      tail,
                  "tolvane-preset: 2 findings in " + dir.generic_string()}));
}

// While a document does not parse, its rules are unknown: no document is called unreachable.
TEST_F(PresetCheckFolder, NoReachabilityWhileADocumentDoesNotParse) {
    write("config.json", "{\"subMenu\": {\"x\": \"a\"}, // rules\n}");
    write("a.json", "{}");
    write("b.json", "{}");
    EXPECT_EQ(run({"check", dir.string()}), tools::kExitFailed);
    EXPECT_EQ(out.str().find("nothing leads to"), std::string::npos) << out.str();
}

struct NoteCase {
    const char* name;
    const char16_t* configIni;  // nullptr: no config.ini
    const char* preset;
    const char* document;
    const char* note;  // after "PROGRAM"
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class AppMapNote : public PresetCheckFolder, public testing::WithParamInterface<NoteCase> {};

TEST_P(AppMapNote, SaysWhichApplicationsGetThePreset) {
    const NoteCase& c = GetParam();
    dir = program / "preset" / c.preset;
    std::filesystem::create_directories(dir);
    write("config.json", c.document);
    if (c.configIni != nullptr) writeConfigIni(c.configIni);
    run({"check", dir.string()});
    std::string note = dir.generic_string() + ": note: " + std::string(c.note);
    std::string ini = (program / "config.ini").generic_string();
    for (std::size_t at = note.find("INI"); at != std::string::npos; at = note.find("INI")) note.replace(at, 3, ini);
    EXPECT_NE(out.str().find(note + "\n"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Notes, AppMapNote,
    testing::Values(
        NoteCase{"Mapped", u"[特定应用]\r\nsai2.exe=sai\r\nnotepad.exe=notepad\r\nSAI.EXE=Sai\r\n", "sai", "{}",
                 "INI maps sai2.exe and SAI.EXE to this preset"},
        NoteCase{"NotMapped", u"[特定应用]\r\nnotepad.exe=notepad\r\n", "sai", R"j({"subMenu": {"x": ""}})j",
                 "nothing in INI maps an application to this preset, so the bar shows it only when it is chosen in "
                 "the preset list"},
        NoteCase{"RulesThatNeverRun", u"[特定应用]\r\n", "paint", R"j({"subMenu": {"x": "config"}})j",
                 "nothing in INI maps an application to this preset, so the bar shows it only when it is chosen in "
                 "the preset list; its subMenu rules run only for an application mapped to it"},
        // Saved by an editor that ends lines with LF alone: the bar still finds the application.
        NoteCase{"LineEndsWithoutCr", u"[特定应用]\nsai.exe=sai\nkrita.exe=krita\n", "sai", "{}",
                 "INI maps sai.exe to this preset"},
        NoteCase{"TheDefaultPreset", u"[配置]\r\n", "default", "{}",
                 "nothing in INI maps an application to this preset; as \"default\" it is shown for every "
                 "application without a preset of its own"},
        NoteCase{"NoConfigIniYet", nullptr, "sai", "{}",
                 "no INI yet; the one the bar writes there at its first start maps sai2.exe, sai.exe and "
                 "Photoshop.exe to this preset"}));

// config.ini saved as UTF-8 (by Notepad, or by the bar for a name code page 936 lacks) is
// read as the bar reads it, with or without its byte-order mark.
TEST_F(PresetCheckFolder, AppMapNoteReadsAUtf8ConfigIni) {
    for (const std::string mark : {"\xEF\xBB\xBF", ""}) {
        dir = program / "preset" / "sai";
        std::filesystem::create_directories(dir);
        write("config.json", "{}");
        writeFile(program / "config.ini",
                  mark + text::utf16ToUtf8(u"[特定应用]\r\n메모장.exe=sai\r\n画图.exe=SAI\r\n"));
        out.str("");
        run({"check", dir.string()});
        EXPECT_NE(
            out.str().find((program / "config.ini").generic_string() + " maps 메모장.exe and 画图.exe to this preset"),
            std::string::npos)
            << out.str();
    }
}

struct MapCase {
    const char16_t* ini;
    const char16_t* preset;
    std::vector<std::u16string> apps;
};

class AppsMappedTo : public testing::TestWithParam<MapCase> {};

// The map is read as the bar reads it: key names by the section scan, values by the INI reader.
TEST_P(AppsMappedTo, ReadsTheMapAsTheBarDoes) {
    EXPECT_EQ(appsMappedTo(text::utf16ToCp936(GetParam().ini), GetParam().preset), GetParam().apps);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, AppsMappedTo,
    testing::Values(MapCase{u"[特定应用]\r\na.exe=sai\r\nb.exe= SAI \r\nc.exe=other\r\n", u"sai", {u"a.exe", u"b.exe"}},
                    MapCase{u"[特定应用]\r\n; x.exe=sai\r\n", u"sai", {}},
                    MapCase{u"[配置]\r\na.exe=sai\r\n", u"sai", {}},
                    MapCase{u"[特定应用]\r\n画图.exe=画板\r\n", u"画板", {u"画图.exe"}}, MapCase{u"", u"sai", {}},
                    MapCase{u"[特定应用]\na.exe=sai\nb.exe=other\nc.exe=sai", u"sai", {u"a.exe", u"c.exe"}},
                    MapCase{
                        u"[配置]\n显示托盘=1\n[特定应用]\r\na.exe=sai\nb.exe=sai\r\n", u"sai", {u"a.exe", u"b.exe"}}));

TEST_F(PresetCheckFolder, FolderErrors) {
    EXPECT_EQ(run({"check", dir.string()}), tools::kExitFailed);
    EXPECT_EQ(findingLines(),
              (std::vector<std::string>{dir.generic_string() + "/config.json: the preset has no main document",
                                        "tolvane-preset: 1 finding in " + dir.generic_string()}));
    EXPECT_EQ(run({"check", (dir / "missing").string()}), tools::kExitFailed);
    EXPECT_NE(out.str().find("cannot list the preset folder"), std::string::npos) << out.str();
    EXPECT_EQ(run({"check"}), tools::kExitUsage);
    EXPECT_EQ(run({"check", "a", "b"}), tools::kExitUsage);
}

}  // namespace
}  // namespace tolvane::preset
