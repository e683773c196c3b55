#include "core/preset_list/preset_description.hpp"

#include <gtest/gtest.h>

namespace tolvane::preset_list {
namespace {

TEST(PresetDescription, ShowsTheUtf8TextOnOneLine) {
    struct Case {
        std::string_view bytes;
        std::u16string_view shown;
    };
    const Case cases[] = {
        {"\xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC", u"记事本"},
        {"\xEF\xBB\xBF\xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC", u"记事本"},  // Notepad's byte-order mark
        {"first\r\nsecond\n\nthird", u"first second third"},
        {"  tabs\tand blanks  \r\n", u"tabs and blanks"},
        {"\r\n\r\n", u""},
        {"", u""},
        {"bad \xFF byte", u"bad \uFFFD byte"},
    };
    for (const Case& c : cases) EXPECT_EQ(descriptionText(c.bytes), c.shown) << c.bytes;
}

}  // namespace
}  // namespace tolvane::preset_list
