#include "tools/preset/member_places.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::preset {
namespace {

// Index of the n-th occurrence (from 0) of `what` in the text.
std::size_t at(std::u16string_view text, std::u16string_view what, int n = 0) {
    std::size_t index = text.find(what);
    while (n-- > 0) index = text.find(what, index + 1);
    return index;
}

TEST(MemberPlaces, NamesAndValuesOfNestedObjects) {
    std::u16string text = u"{\n\t\"a\": 1,\n\t'b' : {c:'x', \"d\":[1,{\"e\":2}]}\n\t\"f\":true}";
    MemberPlace root = locateMembers(text, false);
    ASSERT_EQ(root.members.size(), 3u);
    EXPECT_EQ(root.members[0].name, u"a");
    EXPECT_EQ(root.members[0].namePosition, at(text, u"\"a\""));
    EXPECT_EQ(root.members[0].valuePosition, at(text, u"1"));
    const MemberPlace& b = root.members[1];
    EXPECT_EQ(b.namePosition, at(text, u"'b'"));
    EXPECT_EQ(b.valuePosition, at(text, u"{c"));
    ASSERT_EQ(b.members.size(), 2u);
    EXPECT_EQ(b.members[0].name, u"c");
    EXPECT_EQ(b.members[0].valuePosition, at(text, u"'x'"));
    EXPECT_EQ(b.members[1].name, u"d");
    EXPECT_TRUE(b.members[1].members.empty());  // objects inside arrays are not listed
    // No comma is needed after a nested container.
    EXPECT_EQ(root.members[2].name, u"f");
    EXPECT_EQ(root.members[2].valuePosition, at(text, u"true"));
}

TEST(MemberPlaces, NamesAreUnescapedAsTheParserDoes) {
    std::u16string text = uR"({"a\\b": 1, "c\.d": 2, "\u4e2d": 3, "x\ny": 4, 'q' : 5})";
    MemberPlace decoded = locateMembers(text, true);
    ASSERT_EQ(decoded.members.size(), 5u);
    EXPECT_EQ(decoded.members[0].name, u"a\\b");
    EXPECT_EQ(decoded.members[1].name, u"c\\.d");  // an unknown escape keeps its backslash
    EXPECT_EQ(decoded.members[2].name, u"\u4e2d");
    EXPECT_EQ(decoded.members[3].name, u"x\r\ny");
    EXPECT_EQ(decoded.members[4].name, u"q");
    EXPECT_EQ(decoded.members[4].valuePosition, at(text, u"5"));
    EXPECT_EQ(locateMembers(text, false).members[2].name, u"\\u4e2d");
}

TEST(MemberPlaces, TheLastOfRepeatedNamesIsFound) {
    std::u16string text = u"{\"a\": {\"x\": 1}, \"a\": {\"y\": 2}}";
    MemberPlace root = locateMembers(text, false);
    ASSERT_EQ(root.members.size(), 2u);
    const MemberPlace* a = findMember(root, u"a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->namePosition, at(text, u"\"a\"", 1));
    EXPECT_NE(findMember(*a, u"y"), nullptr);
    EXPECT_EQ(findMember(*a, u"x"), nullptr);
    EXPECT_EQ(findMember(root, u"b"), nullptr);
}

TEST(MemberPlaces, TextsThatAreNoObjectHaveNoMembers) {
    EXPECT_TRUE(locateMembers(u"[{\"a\":1}]", false).members.empty());
    EXPECT_TRUE(locateMembers(u"42", false).members.empty());
    EXPECT_TRUE(locateMembers(u"", false).members.empty());
    // A broken text gives what was read before the break, and no crash.
    EXPECT_EQ(locateMembers(u"{\"a\": {\"b\": \"unclosed", false).members.size(), 1u);
}

}  // namespace
}  // namespace tolvane::preset
