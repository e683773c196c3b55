#include "tools/preset/preset_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tolvane::preset {
namespace {

constexpr char kPng[] = "\x89PNG\r\n\x1A\n....";

// A preset folder in memory; names take either slash, as on Windows.
class MemoryFiles : public PresetFiles {
public:
    explicit MemoryFiles(std::map<std::u16string, std::string> files) : files_(std::move(files)) {}

    bool exists(std::u16string_view name) const override { return files_.contains(normal(name)); }
    std::optional<std::string> leadingBytes(std::u16string_view name, std::size_t count) const override {
        auto found = files_.find(normal(name));
        if (found == files_.end()) return std::nullopt;
        return found->second.substr(0, count);
    }
    std::vector<std::u16string> names() const override {
        std::vector<std::u16string> names;
        for (const auto& [name, bytes] : files_) names.push_back(name);
        return names;
    }

private:
    static std::u16string normal(std::u16string_view name) {
        std::u16string out(name);
        std::replace(out.begin(), out.end(), u'\\', u'/');
        return out;
    }
    std::map<std::u16string, std::string> files_;
};

const MemoryFiles kFolder({{u"icons/save.png", kPng},
                           {u"icons/open.png", kPng},
                           {u"icons/brush.svg", "<svg/>"},
                           {u"click.wav", "RIFF"},
                           {u"brush.json", "{}"}});

std::vector<std::string> check(std::string_view document) {
    std::vector<std::string> lines;
    for (const Finding& f : checkPresetDocument("config.json", document, kFolder).findings)
        lines.push_back(formatFinding(f, ""));
    return lines;
}

struct CheckCase {
    const char* name;
    std::string document;
    std::vector<std::string> findings;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class PresetCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(PresetCheck, ReportsEachFindingAtItsPlace) { EXPECT_EQ(check(GetParam().document), GetParam().findings); }

INSTANTIATE_TEST_SUITE_P(
    Documents, PresetCheck,
    testing::Values(
        CheckCase{"Clean",
                  R"j({"enable": true, "icon_w": 24, "menusFont": {"font": "Segoe UI", "strickOut": false},
 "window": {"w": 64}, "sound": {"onItemClick": "click.wav"}, "offsetX": "x+mw-w-24", "offsetY": "sin(30)*y",
 "menuIconShow": true, "itemIconShow": true, "opacity": 230, "delay": 0,
 "items": {"文件": {"icon": "icons/save.png", "selected": true, "click": "", "items": {
   "保存": {"tip": "<b>Save</b>", "icon": "icons\\open.png", "click": "key||^s", "rclick": "self||mini"},
   "tip": {"click": "run||./Pidlens.exe {pid}", "sound": "click.wav"}}}},
 "subMenu": {"另存为|Save As": "brush", "x": ""}})j",
                  {}},
        CheckCase{"UnknownKeysWithSuggestions",
                  "{\"minHeight\": 1,\n \"menusFont\": {\"strikeOut\": true, \"underline\": true},\n"
                  " \"frobnicate\": 2, \"items\": {\"g\": {\"tips\": \"\", \"items\": {\"i\": {\"selected\": true}}}}}",
                  {"config.json:1:2: minHeight: unknown key; did you mean \"mxnHeight\"?",
                   "config.json:2:16: menusFont.strikeOut: unknown key; did you mean \"strickOut\"?",
                   "config.json:2:35: menusFont.underline: unknown key; did you mean \"underLine\"?",
                   "config.json:3:2: frobnicate: unknown key",
                   "config.json:3:35: items.g.tips: unknown key; did you mean \"tip\"?",
                   "config.json:3:63: items.g.items.i.selected: unknown key"}},
        CheckCase{"KindsThatDoNotFit",
                  R"j({"menuTextShow": "true", "icon_w": 2.5, "offsetX": 7, "items": [], "window": {"w": null}})j",
                  {"config.json:1:18: menuTextShow: expected a boolean, found a text",
                   "config.json:1:36: icon_w: expected an integer, found a real number",
                   "config.json:1:52: offsetX: expected a text, found an integer",
                   "config.json:1:64: items: expected an object, found an array",
                   "config.json:1:84: window.w: expected an integer, found null"}},
        CheckCase{"NamesPathsCannotReachAreNotesOnly",
                  R"j({"items": {"a.b": {}, "ok": {"items": {"x[1]": {}, "y]": {}, "c:\\d": {}, "fine": {}}}}})j",
                  {"config.json:1:12: note: items.a.b: the group name works on the bar, but get and set paths cannot "
                   "name it: \".\" separates names there",
                   "config.json:1:40: note: items.ok.items.x[1]: the item name works on the bar, but get and set "
                   "paths cannot name it: \"[\" starts an index there",
                   "config.json:1:52: note: items.ok.items.y]: the item name works on the bar, but get and set paths "
                   "cannot name it: \"]\" ends an index there",
                   "config.json:1:62: note: items.ok.items.c:\\d: the item name works on the bar, but get and set "
                   "paths cannot name it: \"\\\" escapes the next character there"}},
        CheckCase{"IconsOutsideTheFolderAreNotLoaded",
                  R"j({"menuIconShow": true, "itemIconShow": true,
 "items": {"g": {"icon": "../shared.png", "items": {"i": {"icon": "C:\\x.png"}}}}})j",
                  {"config.json:2:26: items.g.icon: the icon \"../shared.png\" is not inside the preset folder, so "
                   "the bar does not load it",
                   "config.json:2:67: items.g.items.i.icon: the icon \"C:\\x.png\" is not inside the preset folder, "
                   "so the bar does not load it"}},
        CheckCase{"MissingFilesWithTheNearestName",
                  R"j({"sound": {"onMenuClick": "none.wav", "onItemClick": "clik.wav"}, "menuIconShow": true,
 "itemIconShow": true, "items": {"g": {"icon": "icons/sve.png", "sound": "",
 "items": {"i": {"icon": "icons\\opne.png", "sound": "click.wav"}}}}})j",
                  {"config.json:1:27: sound.onMenuClick: no file \"none.wav\" in the preset folder",
                   "config.json:1:54: sound.onItemClick: no file \"clik.wav\" in the preset folder; did you mean "
                   "\"click.wav\"?",
                   "config.json:2:48: items.g.icon: no file \"icons/sve.png\" in the preset folder; did you mean "
                   "\"icons/save.png\"?",
                   "config.json:3:26: items.g.items.i.icon: no file \"icons\\opne.png\" in the preset folder; did you "
                   "mean \"icons/open.png\"?"}},
        CheckCase{"IconsThatAreNoImagesOrAreNotShown",
                  R"j({"items": {"g": {"icon": "icons/brush.svg", "items": {"i": {"icon": "icons/save.png"},
 "j": {"icon": "icons/open.png"}}}}, "itemIconShow": false})j",
                  {"config.json:1:26: items.g.icon: the icon \"icons/brush.svg\" is not a PNG, ICO, BMP, JPEG or GIF "
                   "image, so the bar shows none",
                   "config.json:1:26: items.g.icon: menuIconShow is not true, so the bar shows no group icons",
                   "config.json:1:69: items.g.items.i.icon: itemIconShow is not true, so the bar shows no item "
                   "icons"}},
        CheckCase{"OffsetsThatDoNotEvaluate",
                  R"j({"offsetX": "x/(mw-800)", "offsetY": ""})j",
                  {"config.json:1:13: offsetX: \"x/(mw-800)\" does not evaluate (tried as 100/(800-800), with the "
                   "window at 100,100 sized 800x600 and the bar 64x300)",
                   "config.json:1:38: offsetY: \"\" does not evaluate (tried as , with the window at 100,100 sized "
                   "800x600 and the bar 64x300)"}},
        CheckCase{"OffsetsAreTriedWithTheStoredBarSize",
                  R"j({"window": {"w": 120, "h": 40}, "offsetX": "x/(w-120)", "offsetY": "y+mw"})j",
                  {"config.json:1:44: offsetX: \"x/(w-120)\" does not evaluate (tried as 100/(120-120), with the "
                   "window at 100,100 sized 800x600 and the bar 120x40)",
                   "config.json:1:68: offsetY: \"mw\" in \"y+mw\" is a name of offsetX, so the bar drops it here; "
                   "offsetY knows y, mh and h; with the window at 100,100 sized 800x600 and the bar 120x40, the bar "
                   "evaluates \"100+mw\" to 100: y = 100"}},
        // A painter's offset: the stored width stands for w, and the bar's own result is told.
        CheckCase{"OffsetsSayWhereTheBarEndsUp",
                  R"j({"window": {"w": 300, "h": 800}, "offsetX": "x+mw-W-24px"})j",
                  {"config.json:1:45: offsetX: \"W\" in \"x+mw-W-24px\": the bar knows only the lower-case \"w\", so "
                   "it drops its letters; did you mean \"w\"?; with the window at 100,100 sized 800x600 and the bar "
                   "300x800, the bar evaluates \"100+800-W-24p100\" to 25000: x = 25000",
                   "config.json:1:45: offsetX: unknown name \"px\" in \"x+mw-W-24px\" (the bar makes it \"p100\" and "
                   "drops the letters left); offsetX knows x, mw and w and the functions sin(, cos(, ctg( and tg(; "
                   "with the window at 100,100 sized 800x600 and the bar 300x800, the bar evaluates "
                   "\"100+800-W-24p100\" to 25000: x = 25000"}},
        CheckCase{"TitlePatternsAndDocumentNames",
                  R"j({"subMenu": {"(unclosed": "brush", "a": "../up", "b": "sub\\x", "c": "C:x", "d": "nul",
 "e": "Com1.txt", "f": "missing", "g": 5}})j",
                  {"config.json:1:14: subMenu.(unclosed: the title pattern does not compile",
                   "config.json:1:41: subMenu.a: the document name \"../up\" would leave the preset folder",
                   "config.json:1:55: subMenu.b: the document name \"sub\\x\" would leave the preset folder",
                   "config.json:1:70: subMenu.c: the document name \"C:x\" would leave the preset folder",
                   "config.json:1:82: subMenu.d: the document name \"nul\" is no plain file name (a device name, "
                   "wildcard, control character, or a trailing dot or space), so the bar refuses it",
                   "config.json:2:7: subMenu.e: the document name \"Com1.txt\" is no plain file name (a device name, "
                   "wildcard, control character, or a trailing dot or space), so the bar refuses it",
                   "config.json:2:24: subMenu.f: no document \"missing.json\" in the preset folder",
                   "config.json:2:40: subMenu.g: expected a text, found an integer"}},
        CheckCase{
            "Actions",
            R"j({"items": {"g": {"click": "frob||1", "rclick": "run", "items": {
"a": {"click": "self||quit"}, "b": {"click": "window||close"}, "c": {"click": "key||^{F55}"},
"d": {"click": "key||{ENTER}~%(fa)", "rclick": "web||https://example.com/"},
"e": {"click": "run||pidlens.exe {pdi}", "rclick": "key||ctrl+z"}}}}})j",
            {"config.json:1:27: items.g.click: unknown action \"frob\"; the actions are self, key, run, web "
             "and window",
             "config.json:1:48: items.g.rclick: the action \"run\" needs a value after \"||\"",
             "config.json:2:16: items.g.items.a.click: \"self\" does nothing with \"quit\"; it takes exit or "
             "mini",
             "config.json:2:46: items.g.items.b.click: \"window\" does nothing with \"close\"; it takes top or "
             "opacity",
             "config.json:2:79: items.g.items.c.click: the keys \"^{F55}\" are not sent: unknown key name in braces "
             "at character 2; \"F55\" is no key name; did you mean {F5}?; the names are ADD, BACKSPACE, BKSP, BREAK, "
             "BS, CAPSLOCK, DEL, DELETE, DIVIDE, DOWN, END, ENTER, ESC, F1 to F16, HELP, HOME, INS, INSERT, LEFT, "
             "MULTIPLY, NUMLOCK, PGDN, PGUP, PRTSC, RIGHT, SCROLLLOCK, SUBTRACT, TAB and UP",
             "config.json:4:16: items.g.items.e.click: \"{pdi}\" is passed on as written: the only placeholder is "
             "{pid}, the followed program's process id; did you mean {pid}?",
             "config.json:4:52: items.g.items.e.rclick: the keys \"ctrl+z\" send \"ctrl\", then Shift+Z, not a "
             "shortcut: Ctrl, Shift and Alt are written ^, + and % before the key, as in \"^z\""}},
        // Copied from a shortcut list that prints keys in capitals; with a modifier the letter is the key.
        CheckCase{"CapitalLetterKeys",
                  R"j({"items": {"g": {"click": "key||P", "rclick": "key||^P", "items": {"i": {"click": "key||p"},
"j": {"click": "key||PP"}}}}})j",
                  {"config.json:1:27: note: items.g.click: the keys \"P\" type Shift+P (a capital letter); write p for "
                   "the P key"}},
        CheckCase{"NumbersFollowTheirPlaceInTheText",
                  "{\"items\": {},\n \"opacity\": 0, \"window\": {\"w\": 40}, \"minWidth\": 56}",
                  {"config.json:2:13: opacity: 0 is outside 1 to 255; the bar takes it as 255 (opaque)",
                   "config.json:2:32: window.w: 40 is below minWidth 56; the bar is 56 pixels wide"}},
        CheckCase{"RepeatedNames",
                  "{\"items\": {\"g\": {\"tip\": \"a\"},\n\"g\": {\"tip\": \"b\"}}}",
                  {"config.json:2:1: items.g: the name is used again; this value replaces the one on line 1"}},
        CheckCase{"DocumentNamedWithItsExtension",
                  R"j({"subMenu": {"a": "brush.json", "b": "missing.JSON"}})j",
                  {"config.json:1:19: subMenu.a: no document \"brush.json.json\" in the preset folder; the bar adds "
                   "\".json\" itself: did you mean \"brush\"?",
                   "config.json:1:38: subMenu.b: no document \"missing.JSON.json\" in the preset folder; the bar "
                   "adds \".json\" itself: did you mean \"missing\"?"}},
        // A menu's access key in parentheses, as dialogs write it; a group that means to group is left alone.
        CheckCase{
            "PatternsThatDoNotMatchTheirOwnText",
            R"j({"subMenu": {"打开(O)": "", "^另存为(A)$": "", "画笔\\(B\\)": "", "(Save|Open) File": "",
 "tool(s)?": "", "[(]x": "", "a(b)c(d)": ""}})j",
            {"config.json:1:14: note: subMenu.打开(O): the title pattern does not match the title \"打开(O)\" "
             "it spells: \"(O)\" is a group, which matches \"O\" without the parentheses; to match them, write the "
             "name as \"打开\\\\(O\\\\)\"",
             "config.json:1:27: note: subMenu.^另存为(A)$: the title pattern does not match the title "
             "\"另存为(A)\" it spells: \"(A)\" is a group, which matches \"A\" without the parentheses; to match "
             "them, write the name as \"^另存为\\\\(A\\\\)$\"",
             "config.json:2:30: note: subMenu.a(b)c(d): the title pattern does not match the title "
             "\"a(b)c(d)\" it spells: \"(b)\" is a group, which matches \"b\" without the parentheses; to match "
             "them, write the name as \"a\\\\(b\\\\)c\\\\(d\\\\)\""}},
        CheckCase{"ParseErrorSaysWhatWasExpected",
                  "{\n  \"a\": 1,\n  \"b\" x: 2\n}",
                  {"config.json:3:7: the document does not parse: badStructure (-4); expected \":\" after the member "
                   "name"}},
        CheckCase{"MissingComma",
                  "{\"items\": {}\n \"opacity\": 1 \"delay\": 2}",
                  {"config.json:2:13: the document does not parse: badToken (-6); expected \",\" or \"}\" after a "
                   "member"}},
        CheckCase{"CommentIsNamedAtItsLine",
                  "{\n  \"items\": {},\n  // the groups\n  \"opacity\": 200\n}",
                  {"config.json:3:3: the document does not parse: a \"//\" comment, which a JSON document cannot hold "
                   "(the parser stopped at 4:4 with badStructure (-4))"}},
        CheckCase{"UnclosedDocument",
                  "{\"a\": {\n",
                  {"config.json:2:1: the document does not parse: unclosed (-5); expected \"}\" to close an object "
                   "before the end of the text"}},
        CheckCase{"ByteOrderMarkIsSkippedWithANote",
                  "\xEF\xBB\xBF{\"frob\": 1}",
                  {"config.json:1:1: note: the file starts with a UTF-8 byte-order mark; the bar skips it, and saves "
                   "the file without one",
                   "config.json:1:2: frob: unknown key"}},
        CheckCase{"EmptyFile", "", {"config.json: the file is empty"}},
        CheckCase{"NotAnObject", "[1, 2]", {"config.json:1:1: the document is not an object"}},
        CheckCase{"InvalidUtf8",
                  "{\"items\": {\"\xE6\x96\x87\xFF\": {}}}",
                  {"config.json:1:14: the file is not valid UTF-8 here; the bar reads such bytes as U+FFFD"}},
        // Notepad's "Unicode" and a Chinese system's "ANSI": the encoding is the fault, not the text.
        CheckCase{
            "SavedAsUtf16", std::string("\xFF\xFE{\0}\0", 6), {"config.json: this file is UTF-16; save it as UTF-8"}},
        CheckCase{"SavedAsGbk",
                  "{\"items\": {\"\xBB\xAD\xB1\xCA\": {}, \"\xB2\xE3\": {}, \"\xCD\xBC\xB2\xE3\": {}}}",
                  {"config.json: this file is not UTF-8 (it reads as GBK): save it as UTF-8"}}));

// One slash throughout a line, whichever the folder was typed with.
TEST(PresetCheckReport, PlacesAreShownWithForwardSlashes) {
    const struct {
        const char* folder;
        Finding finding;
        const char* line;
    } cases[] = {
        {"preset\\krita", {"config.json", 10, 13, "m"}, "preset/krita/config.json:10:13: m"},
        {"C:\\Tolvane\\preset\\krita\\", {"config.json", 0, 0, "m"}, "C:/Tolvane/preset/krita/config.json: m"},
        {"preset/krita/", {"", 0, 0, "m", true}, "preset/krita/: note: m"},
        {"preset\\krita", {"", 0, 0, "m", true}, "preset/krita: note: m"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFinding(c.finding, c.folder), c.line) << c.folder;
}

// The folder check follows subMenu rules from document to document.
TEST(PresetCheckReport, NamesTheDocumentsItsRulesLeadTo) {
    DocumentReport report = checkPresetDocument(
        "config.json", R"j({"subMenu": {"a": "brush", "b": "", "c": "missing", "d": "brush"}})j", kFolder);
    EXPECT_TRUE(report.parsed);
    EXPECT_EQ(report.documentNames, (std::vector<std::u16string>{u"brush", u"brush"}));
    EXPECT_FALSE(checkPresetDocument("config.json", "{", kFolder).parsed);
}

}  // namespace
}  // namespace tolvane::preset
