#include <gtest/gtest.h>

#include <string>

#include "core/json/json_document.hpp"

namespace tolvane::json {
namespace {

constexpr std::size_t kDepth = 1000000;

// Every operation walks containers with its own stack, so a million levels
// neither overflow the call stack nor take quadratic time.
TEST(DeepNesting, UnclosedMillionBracketsFailCleanly) {
    std::u16string text(kDepth, u'[');
    JsonDocument doc;
    ParseOutcome outcome;
    EXPECT_FALSE(doc.loadTextW(text, {}, &outcome));
    EXPECT_EQ(outcome.code, JsonParseError::unclosed);
    EXPECT_EQ(outcome.position, static_cast<std::int32_t>(kDepth + 1));
    EXPECT_EQ(doc.toText(), "[]");
}

TEST(DeepNesting, MillionLevelsParseWriteCopyCompareAndFree) {
    std::u16string text(kDepth, u'[');
    text += u"1";
    text.append(kDepth, u']');
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(text));
    EXPECT_EQ(doc.toTextW(), text);
    JsonDocument copy = doc.cloneAt();
    EXPECT_TRUE(sameContent(doc, copy));
    copy.setInt("[0][0][0]", 2);
    EXPECT_FALSE(sameContent(doc, copy));
    doc.clearRoot();
    copy.clearRoot();
}

TEST(DeepNesting, DeepObjectsAndMerge) {
    constexpr std::size_t depth = 200000;
    std::u16string text;
    for (std::size_t i = 0; i < depth; ++i) text += u"{'a':";
    text += u"1";
    text.append(depth, u'}');
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(text));
    JsonDocument other;
    ASSERT_TRUE(other.loadTextW(text));
    EXPECT_TRUE(doc.mergeTextW(u"", text));
    EXPECT_TRUE(sameContent(doc, other));
}

TEST(DeepNesting, PrettyTextOfDeepObjectsParsesBack) {
    // Pretty text indents every level, so its size grows with the square of the depth.
    std::u16string text;
    for (int i = 0; i < 2000; ++i) text += u"{'a':";
    text += u"1";
    text.append(2000, u'}');
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(text));
    JsonDocument back;
    EXPECT_TRUE(back.loadTextW(doc.toTextW(u"", {true, true, 1024})));
    EXPECT_TRUE(sameContent(doc, back));
}

TEST(DeepNesting, HandleInsideADeepDocumentKeepsItsSubtree) {
    std::u16string text(100000, u'[');
    text.append(100000, u']');
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(text));
    JsonDocument inner = doc.getAtW(u"[0][0][0]", 0);
    doc.clearRoot();
    EXPECT_EQ(inner.toTextW().size(), 2u * (100000 - 4));
}

}  // namespace
}  // namespace tolvane::json
