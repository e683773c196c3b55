#include "core/editing/document_editor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/presets/preset_text.hpp"
#include "core/text/encoding.hpp"
#include "tests/core/editing/editing_test_support.hpp"

namespace tolvane::editing {
namespace {

using test_support::parsed;
using test_support::utf8;

// Names with path characters and characters outside code page 936, members the editor
// does not know at every level, numbers in forms a copy would rewrite, a group that is
// no object and a group without items.
constexpr std::string_view kPreset = R"({
  "icon_w": 32,
  "future": {"x": 1.50},
  "items": {
    "绘图.工具[1]": {
      "tip": "画笔",
      "selected": true,
      "extra": [1, 2.0],
      "items": {
        "a.b": {"click": "key||^a", "x-unknown": 1e3},
        "𠀀名": {"tip": "😀", "icon": "i.png", "esc": "q\"b\\c\n\t/"},
        "c\\d": {}
      }
    },
    "second": {"items": {}},
    "third": "no object",
    "fourth": {"tip": "no items yet"}
  },
  "tail": null
})";

// The bytes the bar saves for the fixture.
std::string savedPreset() { return presets::presetFileBytes(parsed(kPreset)); }

// Groups and their items by name, e.g. "g{i,j} h{}".
std::string layoutOf(const DocumentEditor& editor) {
    std::string layout;
    for (std::int32_t g = 0; g < editor.groupCount(); ++g) {
        if (g > 0) layout += ' ';
        layout += utf8(editor.groupFields(g)->caption) + '{';
        for (std::int32_t i = 0; i < editor.itemCount(g); ++i) {
            if (i > 0) layout += ',';
            layout += utf8(editor.itemFields(g, i)->caption);
        }
        layout += '}';
    }
    return layout;
}

std::string compactText(const DocumentEditor& editor) { return utf8(editor.document().toTextW()); }

EntryFields renamed(EntryFields fields, std::u16string caption) {
    fields.caption = std::move(caption);
    return fields;
}

using Step = std::function<EditResult(DocumentEditor&)>;

struct StepCase {
    const char* label;
    Step step;
    std::string layout;  // after the step
};

const std::string kFixtureLayout = "绘图.工具[1]{a.b,𠀀名,c\\d} second{} third{} fourth{}";

std::vector<StepCase> changingSteps() {
    return {
        {"item added first", [](DocumentEditor& e) { return e.addItem(0, 0); },
         "绘图.工具[1]{新项目,a.b,𠀀名,c\\d} second{} third{} fourth{}"},
        {"item added last", [](DocumentEditor& e) { return e.addItem(0, 3); },
         "绘图.工具[1]{a.b,𠀀名,c\\d,新项目} second{} third{} fourth{}"},
        {"new names stay unique",
         [](DocumentEditor& e) {
             e.addItem(1, 0);
             e.addItem(1, 0);
             return e.addItem(1, 1);
         },
         "绘图.工具[1]{a.b,𠀀名,c\\d} second{新项目 2,新项目 3,新项目} third{} fourth{}"},
        {"item added to a group without items", [](DocumentEditor& e) { return e.addItem(3, 0); },
         "绘图.工具[1]{a.b,𠀀名,c\\d} second{} third{} fourth{新项目}"},
        {"group added first", [](DocumentEditor& e) { return e.addGroup(-1); },
         "新分组{} 绘图.工具[1]{a.b,𠀀名,c\\d} second{} third{} fourth{}"},
        {"group added after the first", [](DocumentEditor& e) { return e.addGroup(0); },
         "绘图.工具[1]{a.b,𠀀名,c\\d} 新分组{} second{} third{} fourth{}"},
        {"group added last", [](DocumentEditor& e) { return e.addGroup(3); },
         "绘图.工具[1]{a.b,𠀀名,c\\d} second{} third{} fourth{} 新分组{}"},
        {"item renamed in its place",
         [](DocumentEditor& e) {
             return e.changeItem(0, 0, renamed(e.itemFields(0, 0).value_or(EntryFields{}), u"x.[y]\\"));
         },
         "绘图.工具[1]{x.[y]\\,𠀀名,c\\d} second{} third{} fourth{}"},
        {"group renamed in its place",
         [](DocumentEditor& e) { return e.changeGroup(0, renamed(e.groupFields(0).value_or(EntryFields{}), u"𝄞 画")); },
         "𝄞 画{a.b,𠀀名,c\\d} second{} third{} fourth{}"},
        {"group that is no object renamed",
         [](DocumentEditor& e) { return e.changeGroup(2, renamed(e.groupFields(2).value_or(EntryFields{}), u"3rd")); },
         "绘图.工具[1]{a.b,𠀀名,c\\d} second{} 3rd{} fourth{}"},
        {"item moved down", [](DocumentEditor& e) { return e.moveItem(0, 0, MoveDirection::Down); },
         "绘图.工具[1]{𠀀名,a.b,c\\d} second{} third{} fourth{}"},
        {"item moved up", [](DocumentEditor& e) { return e.moveItem(0, 2, MoveDirection::Up); },
         "绘图.工具[1]{a.b,c\\d,𠀀名} second{} third{} fourth{}"},
        {"group moved up", [](DocumentEditor& e) { return e.moveGroup(1, MoveDirection::Up); },
         "second{} 绘图.工具[1]{a.b,𠀀名,c\\d} third{} fourth{}"},
        {"group moved down", [](DocumentEditor& e) { return e.moveGroup(2, MoveDirection::Down); },
         "绘图.工具[1]{a.b,𠀀名,c\\d} second{} fourth{} third{}"},
        {"item removed", [](DocumentEditor& e) { return e.removeItem(0, 2); },
         "绘图.工具[1]{a.b,𠀀名} second{} third{} fourth{}"},
        {"group removed", [](DocumentEditor& e) { return e.removeGroup(1); },
         "绘图.工具[1]{a.b,𠀀名,c\\d} third{} fourth{}"},
        {"tip changed",
         [](DocumentEditor& e) {
             EntryFields fields = e.itemFields(0, 1).value_or(EntryFields{});
             fields.tip = u"新的提示 😀";
             return e.changeItem(0, 1, fields);
         },
         kFixtureLayout},
    };
}

TEST(DocumentEditor, UntouchedDocumentSavesByteIdentical) {
    const std::string saved = savedPreset();
    DocumentEditor editor(parsed(saved));
    EXPECT_EQ(layoutOf(editor), kFixtureLayout);
    EXPECT_EQ(presets::presetFileBytes(editor.document()), saved);
    EXPECT_FALSE(editor.canUndo());
}

TEST(DocumentEditor, StepsChangeTheLayoutAndUndoGivesTheSavedBytesBack) {
    const std::string saved = savedPreset();
    for (const StepCase& c : changingSteps()) {
        json::JsonDocument document = parsed(saved);
        json::JsonDocument barHandle = document;  // the bar's handle on the same document
        DocumentEditor editor(document);
        ASSERT_EQ(c.step(editor), EditResult::Done) << c.label;
        EXPECT_EQ(layoutOf(editor), c.layout) << c.label;
        EXPECT_NE(presets::presetFileBytes(barHandle), saved) << c.label;
        while (editor.canUndo()) ASSERT_EQ(editor.undo(), EditResult::Done) << c.label;
        EXPECT_EQ(presets::presetFileBytes(barHandle), saved) << c.label;
    }
}

TEST(DocumentEditor, MembersTheEditorDoesNotKnowSurviveEveryStep) {
    // Everything here lies outside the group and the item that steps remove.
    const char* kept[] = {
        R"("icon_w":32)",     R"("future":{"x":1.50})", R"("selected":true)",         R"("extra":[1,2.0])",
        R"("x-unknown":1e3)", R"("tail":null)",         R"("esc":"q\"b\\c\r\n\t\/")", "😀",
    };
    for (const StepCase& c : changingSteps()) {
        DocumentEditor editor(parsed(kPreset));
        ASSERT_EQ(c.step(editor), EditResult::Done) << c.label;
        const std::string text = compactText(editor);
        for (const char* fragment : kept)
            EXPECT_NE(text.find(fragment), std::string::npos) << c.label << ": " << fragment << " in " << text;
    }
}

TEST(DocumentEditor, RefusedStepsLeaveTheDocumentAsItWas) {
    struct Case {
        const char* label;
        Step step;
        EditResult result;
    };
    const Case cases[] = {
        {"item in a missing group", [](DocumentEditor& e) { return e.addItem(4, 0); }, EditResult::NoSuchGroup},
        {"item past the end", [](DocumentEditor& e) { return e.addItem(0, 4); }, EditResult::NoSuchItem},
        {"item before the start", [](DocumentEditor& e) { return e.addItem(0, -1); }, EditResult::NoSuchItem},
        {"item in a group that is no object", [](DocumentEditor& e) { return e.addItem(2, 0); },
         EditResult::NotAnObject},
        {"group after a missing group", [](DocumentEditor& e) { return e.addGroup(4); }, EditResult::NoSuchGroup},
        {"group before the start", [](DocumentEditor& e) { return e.addGroup(-2); }, EditResult::NoSuchGroup},
        {"rename to a taken name",
         [](DocumentEditor& e) {
             return e.changeItem(0, 0, renamed(e.itemFields(0, 0).value_or(EntryFields{}), u"c\\d"));
         },
         EditResult::NameTaken},
        {"group rename to a taken name",
         [](DocumentEditor& e) {
             return e.changeGroup(3, renamed(e.groupFields(3).value_or(EntryFields{}), u"second"));
         },
         EditResult::NameTaken},
        {"rename to a taken name with a new tip",
         [](DocumentEditor& e) {
             EntryFields fields = renamed(e.itemFields(0, 1).value_or(EntryFields{}), u"a.b");
             fields.tip = u"changed";
             return e.changeItem(0, 1, fields);
         },
         EditResult::NameTaken},
        {"rename to nothing",
         [](DocumentEditor& e) { return e.changeItem(0, 0, renamed(e.itemFields(0, 0).value_or(EntryFields{}), u"")); },
         EditResult::BadName},
        {"rename with a zero character",
         [](DocumentEditor& e) {
             return e.changeItem(0, 0, renamed(e.itemFields(0, 0).value_or(EntryFields{}), std::u16string(u"a\0b", 3)));
         },
         EditResult::BadName},
        {"tip on a group that is no object",
         [](DocumentEditor& e) {
             EntryFields fields = e.groupFields(2).value_or(EntryFields{});
             fields.tip = u"t";
             return e.changeGroup(2, fields);
         },
         EditResult::NotAnObject},
        {"change a missing item", [](DocumentEditor& e) { return e.changeItem(0, 3, EntryFields{u"n"}); },
         EditResult::NoSuchItem},
        {"change a missing group", [](DocumentEditor& e) { return e.changeGroup(-1, EntryFields{u"n"}); },
         EditResult::NoSuchGroup},
        {"first item up", [](DocumentEditor& e) { return e.moveItem(0, 0, MoveDirection::Up); }, EditResult::AtEdge},
        {"last item down", [](DocumentEditor& e) { return e.moveItem(0, 2, MoveDirection::Down); }, EditResult::AtEdge},
        {"first group up", [](DocumentEditor& e) { return e.moveGroup(0, MoveDirection::Up); }, EditResult::AtEdge},
        {"last group down", [](DocumentEditor& e) { return e.moveGroup(3, MoveDirection::Down); }, EditResult::AtEdge},
        {"missing item moved", [](DocumentEditor& e) { return e.moveItem(1, 0, MoveDirection::Down); },
         EditResult::NoSuchItem},
        {"missing group removed", [](DocumentEditor& e) { return e.removeGroup(4); }, EditResult::NoSuchGroup},
        {"missing item removed", [](DocumentEditor& e) { return e.removeItem(0, 3); }, EditResult::NoSuchItem},
        {"item of a missing group removed", [](DocumentEditor& e) { return e.removeItem(7, 0); },
         EditResult::NoSuchGroup},
        {"undo with nothing done", [](DocumentEditor& e) { return e.undo(); }, EditResult::NothingToUndo},
    };
    const std::string saved = savedPreset();
    for (const Case& c : cases) {
        DocumentEditor editor(parsed(saved));
        EXPECT_EQ(c.step(editor), c.result) << c.label;
        EXPECT_EQ(presets::presetFileBytes(editor.document()), saved) << c.label;
        EXPECT_FALSE(editor.canUndo()) << c.label;
    }
}

TEST(DocumentEditor, FieldsChangeOnlyWhatTheUserChanged) {
    struct Case {
        const char* label;
        std::string item;  // the item's JSON
        std::function<void(EntryFields&)> edit;
        std::string after;  // the item's compact JSON
    };
    const Case cases[] = {
        {"nothing changed keeps a number", R"({"tip":5,"k":1.0})", [](EntryFields&) {}, R"({"tip":5,"k":1.0})"},
        {"changed text keeps its place", R"({"click":"a","k":1})", [](EntryFields& f) { f.click = u"key||^b"; },
         R"({"click":"key||^b","k":1})"},
        {"new text goes last", R"({"k":1})", [](EntryFields& f) { f.rclick = u"self||mini"; },
         R"({"k":1,"rclick":"self||mini"})"},
        {"empty field adds nothing", R"({"k":1})", [](EntryFields& f) { f.sound = u""; }, R"({"k":1})"},
        {"emptied field stays in place", R"({"icon":"a.png","k":1})", [](EntryFields& f) { f.icon = u""; },
         R"({"icon":"","k":1})"},
        {"every field", R"({"k":1})",
         [](EntryFields& f) {
             f.tip = u"t";
             f.icon = u"i.png";
             f.sound = u"s.wav";
             f.click = u"key||^a";
             f.rclick = u"web||./x.txt";
         },
         R"({"k":1,"tip":"t","icon":"i.png","sound":"s.wav","click":"key||^a","rclick":"web||.\/x.txt"})"},
        {"rename with a field", R"({"k":1,"tip":"a"})",
         [](EntryFields& f) {
             f.caption = u"新名";
             f.tip = u"b";
         },
         R"({"k":1,"tip":"b"})"},
    };
    for (const Case& c : cases) {
        DocumentEditor editor(parsed(R"({"items":{"g":{"items":{"before":1,"i":)" + c.item + R"(,"after":2}}}})"));
        EntryFields fields = *editor.itemFields(0, 1);
        c.edit(fields);
        ASSERT_EQ(editor.changeItem(0, 1, fields), EditResult::Done) << c.label;
        EXPECT_EQ(*editor.itemFields(0, 1), fields) << c.label;
        EXPECT_EQ(utf8(editor.document().getAtW(u"items", 0).getAtW(u"items", 1).toTextW()), c.after) << c.label;
        EXPECT_EQ(layoutOf(editor), "g{before," + utf8(fields.caption) + ",after}") << c.label;
        EXPECT_EQ(editor.canUndo(), c.after != c.item) << c.label;
    }
}

TEST(DocumentEditor, UndoGoesBackStepByStep) {
    // Twelve changes, one call each, every one finding its place.
    const std::vector<Step> steps = {
        [](DocumentEditor& e) { return e.addItem(0, 0); },
        [](DocumentEditor& e) { return e.addGroup(0); },
        [](DocumentEditor& e) { return e.changeItem(0, 1, renamed(*e.itemFields(0, 1), u"改名")); },
        [](DocumentEditor& e) { return e.moveGroup(1, MoveDirection::Up); },
        [](DocumentEditor& e) { return e.addItem(0, 0); },
        [](DocumentEditor& e) { return e.moveItem(1, 0, MoveDirection::Down); },
        [](DocumentEditor& e) { return e.removeItem(1, 3); },
        [](DocumentEditor& e) {
            EntryFields fields = *e.groupFields(1);
            fields.click = u"self||mini";
            return e.changeGroup(1, fields);
        },
        [](DocumentEditor& e) { return e.removeGroup(2); },
        [](DocumentEditor& e) { return e.addGroup(-1); },
        [](DocumentEditor& e) { return e.moveGroup(0, MoveDirection::Down); },
        [](DocumentEditor& e) { return e.addItem(0, 0); },
    };
    DocumentEditor editor(parsed(savedPreset()));
    std::vector<std::string> before;
    for (const Step& step : steps) {
        before.push_back(presets::presetFileBytes(editor.document()));
        ASSERT_EQ(step(editor), EditResult::Done) << before.size();
    }
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        ASSERT_EQ(editor.undo(), EditResult::Done);
        EXPECT_EQ(presets::presetFileBytes(editor.document()), *it);
    }
    EXPECT_EQ(editor.undo(), EditResult::NothingToUndo);
}

TEST(DocumentEditor, KeepsOnlyTheNewestUndoSteps) {
    DocumentEditor editor(parsed(savedPreset()), 3);
    std::vector<std::string> before;
    for (int n = 0; n < 5; ++n) {
        before.push_back(presets::presetFileBytes(editor.document()));
        ASSERT_EQ(editor.addItem(1, 0), EditResult::Done);
    }
    for (int n = 0; n < 3; ++n) ASSERT_EQ(editor.undo(), EditResult::Done);
    EXPECT_EQ(presets::presetFileBytes(editor.document()), before[2]);
    EXPECT_EQ(editor.undo(), EditResult::NothingToUndo);
}

TEST(DocumentEditor, UndoReachesBackPastAReading) {
    const std::string saved = savedPreset();
    DocumentEditor editor(parsed(saved));
    ASSERT_EQ(editor.addItem(0, 0), EditResult::Done);
    ASSERT_EQ(editor.removeGroup(1), EditResult::Done);
    json::JsonDocument reread = parsed(presets::presetFileBytes(editor.document()));
    editor.follow(reread);
    ASSERT_EQ(editor.undo(), EditResult::Done);
    ASSERT_EQ(editor.undo(), EditResult::Done);
    EXPECT_EQ(presets::presetFileBytes(reread), saved);
}

TEST(DocumentEditor, GivesADocumentItsFirstGroup) {
    struct Case {
        std::string_view preset;
        EditResult result;
        std::string layout;
    };
    const Case cases[] = {
        {R"({"opacity":200})", EditResult::Done, "新分组{}"},
        {R"({"items":{}})", EditResult::Done, "新分组{}"},
        {R"({"items":[1]})", EditResult::NotAnObject, ""},
        {R"([])", EditResult::NotAnObject, ""},
    };
    for (const Case& c : cases) {
        DocumentEditor editor(parsed(c.preset));
        EXPECT_EQ(editor.addGroup(-1), c.result) << c.preset;
        EXPECT_EQ(layoutOf(editor), c.layout) << c.preset;
    }
}

}  // namespace
}  // namespace tolvane::editing
