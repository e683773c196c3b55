#include <gtest/gtest.h>

#include "core/json/json_document.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::json {
namespace {

// Preset files are UTF-8; read through the W forms, characters code page 936
// lacks (emoji, rare CJK) survive reading, changing and writing.
TEST(Utf8Presets, EveryCharacterSurvivesALoadChangeSaveCycle) {
    const std::string file =
        "{\"items\":{\"\xF0\x9F\x98\x80 group\":{\"tip\":\"\xE2\x9C\x94 done \xF0\xA0\x80\x80\","
        "\"click\":\"run||notepad\"}},\"w\":1}";
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(text::utf8ToUtf16(file)));
    std::vector<std::u16string> groups;
    ASSERT_EQ(doc.memberNamesW(u"items", groups), 1);
    EXPECT_EQ(groups[0], u"\U0001F600 group");
    EXPECT_EQ(doc.getTextW(u"items." + groups[0] + u".tip"), u"\u2714 done \U00020000");
    doc.setIntW(u"w", 2);
    doc.setTextW(u"note", u"\U0001F4A1");
    std::string saved = text::utf16ToUtf8(doc.toTextW());
    EXPECT_EQ(saved,
              "{\"items\":{\"\xF0\x9F\x98\x80 group\":{\"tip\":\"\xE2\x9C\x94 done \xF0\xA0\x80\x80\","
              "\"click\":\"run||notepad\"}},\"w\":2,\"note\":\"\xF0\x9F\x92\xA1\"}");
}

TEST(Utf8Presets, AnsiFormsKeepTheirCodePageMeaning) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(u"{\"a\":\"\u4E2D\U0001F600\"}"));
    EXPECT_EQ(doc.getText("a"), "\xD6\xD0?");  // 中 in code page 936, then the replacement
    ASSERT_TRUE(doc.loadText("{'\xD6\xD0':'\xB9\xFA'}"));
    EXPECT_EQ(doc.getTextW(u"\u4E2D"), u"\u56FD");
    EXPECT_EQ(doc.getText("\xD6\xD0"), "\xB9\xFA");
}

TEST(Utf8Presets, LoneSurrogatesAreCarriedAsUnits) {
    JsonDocument doc = JsonDocument::newObject();
    std::u16string odd = u"x";
    odd += static_cast<char16_t>(0xD800);
    doc.setTextW(odd, odd);
    JsonDocument back;
    ASSERT_TRUE(back.loadTextW(doc.toTextW()));
    EXPECT_EQ(back.getTextW(odd), odd);
}

}  // namespace
}  // namespace tolvane::json
