#include <gtest/gtest.h>

#include <cmath>

#include "core/json/json_document.hpp"
#include "core/json/json_path.hpp"

namespace tolvane::json {
namespace {

struct SplitCase {
    const char16_t* path;
    const char16_t* expected;  // segments joined by "|", index steps written as #n
};

class PathSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(PathSplitting, Segments) {
    SegmentList segments(GetParam().path);
    std::u16string joined;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) joined += u'|';
        if (segments[i].kind == PathSegment::Kind::name) {
            joined += segments[i].name;
        } else {
            std::string n = std::to_string(segments[i].index);
            joined += u'#';
            joined.append(n.begin(), n.end());
        }
    }
    EXPECT_EQ(joined, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, PathSplitting,
                         testing::Values(SplitCase{u"", u""}, SplitCase{u"a.b", u"a|b"}, SplitCase{u"a..b", u"a|b"},
                                         SplitCase{u".a.b.", u"a|b"}, SplitCase{u"items[2]", u"items|#2"},
                                         SplitCase{u"a[1][0]", u"a|#1|#0"}, SplitCase{u"[0].x", u"#0|x"},
                                         SplitCase{u"x\\.y", u"x.y"}, SplitCase{u"a\\[1\\]", u"a[1]"},
                                         SplitCase{u"a\\\\b", u"a\\b"}, SplitCase{u"a\\b", u"a\\b"},
                                         SplitCase{u"x]y", u"y"}, SplitCase{u"a[-1]", u"a|#-1"},
                                         SplitCase{u"a[x]", u"a|#0"}, SplitCase{u"a[1]b]", u"a|#1|#1"},
                                         SplitCase{u"items.\U0001F600.tip", u"items|\U0001F600|tip"}));

class Reading : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            doc.loadText("{'n':null,'r':2.9,'rn':-2.9,'i':4294967296,'i1':4294967297,'t':'12px','tt':'true','t1':'1',"
                         "'b':true,'a':[1],'o':{'x':1,'y':[5,6]},'small':0.00000001,'x.y':'dotted','nums':'  -3.5e1z',"
                         "'big':1e300}"));
    }
    JsonDocument doc;
};

struct ReadCase {
    const char* path;
    JsonKind kind;
    const char* text;
    bool truth;
    std::int32_t int32;
    std::int64_t int64;
    double real;
};

class Conversions : public Reading, public testing::WithParamInterface<ReadCase> {};

TEST_P(Conversions, ByKind) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(doc.kindOf(c.path), c.kind);
    EXPECT_EQ(doc.getText(c.path), c.text);
    EXPECT_EQ(doc.getBool(c.path), c.truth);
    EXPECT_EQ(doc.getInt(c.path), c.int32);
    EXPECT_EQ(doc.getInt64(c.path), c.int64);
    EXPECT_DOUBLE_EQ(doc.getReal(c.path), c.real);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    testing::Values(
        ReadCase{"n", JsonKind::null, "", false, 0, 0, 0}, ReadCase{"r", JsonKind::real, "2.9", true, 2, 2, 2.9},
        ReadCase{"rn", JsonKind::real, "-2.9", true, -2, -2, -2.9},
        ReadCase{"i", JsonKind::integer, "4294967296", false, 0, 4294967296LL, 4294967296.0},
        ReadCase{"i1", JsonKind::integer, "4294967297", true, 1, 4294967297LL, 4294967297.0},
        ReadCase{"t", JsonKind::text, "12px", false, 12, 12, 12},
        ReadCase{"tt", JsonKind::text, "true", false, 0, 0, 0}, ReadCase{"t1", JsonKind::text, "1", false, 1, 1, 1},
        ReadCase{"nums", JsonKind::text, "  -3.5e1z", false, -3, -3, -35},
        ReadCase{"b", JsonKind::boolean, "true", true, 1, 1, 1}, ReadCase{"a", JsonKind::array, "", false, 0, 0, 0},
        ReadCase{"o", JsonKind::object, "", false, 0, 0, 0},
        ReadCase{"small", JsonKind::real, "0.00000001", false, 0, 0, 1e-8},
        ReadCase{"missing", JsonKind::missing, "", false, 0, 0, 0},
        ReadCase{"a[0]", JsonKind::integer, "1", true, 1, 1, 1}, ReadCase{"a.0", JsonKind::missing, "", false, 0, 0, 0},
        ReadCase{"o[1][1]", JsonKind::integer, "6", true, 6, 6, 6},
        ReadCase{"o..x", JsonKind::integer, "1", true, 1, 1, 1},
        ReadCase{".o.x.", JsonKind::integer, "1", true, 1, 1, 1},
        ReadCase{"x\\.y", JsonKind::text, "dotted", false, 0, 0, 0},
        ReadCase{"x.y", JsonKind::missing, "", false, 0, 0, 0}, ReadCase{"a[1]", JsonKind::missing, "", false, 0, 0, 0},
        ReadCase{"a[-1]", JsonKind::missing, "", false, 0, 0, 0}));

TEST_F(Reading, HasKey) {
    EXPECT_FALSE(doc.hasKey(""));
    EXPECT_FALSE(doc.hasKey("..."));
    EXPECT_TRUE(doc.hasKey("n"));
    EXPECT_TRUE(doc.hasKey("o.y[1]"));
    EXPECT_FALSE(doc.hasKey("o.z"));
}

TEST_F(Reading, EmptyPathIsTheRoot) {
    JsonDocument text;
    ASSERT_TRUE(text.loadText("'abc'"));
    EXPECT_EQ(text.getText(""), "abc");
    EXPECT_EQ(doc.countOf(""), 15);
}

TEST_F(Reading, MemberNamesLeavesTheListAloneForNonObjects) {
    std::vector<std::string> names{"keep"};
    EXPECT_EQ(doc.memberNames("a", names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"keep"});
    EXPECT_EQ(doc.memberNames("o", names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));
}

TEST_F(Reading, HandlesOnInnerValues) {
    EXPECT_EQ(doc.getObject("o", "y").toText(), "[5,6]");
    EXPECT_TRUE(doc.getObject("o", "z").isEmpty());
    EXPECT_TRUE(doc.getObject("a", "x").isEmpty());
    EXPECT_EQ(doc.getObject("", "x.y").getText(), "dotted");  // a plain name, not split
    EXPECT_EQ(doc.getAt("o", 1).keyName(), "y");
    EXPECT_EQ(doc.getAt("a", 0).getInt(), 1);
    EXPECT_TRUE(doc.getAt("a", 1).isEmpty());
    EXPECT_TRUE(doc.getAt("a", -1).isEmpty());
    EXPECT_EQ(doc.parentOf("o.y").keyName(), "o");
    EXPECT_TRUE(doc.parentOf("").isEmpty());
    EXPECT_EQ(doc.keyName("a[0]"), "");
    std::vector<JsonDocument> children;
    EXPECT_EQ(doc.children("o.y", children), 2);
    EXPECT_EQ(children[1].getInt(), 6);
    EXPECT_EQ(doc.children("n", children), 0);
    EXPECT_EQ(children.size(), 2u);
}

TEST_F(Reading, RealConversionsOfHugeValues) {
    EXPECT_EQ(doc.getInt64("big"), INT64_MIN);
    EXPECT_EQ(doc.getInt("big"), 0);
    EXPECT_EQ(doc.getReal("big"), 1e300);
}

TEST(Clone, DeepCopyRegeneratesNumbersAndSharesNothing) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadText("{'v':1.50,'w':007,'t':'x','a':[true,null,{'k':0.1}]}"));
    JsonDocument copy = doc.cloneAt();
    EXPECT_EQ(copy.toText(), R"({"v":1.5,"w":7,"t":"x","a":[true,null,{"k":0.1}]})");
    copy.setInt("a[2].k", 3);
    EXPECT_EQ(doc.getText("a[2].k"), "0.1");
    EXPECT_TRUE(sameContent(doc.cloneAt(), doc));
    EXPECT_TRUE(doc.cloneAt("a[2]").parentOf().isEmpty());
}

TEST(Clone, WithAPathCreatesWhatIsMissing) {
    JsonDocument doc = JsonDocument::newObject();
    JsonDocument copy = doc.cloneAt("x.y");
    EXPECT_EQ(copy.kindOf(), JsonKind::null);
    EXPECT_EQ(doc.toText(), R"({"x":{"y":null}})");
}

}  // namespace
}  // namespace tolvane::json
