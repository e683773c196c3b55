#include <gtest/gtest.h>

#include <cmath>

#include "core/json/json_document.hpp"

namespace tolvane::json {
namespace {

JsonDocument parsed(const char* text) {
    JsonDocument doc;
    EXPECT_TRUE(doc.loadText(text)) << text;
    return doc;
}

TEST(Setters, MadePathCreatesObjectsAndAppendsNewMembersLast) {
    JsonDocument doc = JsonDocument::newObject();
    EXPECT_TRUE(doc.setInt("a.b", 5));
    EXPECT_EQ(doc.toText(), R"({"a":{"b":5}})");
    EXPECT_TRUE(doc.setInt("a.c", 6));
    EXPECT_EQ(doc.toText(), R"({"a":{"b":5,"c":6}})");
}

struct SetCase {
    const char* name;
    const char* before;
    void (*change)(JsonDocument&);
    const char* after;
};

std::ostream& operator<<(std::ostream& os, const SetCase& c) { return os << c.name; }

class Changing : public testing::TestWithParam<SetCase> {};

TEST_P(Changing, Document) {
    JsonDocument doc = parsed(GetParam().before);
    GetParam().change(doc);
    EXPECT_EQ(doc.toText(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Changing,
    testing::Values(
        SetCase{"ExistingMemberKeepsItsPlace", "{'x':1,'y':2}", [](JsonDocument& d) { d.setText("x", "hi"); },
                R"({"x":"hi","y":2})"},
        SetCase{"IndexPadsWithNull", "{'items':[1]}", [](JsonDocument& d) { d.setBool("items[2]", true); },
                R"({"items":[1,null,true]})"},
        SetCase{"TextInTheWayBecomesObject", "{'n':'text'}", [](JsonDocument& d) { d.setInt("n.m", 1); },
                R"({"n":{"m":1}})"},
        SetCase{"NumberInTheWayBecomesObject", "{'window':3}", [](JsonDocument& d) { d.setInt("window.w", 640); },
                R"({"window":{"w":640}})"},
        SetCase{"ObjectInTheWayOfIndexBecomesArray", "{'a':{'b':1}}", [](JsonDocument& d) { d.setNull("a[0]"); },
                R"({"a":[null]})"},
        SetCase{"NumbersWrittenAsRead", "{'v':1.50,'w':007}", [](JsonDocument& d) { d.setInt("w", 7); },
                R"({"v":1.50,"w":7})"},
        SetCase{"Real", "{}", [](JsonDocument& d) { d.setReal("r", 1.0 / 3); }, R"({"r":0.3333333333333})"},
        SetCase{"Int64", "{}", [](JsonDocument& d) { d.setInt64("i", -9000000000LL); }, R"({"i":-9000000000})"},
        SetCase{"RootItself", "{'a':1}", [](JsonDocument& d) { d.setText("", "x"); }, R"("x")"},
        SetCase{"ClearedNumberWritesZero", "{'a':1.5,'b':'t','c':[1],'d':true}",
                [](JsonDocument& d) {
                    d.clearValue("a");
                    d.clearValue("b");
                    d.clearValue("c");
                    d.clearValue("d");
                },
                R"({"a":0,"b":"","c":[],"d":false})"},
        SetCase{"RemoveKeyMovesLaterMembersUp", "{'a':1,'b':2,'c':3}",
                [](JsonDocument& d) { EXPECT_TRUE(d.removeKey("", "b")); }, R"({"a":1,"c":3})"},
        SetCase{"RemoveMissingKey", "{'a':1}", [](JsonDocument& d) { EXPECT_FALSE(d.removeKey("", "b")); },
                R"({"a":1})"},
        SetCase{"RemoveAt", "[1,2,3]", [](JsonDocument& d) { EXPECT_TRUE(d.removeAt("", 0)); }, "[2,3]"},
        SetCase{"RemoveAtOutOfRange", "[1]", [](JsonDocument& d) { EXPECT_FALSE(d.removeAt("", 1)); }, "[1]"},
        SetCase{"AppendCopies", "{}", [](JsonDocument& d) { d.append("list", parsed("{'x':1.50}")); },
                R"({"list":[{"x":1.5}]})"},
        SetCase{"InsertAt", "[1,3]", [](JsonDocument& d) { EXPECT_TRUE(d.insertAt("", 1, JsonDocument::newInt64(2))); },
                "[1,2,3]"},
        SetCase{"InsertAtTooFar", "[1]",
                [](JsonDocument& d) { EXPECT_FALSE(d.insertAt("", 2, JsonDocument::newInt64(2))); }, "[1]"},
        SetCase{"SetAtReplaces", "[1,2]", [](JsonDocument& d) { d.setAt("", 0, JsonDocument::newText("a")); },
                R"(["a",2])"},
        SetCase{"SetAtPads", "[1]", [](JsonDocument& d) { d.setAt("", 3, JsonDocument::newBool(false)); },
                "[1,null,null,false]"},
        SetCase{"SetAtNegative", "[1]",
                [](JsonDocument& d) { EXPECT_FALSE(d.setAt("", -1, JsonDocument::newBool(false))); }, "[1]"},
        SetCase{"InsertMemberAtPosition", "{'a':1,'c':3}",
                [](JsonDocument& d) { EXPECT_TRUE(d.insertMember("", 1, "b", JsonDocument::newInt64(2))); },
                R"({"a":1,"b":2,"c":3})"},
        SetCase{"InsertMemberExistingIgnoresPosition", "{'a':1,'c':3}",
                [](JsonDocument& d) { EXPECT_TRUE(d.insertMember("", 0, "c", JsonDocument::newInt64(4))); },
                R"({"a":1,"c":4})"},
        SetCase{"InsertMemberBadPosition", "{'a':1}",
                [](JsonDocument& d) { EXPECT_FALSE(d.insertMember("", 5, "b", JsonDocument::newInt64(4))); },
                R"({"a":1})"},
        SetCase{"InsertMemberNegativePosition", "{'a':1}",
                [](JsonDocument& d) { EXPECT_FALSE(d.insertMember("", -1, "b", JsonDocument::newInt64(4))); },
                R"({"a":1})"},
        SetCase{"SetMemberWithEmptyHandle", "{'a':1}",
                [](JsonDocument& d) { EXPECT_FALSE(d.setMember("x", "b", JsonDocument())); }, R"({"a":1})"},
        SetCase{"SetMemberEmptyNameRefused", "{'a':1}",
                [](JsonDocument& d) { EXPECT_FALSE(d.setMember("", "", JsonDocument::newNull())); }, R"({"a":1})"},
        SetCase{"SetMemberOfItself", "{'a':1}", [](JsonDocument& d) { EXPECT_TRUE(d.setMember("", "self", d)); },
                R"({"a":1,"self":{"a":1}})"},
        SetCase{"AppendAllOfItselfEnds", "[1,2]", [](JsonDocument& d) { EXPECT_TRUE(d.appendAll("", d)); },
                "[1,2,1,2]"},
        SetCase{"MergeObject", "{'a':1,'b':2}",
                [](JsonDocument& d) { EXPECT_TRUE(d.mergeObject("", parsed("{'b':3,'c':4}"))); },
                R"({"a":1,"b":3,"c":4})"},
        SetCase{"MakeArrayKeepsAnArray", "{'a':[1]}", [](JsonDocument& d) { d.makeArray("a"); }, R"({"a":[1]})"},
        SetCase{"MakeObjectReplaces", "{'a':[1]}", [](JsonDocument& d) { d.makeObject("a"); }, R"({"a":{}})"},
        SetCase{"NegativeIndexStillConverts", "{'a':1}", [](JsonDocument& d) { EXPECT_FALSE(d.setInt("a[-1]", 2)); },
                R"({"a":[]})"},
        SetCase{"HugeIndexRefused", "{}", [](JsonDocument& d) { EXPECT_FALSE(d.setInt("a[2000000000]", 2)); },
                R"({"a":[]})"},
        SetCase{"SortKeys", "{'b':1,'C':2,'a':3,'A':4}", [](JsonDocument& d) { EXPECT_TRUE(d.sortKeys()); },
                R"({"a":3,"A":4,"b":1,"C":2})"},
        SetCase{"SortKeysDescending", "{'b':1,'c':2,'a':3}", [](JsonDocument& d) { d.sortKeys("", true); },
                R"({"c":2,"b":1,"a":3})"},
        SetCase{"SortByValue", "[3,1,2]",
                [](JsonDocument& d) {
                    d.sortBy("", [](const JsonValue& a, const JsonValue& b, void*) {
                        return static_cast<int>(a.payload.integer - b.payload.integer);
                    });
                },
                "[1,2,3]"}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST(Setters, LookupStillWorksAfterSorting) {
    JsonDocument doc = parsed("{'b':1,'c':2,'a':3}");
    doc.sortKeys();
    EXPECT_EQ(doc.getInt("c"), 2);
    doc.setInt("d", 4);
    EXPECT_EQ(doc.toText(), R"({"a":3,"b":1,"c":2,"d":4})");
}

TEST(Setters, HandleOnTheValueSeesTheNewValue) {
    JsonDocument doc = parsed("{'a':{'b':1}}");
    JsonDocument a = doc.valueAt("a");
    doc.setText("a", "now text");
    EXPECT_EQ(a.getText(), "now text");
    EXPECT_EQ(a.keyName(), "a");
}

struct MergeCase {
    const char* target;
    const char* path;
    const char* text;
    bool addMissing;
    bool result;
    const char* after;
};

class Merging : public testing::TestWithParam<MergeCase> {};

TEST_P(Merging, ResultAndDocument) {
    const MergeCase& c = GetParam();
    JsonDocument doc = parsed(c.target);
    EXPECT_EQ(doc.mergeText(c.path, c.text, false, c.addMissing), c.result);
    EXPECT_EQ(doc.toText(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Rules, Merging,
                         testing::Values(MergeCase{"{'a':1,'b':{'c':1,'d':2}}", "", "{'b':{'d':3}}", false, true,
                                                   R"({"a":1,"b":{"c":1,"d":3}})"},
                                         MergeCase{"{'a':1}", "", "{'z':2}", false, false, R"({"a":1})"},
                                         MergeCase{"{'a':1}", "", "{'z':2}", true, true, R"({"a":1,"z":2})"},
                                         MergeCase{"{'a':1}", "", "{'a':[1,2.50]}", false, true, R"({"a":[1,2.5]})"},
                                         MergeCase{"{'a':{'x':1}}", "", "{'a':{}}", false, false, R"({"a":{"x":1}})"},
                                         MergeCase{"{'a':1}", "", "{}", true, false, R"({"a":1})"},
                                         MergeCase{"{'a':1}", "a", "[5]", false, true, R"({"a":[5]})"},
                                         MergeCase{"[1]", "", "{'a':1}", true, false, "[1]"},
                                         MergeCase{"{'a':1}", "n.m", "{'x':", true, false, R"({"a":1,"n":{"m":null}})"},
                                         MergeCase{"{'a':{'x':1},'b':2}", "", "{'a':{'y':2},'q':1,'b':3}", false, false,
                                                   R"({"a":{"x":1},"b":2})"},
                                         MergeCase{"{'a':{'x':1},'b':2}", "", "{'b':3,'a':{'y':2}}", true, true,
                                                   R"({"a":{"x":1,"y":2},"b":3})"}));

struct WriteCase {
    const char* text;
    WriteOptions options;
    const char* written;
};

class Writing : public testing::TestWithParam<WriteCase> {};

TEST_P(Writing, Text) { EXPECT_EQ(parsed(GetParam().text).toText("", GetParam().options), GetParam().written); }

INSTANTIATE_TEST_SUITE_P(
    Forms, Writing,
    testing::Values(WriteCase{"{'a':1,'b':[1,2],'c':{'d':'x/y'}}", {}, R"({"a":1,"b":[1,2],"c":{"d":"x\/y"}})"},
                    WriteCase{"{'a':1,'b':[1,2],'c':{'d':'x/y'}}",
                              {true, true, 0},
                              "{\r\n\t\"a\":1,\r\n\t\"b\":[1,2],\r\n\t\"c\":{\r\n\t\t\"d\":\"x\\/y\"\r\n\t}\r\n}"},
                    WriteCase{"[{'a':1}]", {true, true, 16}, "[{\r\n\t\t\"a\":1\r\n\t}]"},
                    WriteCase{"{}", {true, true, 1024}, "{\r\n}"},
                    WriteCase{"{'a':{}}", {true, true, 1024}, "{\r\n\t\"a\":{\r\n\t}\r\n}"},
                    WriteCase{"['it''s']", {}, "[\"it''s\"]"},
                    WriteCase{"{'q\"':'a\\tb\\\\c'}", {}, R"({"q\"":"a\tb\\c"})"},
                    WriteCase{"{'q\"':'a\\tb'}", {false, false, 1024}, "{\"q\"\":\"a\tb\"}"},
                    WriteCase{"[1 2,3.0\t5]", {}, "[1,3]"}));

// A number text with blanks inside reads back cut short; each write and read
// must still give the same value.
TEST(Writing, NumberTextWithBlanksKeepsItsValueThroughRewrites) {
    const std::u16string texts[] = {
        u"[1 2]",
        u"[-7\r\n8 ]",
        u"[1.5\t0e3]",
        u"[" + std::u16string(48, u'3') + u"\b\b\r\b\r\b-2\b(\n\n\b]",
    };
    for (const std::u16string& text : texts) {
        JsonDocument doc;
        ASSERT_TRUE(doc.loadTextW(text));
        const double value = doc.getRealW(u"[0]");
        for (int round = 0; round < 3; ++round) {
            JsonDocument back;
            ASSERT_TRUE(back.loadTextW(doc.toTextW()));
            EXPECT_NEAR(back.getRealW(u"[0]"), value, std::fabs(value) * 1e-12) << "round " << round;
            doc = back;
        }
    }
}

TEST(Writing, LineBreaksRoundTripAsCarriageReturnLineFeed) {
    JsonDocument doc = JsonDocument::newObject();
    doc.setTextW(u"lf", u"a\nb");
    doc.setTextW(u"crlf", u"a\r\nb");
    doc.setTextW(u"ctl", u"\b\f\x01");
    std::u16string text = doc.toTextW();
    EXPECT_EQ(text, u"{\"lf\":\"a\\nb\",\"crlf\":\"a\\r\\nb\",\"ctl\":\"\\b\\f\x01\"}");
    JsonDocument back;
    ASSERT_TRUE(back.loadTextW(text));
    EXPECT_EQ(back.getTextW(u"lf"), u"a\r\nb");
    EXPECT_EQ(back.getTextW(u"crlf"), u"a\r\nb");
    EXPECT_EQ(back.getTextW(u"ctl"), u"\b\f\x01");
}

// Long texts are escaped several units at a time; every escaped unit, at every
// position of a run, must come out as a unit-by-unit writer would write it.
TEST(Writing, EscapesLandInEveryPositionOfLongTexts) {
    const char16_t units[] = {u'\\', u'/', u'"', 0x08, 0x09, 0x0A, 0x0C, 0x0D, 0x01, 0x0B, 0x0E, u'\'', 0x8000, 0xFFFF};
    auto escapedOne = [](char16_t c) -> std::u16string {
        switch (c) {
            case u'\\':
                return u"\\\\";
            case u'/':
                return u"\\/";
            case u'"':
                return u"\\\"";
            case 0x08:
                return u"\\b";
            case 0x09:
                return u"\\t";
            case 0x0A:
                return u"\\n";
            case 0x0C:
                return u"\\f";
            case 0x0D:
                return u"\\r";
            default:
                return std::u16string(1, c);
        }
    };
    for (char16_t unit : units) {
        for (std::size_t at = 0; at < 20; ++at) {
            std::u16string text(20, u'x');
            text[at] = unit;
            text[19 - at] = unit;
            std::u16string expected = u"[\"";
            for (char16_t c : text) expected += escapedOne(c);
            expected += u"\"]";
            JsonDocument doc = JsonDocument::newArray();
            ASSERT_TRUE(doc.appendW(u"", JsonDocument::newTextW(text)));
            EXPECT_EQ(doc.toTextW(), expected) << "unit " << static_cast<int>(unit) << " at " << at;
        }
    }
}

TEST(Writing, UnresolvedPathWritesNothing) {
    JsonDocument doc = parsed("{'a':1}");
    EXPECT_EQ(doc.toText("b"), "");
    EXPECT_EQ(doc.toText("a"), "1");
}

TEST(Writing, EscapeOffDoesNotParseBack) {
    JsonDocument doc = JsonDocument::newObject();
    doc.setText("a", "x\"y");
    JsonDocument back;
    EXPECT_FALSE(back.loadText(doc.toText("", {false, false, 1024})));
}

}  // namespace
}  // namespace tolvane::json
