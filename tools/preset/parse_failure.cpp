#include "tools/preset/parse_failure.hpp"

namespace tolvane::preset {
namespace {

bool isQuote(char16_t c) { return c == u'"' || c == u'\''; }

// Where a comment may begin: at a line's start, after a blank or after a bracket or
// comma, so that a "//" in an unquoted address ("http://") is not taken for one.
bool mayStartComment(std::u16string_view text, std::size_t i) {
    if (i == 0) return true;
    char16_t before = text[i - 1];
    return before == u' ' || before == u'\t' || before == u'\r' || before == u'\n' || before == u',' ||
           before == u'{' || before == u'[' || before == u'}' || before == u']';
}

}  // namespace

std::optional<std::size_t> commentBefore(std::u16string_view text, std::size_t failurePosition) {
    std::size_t lineEnd = text.find_first_of(u"\r\n", failurePosition);
    if (lineEnd == std::u16string_view::npos) lineEnd = text.size();
    char16_t quote = 0;
    for (std::size_t i = 0; i < lineEnd; ++i) {
        char16_t c = text[i];
        if (quote != 0) {
            if (c == u'\\') {
                ++i;  // the escaped unit never ends the text
            } else if (c == quote) {
                quote = 0;
            }
            continue;
        }
        if (isQuote(c)) {
            quote = c;
        } else if (c == u'/' && i + 1 < text.size() && (text[i + 1] == u'/' || text[i + 1] == u'*') &&
                   mayStartComment(text, i)) {
            return i;
        }
    }
    return std::nullopt;
}

ParseFailure explainParseFailure(std::u16string_view text, const json::ParseOutcome& outcome) {
    ParseFailure failure;
    std::size_t position = outcome.position < 0 ? 0 : static_cast<std::size_t>(outcome.position);
    if (auto comment = commentBefore(text, position)) {
        failure.comment = json::placeInText(text, *comment);
        failure.detail = std::string("a \"") + (text[*comment + 1] == u'/' ? "//" : "/*") +
                         "\" comment, which a JSON document cannot hold";
        return failure;
    }
    failure.detail = std::string(json::describeParseExpectation(outcome.expected));
    return failure;
}

}  // namespace tolvane::preset
