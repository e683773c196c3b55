// Large documents are parsed into storage of their own, given back only when every
// value in it is gone. These cases keep some values alive past their document and
// churn storage around them: a value whose storage was given back too early would
// be overwritten by the later documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json_document.hpp"

namespace tolvane::json {
namespace {

// An object of `count` members "m<k>" holding {"text": "<tag> <k>", "n": k}: well over the size
// from which a parse gets its own storage.
std::u16string bigDocument(const std::u16string& tag, int count) {
    std::u16string text = u"{";
    for (int k = 0; k < count; ++k) {
        std::u16string number;
        for (char c : std::to_string(k)) number += static_cast<char16_t>(c);
        if (k > 0) text += u",\r\n";
        text += u"\t\"m" + number + u"\": {\"text\": \"" + tag + u" " + number + u"\", \"n\": " + number + u"}";
    }
    return text + u"}";
}

TEST(LargeDocuments, ValuesKeptByHandlesSurviveTheirDocumentAndLaterParses) {
    std::vector<JsonDocument> kept;
    for (int round = 0; round < 6; ++round) {
        JsonDocument doc;
        ASSERT_TRUE(doc.loadTextW(bigDocument(u"round" + std::u16string(1, u'0' + round), 2000)));
        kept.push_back(doc.getObjectW(u"", u"m1234"));
        // Replaced, removed and re-added members free and take storage while the document lives.
        for (int k = 0; k < 2000; k += 3) doc.setTextW(u"m" + std::u16string(1, u'0' + k % 10) + u".text", u"changed");
        doc.removeKeyW(u"", u"m5");
        doc.setInt64W(u"m5", 5);
    }
    for (int round = 0; round < 6; ++round) {
        EXPECT_EQ(kept[round].getTextW(u"text"), u"round" + std::u16string(1, u'0' + round) + u" 1234");
        EXPECT_EQ(kept[round].getInt64W(u"n"), 1234);
        EXPECT_TRUE(kept[round].parentOf().isEmpty());
    }
}

TEST(LargeDocuments, ReloadingKeepsTheRootAndReadsTheNewText) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(bigDocument(u"first", 1500)));
    JsonDocument shared = doc;
    JsonDocument member = doc.getObjectW(u"", u"m700");
    ASSERT_TRUE(doc.loadTextW(bigDocument(u"second", 1800)));
    EXPECT_EQ(shared.countOfW(), 1800);
    EXPECT_EQ(shared.getTextW(u"m1799.text"), u"second 1799");
    EXPECT_EQ(member.getTextW(u"text"), u"first 700");
    // A failed parse of a large text empties the root and leaves nothing behind that reads.
    std::u16string broken = bigDocument(u"third", 1500);
    broken.pop_back();
    EXPECT_FALSE(doc.loadTextW(broken));
    EXPECT_EQ(shared.countOfW(), 0);
    EXPECT_EQ(member.getTextW(u"text"), u"first 700");
}

TEST(LargeDocuments, WrittenTextReadsBackEqual) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(bigDocument(u"\u7F16\U0001F600", 1200)));
    std::u16string written = doc.toTextW();
    JsonDocument back;
    ASSERT_TRUE(back.loadTextW(written));
    EXPECT_EQ(back.toTextW(), written);
    EXPECT_EQ(back.getTextW(u"m1199.text"), u"\u7F16\U0001F600 1199");
    JsonDocument copy = back.cloneAtW();
    back.clearRoot();
    EXPECT_EQ(copy.toTextW(), written);
}

}  // namespace
}  // namespace tolvane::json
