// The checks of single values: offsets, keys, actions, numbers, and the helpers they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json_document.hpp"
#include "core/text/encoding.hpp"
#include "core/text/nearest_name.hpp"
#include "tools/preset/action_check.hpp"
#include "tools/preset/key_check.hpp"
#include "tools/preset/offset_check.hpp"
#include "tools/preset/parse_failure.hpp"
#include "tools/preset/preset_files.hpp"
#include "tools/preset/range_check.hpp"

namespace tolvane::preset {
namespace {

using expressions::OffsetAxis;

// A message is expected to hold every fragment; no fragments: no message at all.
struct MessageCase {
    const char16_t* text;
    std::vector<std::string> fragments;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << text::utf16ToUtf8(c.text); }

void expectOneMessageWith(const std::vector<std::string>& messages, const std::vector<std::string>& fragments) {
    if (fragments.empty()) {
        EXPECT_TRUE(messages.empty()) << messages.front();
        return;
    }
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "no message" : messages.back());
    for (const std::string& fragment : fragments)
        EXPECT_NE(messages[0].find(fragment), std::string::npos) << messages[0];
}

TEST(OffsetMessages, NameThePartAndTheNamesThatWork) {
    SampleGeometry sample;
    EXPECT_EQ(
        offsetMessages(u"x+mww-w", OffsetAxis::X, sample),
        (std::vector<std::string>{"unknown name \"mww\" in \"x+mww-w\" (the bar makes it \"80064\"); offsetX knows "
                                  "x, mw and w and the functions sin(, cos(, ctg( and tg(; did you mean "
                                  "\"mw\"?; with the window at 100,100 sized 800x600 and the bar 64x300, the bar "
                                  "evaluates \"100+80064-64\" to 80100: x = 80100"}));
    EXPECT_EQ(offsetMessages(u"sin((1+2)*3)", OffsetAxis::Y, sample),
              (std::vector<std::string>{"the argument of a function ends at its first \")\": the bar calls "
                                        "\"sin((1+2)\" and reads the rest in \"sin((1+2)*3)\" outside the call; work "
                                        "out the inner parentheses first; with the window at 100,100 sized "
                                        "800x600 and the bar 64x300, the bar evaluates \"sin((1+2)*3)\" to "
                                        "0.1570078687244: y = 0"}));
    EXPECT_TRUE(offsetMessages(u"x + mw - w - 24", OffsetAxis::X, sample).empty());
    EXPECT_TRUE(offsetMessages(u"y+mh/2-h/2+cos(0)", OffsetAxis::Y, sample).empty());
}

class OffsetMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(OffsetMessage, ForEachWayTheBarReadsItOtherwise) {
    expectOneMessageWith(offsetMessages(GetParam().text, OffsetAxis::X, SampleGeometry{}), GetParam().fragments);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OffsetMessage,
    testing::Values(MessageCase{u"x-w-2O", {"unknown name \"O\"", "the bar drops its letters", "knows x, mw and w"}},
                    MessageCase{u"X+mw",
                                {"\"X\" in \"X+mw\": the bar knows only the lower-case \"x\", so it drops "
                                 "its letters; did you mean \"x\"?"}},
                    MessageCase{u"x+Mw",
                                {"the lower-case \"mw\", so it makes it \"M64\" and drops the letters left",
                                 "the bar evaluates \"100+M64\" to 164: x = 164"}},
                    // What a dropped letter leaves joins the digits around it: "24px" is 24100, not 24.
                    MessageCase{u"x+mw-24px",
                                {"the bar makes it \"p100\" and drops the letters left",
                                 "the bar evaluates \"100+800-24p100\" to -23200: x = -23200"}},
                    MessageCase{u"abs(x)", {"unknown function \"abs(\"", "the functions are sin(, cos(, ctg( and tg("}},
                    MessageCase{u"tan(45)+x", {"unknown function \"tan(\"", "did you mean \"tg(\"?"}},
                    MessageCase{u"SIN(30)+x",
                                {"the lower-case \"sin(\", so it drops \"SIN\" and keeps the "
                                 "parentheses; did you mean \"sin(\"?"}},
                    MessageCase{u"y+mw", {"\"y\" in \"y+mw\" is a name of offsetY", "offsetX knows x, mw and w"}},
                    MessageCase{u"x+1e3", {"\"1e3\" in \"x+1e3\" is read as 13"}},
                    MessageCase{u"x+mw*50%", {"\"%\" in \"x+mw*50%\" is not part of an offset expression"}},
                    MessageCase{u"x+mw\uFF0D10", {"\"\uFF0D\" in", "not part of an offset expression"}},
                    MessageCase{u"x+(mw-w", {"the \"(\" at character 3", "is never closed"}},
                    MessageCase{u"x+mw)-w", {"the \")\" at character 5", "closes nothing"}},
                    MessageCase{u"x+mw\\2", {"ends the expression: the bar ignores \"\\2\""}},
                    MessageCase{u"x/0", {"\"x/0\" does not evaluate (tried as 100/0"}}));

TEST(OffsetMessages, EachPartHasItsOwnMessage) {
    EXPECT_EQ(offsetMessages(u"x+mh+h%", OffsetAxis::X, SampleGeometry{}).size(), 3u);
}

class KeyMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(KeyMessage, SaysWhatIsSentAndWhatToWrite) {
    expectOneMessageWith(keyMessages(GetParam().text), GetParam().fragments);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMessage,
    testing::Values(
        MessageCase{u"^z", {}}, MessageCase{u"+{F10}", {}}, MessageCase{u"%(fa)", {}}, MessageCase{u"{+}", {}},
        MessageCase{u"{enter}", {}}, MessageCase{u"Brush", {}},
        MessageCase{u"ctrl+z", {"send \"ctrl\", then Shift+Z, not a shortcut", "as in \"^z\""}},
        MessageCase{u"Ctrl+Shift+S", {"as in \"^+s\""}},
        MessageCase{u"alt+f4", {"send \"alt\", then Shift+F, then \"4\"", "as in \"%{F4}\""}},
        MessageCase{u"ctrl-z", {"send \"ctrl-z\"", "as in \"^z\""}},
        MessageCase{u"ctrl++", {"with no key after it", "as in \"^{+}\""}},
        MessageCase{u"win+d", {"the Windows key cannot be sent"}},
        MessageCase{u"F5", {"type the characters \"F5\"; to press the key write \"{F5}\""}},
        MessageCase{u"enter", {"to press the key write \"{ENTER}\""}},
        MessageCase{u"{SPACE}", {"\"SPACE\" is no key name; a blank is typed as itself", "the names are ADD,"}},
        MessageCase{u"{RETURN}", {"did you mean {ENTER}?"}}, MessageCase{u"{Escape}", {"did you mean {ESC}?"}},
        MessageCase{u"{PAGEUP}", {"did you mean {PGUP}?"}}, MessageCase{u"{PGUPP}", {"did you mean {PGUP}?"}},
        MessageCase{u"{CTRL}c", {"Ctrl is written ^ before the key"}},
        MessageCase{u"{NOPE 2}", {"\"NOPE\" is no key name; the names are", "F1 to F16"}},
        MessageCase{u"+", {"with no key after it at character 1", "write it in braces: {+} {^} {%} {~} {{} {}}"}},
        MessageCase{u"100%", {"with no key after it at character 4", "{%}"}},
        MessageCase{u"a{b", {"\"{\" without its \"}\"", "{{}"}},
        MessageCase{u"{LEFT x}", {"repeat count is not a number"}}));

class ActionMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(ActionMessage, OfVerbsArgumentsAndPlaceholders) {
    expectOneMessageWith(actionMessages(GetParam().text), GetParam().fragments);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionMessage,
    testing::Values(MessageCase{u"", {}}, MessageCase{u"run||./Pidlens.exe {pid}", {}},
                    MessageCase{u"run||cmd /c echo {a b}", {}}, MessageCase{u"web||https://example.com/", {}},
                    MessageCase{u"run||x {pdi}", {"\"{pdi}\" is passed on as written", "did you mean {pid}?"}},
                    MessageCase{u"run||x {PID}", {"did you mean {pid}?"}},
                    MessageCase{u"run||x {hwnd}", {"the only placeholder is {pid}"}},
                    MessageCase{u"web||https://example.com/?p={pid}", {"\"web\" passes {pid} on as written"}},
                    MessageCase{u"Key||^c", {"unknown action \"Key\""}},
                    MessageCase{u"key||", {"the action \"key\" needs a value"}},
                    MessageCase{u"self||Exit", {"\"self\" does nothing with \"Exit\""}},
                    MessageCase{u"key||ctrl+c", {"as in \"^c\""}}));

TEST(ActionMessages, EveryPlaceholderIsNamed) { EXPECT_EQ(actionMessages(u"run||x {pdi} {pid} {hwnd}").size(), 2u); }

struct RangeCase {
    const char* document;
    std::vector<std::string> findings;  // "path: message"
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.document; }

class RangeFindings : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeFindings, SayWhatTheBarTakesInstead) {
    json::JsonDocument doc;
    ASSERT_TRUE(doc.loadText(GetParam().document));
    std::vector<std::string> found;
    for (const ValueFinding& f : rangeFindings(doc)) found.push_back(text::utf16ToUtf8(f.path) + ": " + f.message);
    EXPECT_EQ(found, GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RangeFindings,
    testing::Values(
        RangeCase{R"({"opacity": 1, "icon_w": 256, "icon_h": 1, "menu_h": 0, "scrollSpeed": 0, "delay": 10000,
                      "minWidth": 0, "maxWidth": -1, "mxnHeight": 100, "maxHeight": 0, "window": {"w": 1, "h": 100},
                      "menusFont": {"color": 16777215}, "itemsFont": {"color": 0}})",
                  {}},
        RangeCase{R"({"opacity": "0", "icon_w": 2.5, "delay": null})", {}},
        RangeCase{R"({"opacity": 0})", {"opacity: 0 is outside 1 to 255; the bar takes it as 255 (opaque)"}},
        RangeCase{R"({"opacity": 300})", {"opacity: 300 is outside 1 to 255; the bar takes it as 255 (opaque)"}},
        RangeCase{R"({"icon_w": 0, "icon_h": 1000})",
                  {"icon_w: 0 is outside 1 to 256; the bar takes it as 16",
                   "icon_h: 1000 is outside 1 to 256; the bar takes it as 256"}},
        RangeCase{R"({"menu_h": -5, "scrollSpeed": -1})",
                  {"menu_h: -5 is below 0; the bar takes it as 20, the default height",
                   "scrollSpeed: -1 is below 0; the bar takes it as 0, no sliding"}},
        RangeCase{R"({"delay": -1})", {"delay: -1 is below 0; the bar takes it as 0"}},
        RangeCase{R"({"delay": 50000})",
                  {"delay: 50000 makes the bar wait 50 seconds before every action; delays are in milliseconds"}},
        RangeCase{
            R"({"minWidth": -5, "maxHeight": -5})",
            {"minWidth: -5 has no effect; 0 says no minimum", "maxHeight: -5 is taken as no maximum; -1 or 0 say so"}},
        RangeCase{R"({"minWidth": 300, "maxWidth": 200, "mxnHeight": 500, "maxHeight": 400})",
                  {"minWidth: 300 is above maxWidth 200, so no width fits both: the bar takes a width below 300 as 300 "
                   "and any other as 200",
                   "mxnHeight: 500 is above maxHeight 400, so no height fits both: the bar takes a height below 500 as "
                   "500 and any other as 400"}},
        RangeCase{R"({"minWidth": 300, "maxWidth": 0})", {}},
        RangeCase{R"({"window": {"w": 0, "h": 900}, "maxHeight": 600})",
                  {"window.w: 0 is not above 0, so the bar keeps its size: it takes window.w and window.h only when "
                   "both are above 0",
                   "window.h: 900 is above maxHeight 600; the bar is 600 pixels high"}},
        RangeCase{R"({"menusFont": {"color": -1}, "itemsFont": {"color": 16777216}})",
                  {"menusFont.color: -1 is no colour: colours run from 0 to 16777215 (red in the low byte, then "
                   "green, then blue); the bar takes 16777215",
                   "itemsFont.color: 16777216 is no colour: colours run from 0 to 16777215 (red in the low byte, "
                   "then green, then blue); the bar takes 0"}}));

TEST(ParseFailure, ACommentIsFoundOutsideQuotedTextsOnly) {
    EXPECT_EQ(commentBefore(u"{\"a\": \"http://x\", 'b': 'a // \"b'}", 30), std::nullopt);
    EXPECT_EQ(commentBefore(u"{\"a\": http://x}", 6), std::nullopt);
    EXPECT_EQ(commentBefore(u"{\n // note\n \"a\": 1}", 13), 3u);
    EXPECT_EQ(commentBefore(u"{\"a\": 1, /* note */ \"b\": 2}", 9), 9u);
    // A comment after the line where the parse stopped is not its cause.
    EXPECT_EQ(commentBefore(u"{\"a\" x\n// later\n}", 5), std::nullopt);
    EXPECT_EQ(commentBefore(u"{\"a\": \"x\\\" // y\"}", 3), std::nullopt);
}

TEST(ParseFailure, SaysWhatWasExpectedOrNamesTheComment) {
    json::JsonDocument doc;
    json::ParseOutcome outcome;
    std::u16string text = u"{\"a\": 1 \"b\": 2}";
    ASSERT_FALSE(doc.loadTextW(text, {}, &outcome));
    ParseFailure failure = explainParseFailure(text, outcome);
    EXPECT_EQ(failure.detail, "expected \",\" or \"}\" after a member");
    EXPECT_FALSE(failure.comment);

    text = u"{\n  \"a\": 1, /* one */\n  \"b\": 2\n}";
    ASSERT_FALSE(doc.loadTextW(text, {}, &outcome));
    failure = explainParseFailure(text, outcome);
    EXPECT_EQ(failure.detail, "a \"/*\" comment, which a JSON document cannot hold");
    ASSERT_TRUE(failure.comment);
    EXPECT_EQ(failure.comment->line, 2);
    EXPECT_EQ(failure.comment->column, 11);
}

TEST(NearestName, SlipsOnlyAndFirstOfEquals) {
    std::vector<std::u16string_view> names{u"x", u"mw", u"w", u"icons/save.png", u"icons/sane.png", u"PGUP"};
    EXPECT_EQ(text::nearestName(u"X", names), u"x");
    EXPECT_EQ(text::nearestName(u"h", names), std::nullopt);
    EXPECT_EQ(text::nearestName(u"icons/sav.png", names), u"icons/save.png");
    EXPECT_EQ(text::nearestName(u"pgpu", names), u"PGUP");
    EXPECT_EQ(text::nearestName(u"icons/brush.png", names), std::nullopt);
}

}  // namespace
}  // namespace tolvane::preset
