#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/json/json_document.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::json {
namespace {

// Every ANSI form does what its W form does, with its texts in code page 936:
// 中 is D6 D0, 国 is B9 FA, 新 is D0 C2.
constexpr char16_t kWideText[] =
    u"{'\u4E2D':{'\u56FD':'\u4E2D\u56FD','n':1.50,'b':true,'i':7,'l':[1,'\u56FD'],'e':{}}}";

JsonDocument loaded() {
    JsonDocument doc;
    EXPECT_TRUE(doc.loadTextW(kWideText));
    return doc;
}

std::u16string fromAnsi(const std::string& ansi) { return text::cp936ToUtf16(ansi); }

std::u16string joined(const std::vector<std::u16string>& names) {
    std::u16string all;
    for (const auto& name : names) all += name + u"|";
    return all;
}

// A reading rendered as UTF-16 text: the ANSI form's and the W form's must be equal.
struct ReadingPair {
    const char* name;
    std::function<std::u16string(const JsonDocument&)> ansi;
    std::function<std::u16string(const JsonDocument&)> wide;
};

std::ostream& operator<<(std::ostream& os, const ReadingPair& p) { return os << p.name; }

std::u16string number(double value) { return text::utf8ToUtf16(std::to_string(value)); }

class AnsiReading : public testing::TestWithParam<ReadingPair> {};

TEST_P(AnsiReading, MatchesTheWForm) {
    const JsonDocument doc = loaded();
    std::u16string wide = GetParam().wide(doc);
    EXPECT_FALSE(wide.empty());
    EXPECT_EQ(GetParam().ansi(doc), wide);
}

using D = const JsonDocument&;

INSTANTIATE_TEST_SUITE_P(
    Pairs, AnsiReading,
    testing::Values(ReadingPair{"ToText", [](D d) { return fromAnsi(d.toText("\xD6\xD0")); },
                                [](D d) { return d.toTextW(u"\u4E2D"); }},
                    ReadingPair{"KindOf", [](D d) { return number(static_cast<int>(d.kindOf("\xD6\xD0.l"))); },
                                [](D d) { return number(static_cast<int>(d.kindOfW(u"\u4E2D.l"))); }},
                    ReadingPair{"ParentOf", [](D d) { return d.parentOf("\xD6\xD0.\xB9\xFA").keyNameW(); },
                                [](D d) { return d.parentOfW(u"\u4E2D.\u56FD").keyNameW(); }},
                    ReadingPair{"CountOf", [](D d) { return number(d.countOf("\xD6\xD0")); },
                                [](D d) { return number(d.countOfW(u"\u4E2D")); }},
                    ReadingPair{"GetObject", [](D d) { return d.getObject("\xD6\xD0", "\xB9\xFA").getTextW(); },
                                [](D d) { return d.getObjectW(u"\u4E2D", u"\u56FD").getTextW(); }},
                    ReadingPair{"KeyName", [](D d) { return fromAnsi(d.keyName("\xD6\xD0.\xB9\xFA")); },
                                [](D d) { return d.keyNameW(u"\u4E2D.\u56FD"); }},
                    ReadingPair{"GetAt", [](D d) { return d.getAt("\xD6\xD0.l", 1).getTextW(); },
                                [](D d) { return d.getAtW(u"\u4E2D.l", 1).getTextW(); }},
                    ReadingPair{"HasKey", [](D d) { return number(d.hasKey("\xD6\xD0.\xB9\xFA")); },
                                [](D d) { return number(d.hasKeyW(u"\u4E2D.\u56FD")); }},
                    ReadingPair{"LiteralOf", [](D d) { return fromAnsi(d.literalOf("\xD6\xD0.n")); },
                                [](D d) { return d.literalOfW(u"\u4E2D.n"); }},
                    ReadingPair{"GetText", [](D d) { return fromAnsi(d.getText("\xD6\xD0.\xB9\xFA")); },
                                [](D d) { return d.getTextW(u"\u4E2D.\u56FD"); }},
                    ReadingPair{"GetBool", [](D d) { return number(d.getBool("\xD6\xD0.b")); },
                                [](D d) { return number(d.getBoolW(u"\u4E2D.b")); }},
                    ReadingPair{"GetReal", [](D d) { return number(d.getReal("\xD6\xD0.n")); },
                                [](D d) { return number(d.getRealW(u"\u4E2D.n")); }},
                    ReadingPair{"GetInt64", [](D d) { return number(static_cast<double>(d.getInt64("\xD6\xD0.i"))); },
                                [](D d) { return number(static_cast<double>(d.getInt64W(u"\u4E2D.i"))); }},
                    ReadingPair{"GetInt", [](D d) { return number(d.getInt("\xD6\xD0.i")); },
                                [](D d) { return number(d.getIntW(u"\u4E2D.i")); }},
                    ReadingPair{"MemberNames",
                                [](D d) {
                                    std::vector<std::string> names;
                                    d.memberNames("\xD6\xD0", names);
                                    std::vector<std::u16string> wide;
                                    for (const auto& name : names) wide.push_back(fromAnsi(name));
                                    return joined(wide);
                                },
                                [](D d) {
                                    std::vector<std::u16string> names;
                                    d.memberNamesW(u"\u4E2D", names);
                                    return joined(names);
                                }},
                    ReadingPair{"Children",
                                [](D d) {
                                    std::vector<JsonDocument> children;
                                    d.children("\xD6\xD0.l", children);
                                    return children.back().getTextW();
                                },
                                [](D d) {
                                    std::vector<JsonDocument> children;
                                    d.childrenW(u"\u4E2D.l", children);
                                    return children.back().getTextW();
                                }},
                    ReadingPair{"CloneAt", [](D d) { return JsonDocument(d).cloneAt("\xD6\xD0.l").toTextW(); },
                                [](D d) { return JsonDocument(d).cloneAtW(u"\u4E2D.l").toTextW(); }}),
    [](const testing::TestParamInfo<ReadingPair>& info) { return std::string(info.param.name); });

// A change made through the ANSI form to one copy and through the W form to another
// must leave both documents with the same text.
struct ChangePair {
    const char* name;
    std::function<bool(JsonDocument&)> ansi;
    std::function<bool(JsonDocument&)> wide;
};

std::ostream& operator<<(std::ostream& os, const ChangePair& p) { return os << p.name; }

class AnsiChange : public testing::TestWithParam<ChangePair> {};

TEST_P(AnsiChange, MatchesTheWForm) {
    JsonDocument byAnsi = loaded();
    JsonDocument byWide = loaded();
    bool wideResult = GetParam().wide(byWide);
    EXPECT_TRUE(wideResult);
    EXPECT_EQ(GetParam().ansi(byAnsi), wideResult);
    EXPECT_NE(byWide.toTextW(), loaded().toTextW()) << "the W form changed nothing";
    EXPECT_EQ(byAnsi.toTextW(), byWide.toTextW());
}

JsonDocument other() { return JsonDocument::newTextW(u"\u65B0"); }

JsonDocument otherArray() {
    JsonDocument array = JsonDocument::newArray();
    array.appendW(u"", other());
    return array;
}

int byText(const JsonValue& a, const JsonValue& b, void*) { return a.textView().compare(b.textView()); }

using M = JsonDocument&;

INSTANTIATE_TEST_SUITE_P(
    Pairs, AnsiChange,
    testing::Values(ChangePair{"Create", [](M d) { return d.create("['\xD0\xC2']"); },
                               [](M d) { return d.createW(u"['\u65B0']"); }},
                    ChangePair{"LoadText", [](M d) { return d.loadText("['\xD0\xC2']"); },
                               [](M d) { return d.loadTextW(u"['\u65B0']"); }},
                    ChangePair{"RemoveKey", [](M d) { return d.removeKey("\xD6\xD0", "\xB9\xFA"); },
                               [](M d) { return d.removeKeyW(u"\u4E2D", u"\u56FD"); }},
                    ChangePair{"RemoveAt", [](M d) { return d.removeAt("\xD6\xD0.l", 0); },
                               [](M d) { return d.removeAtW(u"\u4E2D.l", 0); }},
                    ChangePair{"ClearValue", [](M d) { return d.clearValue("\xD6\xD0.l"); },
                               [](M d) { return d.clearValueW(u"\u4E2D.l"); }},
                    ChangePair{"SetMember", [](M d) { return d.setMember("\xD6\xD0", "\xD0\xC2", other()); },
                               [](M d) { return d.setMemberW(u"\u4E2D", u"\u65B0", other()); }},
                    ChangePair{"Append", [](M d) { return d.append("\xD6\xD0.l", other()); },
                               [](M d) { return d.appendW(u"\u4E2D.l", other()); }},
                    ChangePair{"InsertAt", [](M d) { return d.insertAt("\xD6\xD0.l", 0, other()); },
                               [](M d) { return d.insertAtW(u"\u4E2D.l", 0, other()); }},
                    ChangePair{"SetAt", [](M d) { return d.setAt("\xD6\xD0.l", 3, other()); },
                               [](M d) { return d.setAtW(u"\u4E2D.l", 3, other()); }},
                    ChangePair{"ValueAt", [](M d) { return !d.valueAt("\xD0\xC2.\xD6\xD0").isEmpty(); },
                               [](M d) { return !d.valueAtW(u"\u65B0.\u4E2D").isEmpty(); }},
                    ChangePair{"MakeObject", [](M d) { return d.makeObject("\xD6\xD0.n"); },
                               [](M d) { return d.makeObjectW(u"\u4E2D.n"); }},
                    ChangePair{"MakeArray", [](M d) { return d.makeArray("\xD6\xD0.n"); },
                               [](M d) { return d.makeArrayW(u"\u4E2D.n"); }},
                    ChangePair{"SetText", [](M d) { return d.setText("\xD6\xD0.\xB9\xFA", "\xD0\xC2"); },
                               [](M d) { return d.setTextW(u"\u4E2D.\u56FD", u"\u65B0"); }},
                    ChangePair{"SetNull", [](M d) { return d.setNull("\xD6\xD0.\xB9\xFA"); },
                               [](M d) { return d.setNullW(u"\u4E2D.\u56FD"); }},
                    ChangePair{"SetBool", [](M d) { return d.setBool("\xD6\xD0.\xB9\xFA", true); },
                               [](M d) { return d.setBoolW(u"\u4E2D.\u56FD", true); }},
                    ChangePair{"SetReal", [](M d) { return d.setReal("\xD6\xD0.\xB9\xFA", 2.5); },
                               [](M d) { return d.setRealW(u"\u4E2D.\u56FD", 2.5); }},
                    ChangePair{"SetInt64", [](M d) { return d.setInt64("\xD6\xD0.\xB9\xFA", -3); },
                               [](M d) { return d.setInt64W(u"\u4E2D.\u56FD", -3); }},
                    ChangePair{"SetInt", [](M d) { return d.setInt("\xD6\xD0.\xB9\xFA", 4); },
                               [](M d) { return d.setIntW(u"\u4E2D.\u56FD", 4); }},
                    ChangePair{"SortKeys", [](M d) { return d.sortKeys("\xD6\xD0", true, false); },
                               [](M d) { return d.sortKeysW(u"\u4E2D", true, false); }},
                    ChangePair{"SortBy",
                               [](M d) {
                                   d.setText("\xD6\xD0.l[0]", "\xD0\xC2");
                                   return d.sortBy("\xD6\xD0.l", byText, nullptr);
                               },
                               [](M d) {
                                   d.setTextW(u"\u4E2D.l[0]", u"\u65B0");
                                   return d.sortByW(u"\u4E2D.l", byText, nullptr);
                               }},
                    ChangePair{"MergeText", [](M d) { return d.mergeText("\xD6\xD0", "{'\xD0\xC2':1}", false, true); },
                               [](M d) { return d.mergeTextW(u"\u4E2D", u"{'\u65B0':1}", false, true); }},
                    ChangePair{"MergeObject",
                               [](M d) {
                                   JsonDocument source = JsonDocument::newObject();
                                   source.setMemberW(u"", u"\u65B0", other());
                                   return d.mergeObject("\xD6\xD0", source);
                               },
                               [](M d) {
                                   JsonDocument source = JsonDocument::newObject();
                                   source.setMemberW(u"", u"\u65B0", other());
                                   return d.mergeObjectW(u"\u4E2D", source);
                               }},
                    ChangePair{"AppendAll", [](M d) { return d.appendAll("\xD6\xD0.l", otherArray()); },
                               [](M d) { return d.appendAllW(u"\u4E2D.l", otherArray()); }},
                    ChangePair{"InsertMember", [](M d) { return d.insertMember("\xD6\xD0", 0, "\xD0\xC2", other()); },
                               [](M d) { return d.insertMemberW(u"\u4E2D", 0, u"\u65B0", other()); }},
                    ChangePair{"NewText",
                               [](M d) {
                                   d = JsonDocument::newText("\xD0\xC2");
                                   return !d.isEmpty();
                               },
                               [](M d) {
                                   d = JsonDocument::newTextW(u"\u65B0");
                                   return !d.isEmpty();
                               }}),
    [](const testing::TestParamInfo<ChangePair>& info) { return std::string(info.param.name); });

TEST(AnsiForms, MemberNamesOfAnEmptyObjectEmptiesTheList) {
    const JsonDocument doc = loaded();
    std::vector<std::string> names{"keep"};
    EXPECT_EQ(doc.memberNames("\xD6\xD0.e", names), 0);
    EXPECT_TRUE(names.empty());
}

TEST(AnsiForms, ParseOutcomeMatchesTheWForm) {
    JsonDocument doc;
    ParseOutcome ansi, wide;
    EXPECT_FALSE(doc.loadText("{'\xD6\xD0':\n'\xB9\xFA' x}", {}, &ansi));
    EXPECT_FALSE(doc.loadTextW(u"{'\u4E2D':\n'\u56FD' x}", {}, &wide));
    EXPECT_EQ(ansi.code, wide.code);
    EXPECT_EQ(ansi.position, wide.position);
    EXPECT_EQ(ansi.line, 2);
    EXPECT_EQ(ansi.column, wide.column);
}

// A comparison that throws leaves the order as it was.
TEST(AnsiForms, SortByKeepsTheOrderWhenTheComparisonThrows) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadText("[3,1,2,5,4,9,8,7,6,0,11,10,13,12,15,14,17,16,19,18]"));
    const std::string before = doc.toText();
    EXPECT_FALSE(doc.sortBy("", [](const JsonValue&, const JsonValue&, void*) -> int { throw 1; }));
    EXPECT_EQ(doc.toText(), before);
}

}  // namespace
}  // namespace tolvane::json
