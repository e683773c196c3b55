#include <gtest/gtest.h>

#include <cmath>

#include "core/json/json_document.hpp"
#include "core/json/member_table.hpp"

namespace tolvane::json {
namespace {

TEST(MemberTable, OrderIsInsertionOrderAndRestoringKeepsThePlace) {
    JsonDocument doc = JsonDocument::newObject();
    doc.setInt("b", 1);
    doc.setInt("a", 2);
    doc.setInt("c", 3);
    doc.setMember("", "b", JsonDocument::newText("new"));
    std::vector<std::string> names;
    ASSERT_EQ(doc.memberNames("", names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(doc.getText("b"), "new");
}

TEST(MemberTable, NinthNameGrowsTheBucketsAndEverythingStaysReachable) {
    JsonDocument doc = JsonDocument::newObject();
    for (int i = 0; i < 8; ++i) doc.setInt(std::string(1, static_cast<char>('a' + i)), i);
    EXPECT_EQ(doc.rootValue()->payload.members->bucketCount, 11u);
    doc.setInt("i", 8);
    EXPECT_EQ(doc.rootValue()->payload.members->bucketCount, 23u);
    for (int i = 0; i < 200; ++i) doc.setInt("k" + std::to_string(i), i);
    EXPECT_EQ(doc.rootValue()->payload.members->bucketCount, 383u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(doc.getInt(std::string(1, static_cast<char>('a' + i))), i);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(doc.getInt("k" + std::to_string(i)), i);
    std::vector<std::string> names;
    doc.memberNames("", names);
    EXPECT_EQ(names[8], "i");
    EXPECT_EQ(names[9], "k0");
}

TEST(MemberTable, HashTakesBytesLastFirst) {
    // "ab": bytes 61 00 62 00, taken as 00 62 00 61.
    std::uint32_t h = 0;
    for (unsigned byte : {0x00u, 0x62u, 0x00u, 0x61u}) h = h * 31 + byte;
    EXPECT_EQ(memberHash(u"ab"), h);
    EXPECT_EQ(memberHash(u""), 0u);
    // Odd and even lengths, high bytes and long names against the byte-by-byte rule.
    for (std::u16string name : {u"a", u"abc", u"\u4E2D", u"\u4E2D\u6587x", u"\U0001F600", u"\uFFFF\u00FF\u0100",
                                u"a fairly long member name with \u5DE5\u5177 in it"}) {
        std::uint32_t expected = 0;
        for (std::size_t k = name.size(); k-- > 0;) {
            expected = expected * 31 + (static_cast<unsigned>(name[k]) >> 8);
            expected = expected * 31 + (static_cast<unsigned>(name[k]) & 0xFF);
        }
        EXPECT_EQ(memberHash(name), expected);
    }
}

TEST(ElementList, CapacityGrowsEightSeventeenThirtyFive) {
    JsonDocument doc = JsonDocument::newArray();
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 40; ++i) {
        doc.append("", JsonDocument::newInt64(i));
        std::uint32_t capacity = doc.rootValue()->payload.elements.capacity;
        if (seen.empty() || seen.back() != capacity) seen.push_back(capacity);
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{8, 17, 35, 71}));
}

TEST(Handles, CopiesShareAndOutliveEachOther) {
    auto* first = new JsonDocument(JsonDocument::newObject());
    JsonDocument second = *first;
    first->setInt("a", 1);
    EXPECT_EQ(second.getInt("a"), 1);
    second.setInt("b", 2);
    EXPECT_EQ(first->getInt("b"), 2);
    EXPECT_EQ(second.rootValue()->refCount.load(), 2);
    delete first;
    EXPECT_EQ(second.rootValue()->refCount.load(), 1);
    EXPECT_EQ(second.toText(), R"({"a":1,"b":2})");
}

TEST(Handles, ReplacedMemberLivesOnDetached) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadText("{'w':{'x':1},'z':2}"));
    JsonDocument member = doc.getObject("", "w");
    ASSERT_FALSE(member.isEmpty());
    EXPECT_EQ(member.keyName(), "w");
    doc.setMember("", "w", JsonDocument::newInt64(5));
    EXPECT_EQ(member.getInt("x"), 1);
    EXPECT_EQ(member.keyName(), "");
    EXPECT_EQ(member.rootValue()->parent, nullptr);
    EXPECT_EQ(doc.toText(), R"({"w":5,"z":2})");
}

TEST(Handles, MemberHandleOutlivesItsDocument) {
    JsonDocument member;
    {
        JsonDocument doc;
        ASSERT_TRUE(doc.loadText("{'a':{'b':[1,2]}}"));
        member = doc.getObject("", "a");
    }
    EXPECT_EQ(member.toText(), R"({"b":[1,2]})");
    EXPECT_TRUE(member.parentOf().isEmpty());
}

TEST(Handles, ChangesThroughAMemberHandleReachTheDocument) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadText("{'a':{'b':1}}"));
    JsonDocument a = doc.getObject("", "a");
    a.setText("c", "x");
    EXPECT_EQ(doc.toText(), R"({"a":{"b":1,"c":"x"}})");
    a.detachRoot();
    EXPECT_EQ(doc.toText(), "{}");
    EXPECT_EQ(a.toText(), R"({"b":1,"c":"x"})");
}

TEST(Handles, EmptyHandleReadsDefaultsAndRefusesChanges) {
    JsonDocument doc;
    EXPECT_EQ(doc.getText("a"), "");
    EXPECT_EQ(doc.kindOf(), JsonKind::missing);
    EXPECT_FALSE(doc.setInt("a", 1));
    EXPECT_FALSE(doc.clearValue());
    EXPECT_TRUE(doc.cloneAt().isEmpty());
    EXPECT_EQ(doc.toText(), "");
    doc.attachValue(nullptr);
    EXPECT_TRUE(doc.isEmpty());
}

TEST(NewValues, GeneratedLiterals) {
    EXPECT_EQ(JsonDocument::newReal(1.5).literalOf(), "1.5");
    EXPECT_EQ(JsonDocument::newReal(0.1).literalOf(), "0.1");
    EXPECT_EQ(JsonDocument::newReal(1e20).literalOf(), "1e+20");
    EXPECT_EQ(JsonDocument::newInt64(-7).literalOf(), "-7");
    EXPECT_EQ(JsonDocument::newInt64(INT64_MIN).literalOf(), "-9223372036854775808");
    EXPECT_EQ(JsonDocument::newNull().literalOf(), "null");
    EXPECT_EQ(JsonDocument::newBool(true).toText(), "true");
    EXPECT_EQ(JsonDocument::newText("a\"b").toText(), R"("a\"b")");
}

// "inf" and "nan" would be written into a file that then no longer loads.
TEST(NewValues, NonFiniteRealsGetTextsThatReadBack) {
    EXPECT_EQ(JsonDocument::newReal(HUGE_VAL).literalOf(), "1e999");
    EXPECT_EQ(JsonDocument::newReal(-HUGE_VAL).literalOf(), "-1e999");
    EXPECT_EQ(JsonDocument::newReal(std::nan("")).literalOf(), "null");
    JsonDocument doc;
    ASSERT_TRUE(doc.loadText("{'big':1e999}"));
    JsonDocument copy = doc.cloneAt();
    JsonDocument back;
    ASSERT_TRUE(back.loadText(copy.toText()));
    EXPECT_EQ(back.getReal("big"), HUGE_VAL);
}

TEST(NewValues, AttachValueSharesAndReleasesTheOldRoot) {
    JsonDocument doc = JsonDocument::newObject();
    JsonDocument other = JsonDocument::newArray();
    doc.attachValue(other.rootValue());
    EXPECT_EQ(other.rootValue()->refCount.load(), 2);
    doc.clearRoot();
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_EQ(other.rootValue()->refCount.load(), 1);
}

}  // namespace
}  // namespace tolvane::json
