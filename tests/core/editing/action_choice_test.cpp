#include "core/editing/action_choice.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/text/encoding.hpp"
#include "tests/core/editing/editing_test_support.hpp"

namespace tolvane::editing {
namespace {

using test_support::utf8;

// Every text reads as a draft that writes it back unchanged, so an action the user did not
// touch is saved as it was, odd forms included.
TEST(ActionChoice, EveryTextReadsAsADraftThatWritesItBack) {
    struct Case {
        std::u16string text;
        ActionChoice choice;
        std::u16string argument;
    };
    const Case cases[] = {
        {u"", ActionChoice::None, u""},
        {u"key||^a", ActionChoice::Keys, u"^a"},
        {u"key|| ", ActionChoice::Keys, u" "},
        {u"key||a|b", ActionChoice::Keys, u"a|b"},
        {u"run||./pidlens.exe {pid}", ActionChoice::Program, u"./pidlens.exe {pid}"},
        {u"web||https://example.com/?q=1", ActionChoice::FileOrAddress, u"https://example.com/?q=1"},
        {u"web||C:\\文档\\说明.txt", ActionChoice::FileOrAddress, u"C:\\文档\\说明.txt"},
        {u"window||top", ActionChoice::WindowTopmost, u""},
        {u"window||opacity", ActionChoice::WindowOpacity, u""},
        {u"self||mini", ActionChoice::MiniMode, u""},
        {u"self||exit", ActionChoice::Exit, u""},
        // Forms the list cannot show exactly stay whole.
        {u"key||^a||x", ActionChoice::Other, u"key||^a||x"},
        {u"key||a||", ActionChoice::Other, u"key||a||"},
        {u"key||||", ActionChoice::Other, u"key||||"},
        {u"self||", ActionChoice::Other, u"self||"},
        {u"self||Exit", ActionChoice::Other, u"self||Exit"},
        {u"self||exit||now", ActionChoice::Other, u"self||exit||now"},
        {u"window||top ", ActionChoice::Other, u"window||top "},
        {u"run", ActionChoice::Other, u"run"},
        {u"key||", ActionChoice::Other, u"key||"},
        {u"Key||a", ActionChoice::Other, u"Key||a"},
        {u"web||http://a||b", ActionChoice::Other, u"web||http://a||b"},
        {u"||a", ActionChoice::Other, u"||a"},
        {u"||", ActionChoice::Other, u"||"},
        {u" ", ActionChoice::Other, u" "},
        {u"按键||复制", ActionChoice::Other, u"按键||复制"},
        {u"打开记事本", ActionChoice::Other, u"打开记事本"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.text));
        const ActionDraft draft = draftOf(c.text);
        EXPECT_EQ(draft.choice, c.choice);
        EXPECT_EQ(utf8(draft.argument), utf8(c.argument));
        EXPECT_EQ(utf8(actionText(draft)), utf8(c.text));
    }
}

TEST(ActionChoice, DraftsWriteTheirTextAndReadBackAsThemselves) {
    struct Case {
        ActionDraft draft;
        std::u16string text;
        bool readsBack;
    };
    const Case cases[] = {
        {{ActionChoice::None, u""}, u"", true},
        {{ActionChoice::Keys, u"{F5}"}, u"key||{F5}", true},
        {{ActionChoice::Program, u"notepad.exe"}, u"run||notepad.exe", true},
        {{ActionChoice::FileOrAddress, u"https://例子.cn"}, u"web||https://例子.cn", true},
        {{ActionChoice::WindowTopmost, u""}, u"window||top", true},
        {{ActionChoice::Exit, u""}, u"self||exit", true},
        // A kind without an argument drops a stale one from its box.
        {{ActionChoice::MiniMode, u"left over"}, u"self||mini", false},
        // An empty argument is no action at all.
        {{ActionChoice::Keys, u""}, u"", false},
        {{ActionChoice::Program, u""}, u"", false},
        {{ActionChoice::FileOrAddress, u""}, u"", false},
        // Other is written as typed, whatever it holds.
        {{ActionChoice::Other, u"future||verb||x"}, u"future||verb||x", true},
        {{ActionChoice::Other, u"key||^c"}, u"key||^c", false},
        {{ActionChoice::Other, u""}, u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.text));
        EXPECT_EQ(utf8(actionText(c.draft)), utf8(c.text));
        if (c.readsBack) {
            EXPECT_EQ(draftOf(actionText(c.draft)), c.draft);
        }
    }
}

TEST(ActionChoice, KindsWithABoxAreTheOnesWithAnArgument) {
    for (auto choice : {ActionChoice::None, ActionChoice::Keys, ActionChoice::Program, ActionChoice::FileOrAddress,
                        ActionChoice::WindowTopmost, ActionChoice::WindowOpacity, ActionChoice::MiniMode,
                        ActionChoice::Exit, ActionChoice::Other}) {
        SCOPED_TRACE(utf8(actionChoiceCaption(choice)));
        EXPECT_FALSE(actionChoiceCaption(choice).empty());
        const bool hasArgument = !draftOf(actionText({choice, u"x"})).argument.empty();
        EXPECT_EQ(takesArgument(choice), hasArgument);
    }
}

}  // namespace
}  // namespace tolvane::editing
