#include "tools/preset/offset_check.hpp"

#include <algorithm>
#include <optional>
#include <span>

#include "core/expressions/expression.hpp"
#include "core/expressions/offset_parts.hpp"
#include "core/text/encoding.hpp"
#include "core/text/nearest_name.hpp"

namespace tolvane::preset {
namespace {

using expressions::OffsetAxis;
using expressions::OffsetPart;
using expressions::OffsetPartKind;

// Offsets are read as code page 936 text, as the bar reads them.
std::string utf8(std::string_view ansi) { return text::utf16ToUtf8(text::cp936ToUtf16(ansi)); }
std::string quotedAnsi(std::string_view ansi) { return "\"" + utf8(ansi) + "\""; }

std::string_view keyOf(OffsetAxis axis) { return axis == OffsetAxis::X ? "offsetX" : "offsetY"; }
OffsetAxis otherAxis(OffsetAxis axis) { return axis == OffsetAxis::X ? OffsetAxis::Y : OffsetAxis::X; }

// "a, b and c"
std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += i + 1 == words.size() ? " and " : ", ";
        out += words[i];
    }
    return out;
}

std::string variableList(OffsetAxis axis) {
    std::vector<std::string> names;
    for (std::string_view name : expressions::offsetVariableNames(axis)) names.emplace_back(name);
    return joined(names);
}

std::string functionList() {
    std::vector<std::string> names;
    for (std::string_view name : expressions::functionCallNames()) names.emplace_back(name);
    return joined(names);
}

std::string knownNames(OffsetAxis axis) {
    return std::string(keyOf(axis)) + " knows " + variableList(axis) + " and the functions " + functionList();
}

// Other spellings authors reach for, and the name the bar has for them.
constexpr struct {
    std::string_view written;
    std::string_view meant;
} kFunctionAliases[] = {{"tan", "tg("}, {"cot", "ctg("}, {"cotan", "ctg("}};

// The known name an unknown one was probably meant to be.
std::optional<std::string> suggestion(std::string_view word, std::span<const std::string_view> known) {
    for (const auto& alias : kFunctionAliases) {
        if (word == alias.written) return std::string(alias.meant.substr(0, alias.meant.size() - 1));
    }
    std::vector<std::u16string> storage;
    for (std::string_view k : known) storage.push_back(text::utf8ToUtf16(k));
    std::vector<std::u16string_view> candidates(storage.begin(), storage.end());
    if (auto near = text::nearestName(text::utf8ToUtf16(word), candidates)) return text::utf16ToUtf8(*near);
    return std::nullopt;
}

// The function names without their "(", for suggestions.
std::vector<std::string_view> functionWords() {
    std::vector<std::string_view> words;
    for (std::string_view call : expressions::functionCallNames()) words.push_back(call.substr(0, call.size() - 1));
    return words;
}

class OffsetMessages {
public:
    OffsetMessages(std::string_view ansi, OffsetAxis axis, const SampleGeometry& sample)
        : text_(ansi), axis_(axis), sample_(sample) {}

    std::vector<std::string> run(bool partsOnly) {
        for (const OffsetPart& part : expressions::unexpectedOffsetParts(text_, axis_)) describe(part);
        if (partsOnly) return std::move(messages_);
        const std::string result = expressions::evaluateExpression(substituted(), false);
        if (result.empty()) {
            add(quotedAnsi(text_) + " does not evaluate (tried as " + utf8(substituted()) + ", " + geometry() + ")");
        } else {
            // What the bar makes of the whole text: a dropped letter can join the digits around it.
            const std::string outcome = "; " + geometry() + ", the bar evaluates " + quotedAnsi(substituted()) +
                                        " to " + result + ": " + std::string(1, axis_ == OffsetAxis::X ? 'x' : 'y') +
                                        " = " + std::to_string(expressions::offsetCoordinate(result));
            for (std::string& message : messages_) message += outcome;
        }
        return std::move(messages_);
    }

private:
    void describe(const OffsetPart& part) {
        const std::string in = " in " + quotedAnsi(text_);
        switch (part.kind) {
            case OffsetPartKind::UnknownName: {
                auto near = suggestion(part.text, expressions::offsetVariableNames(axis_));
                add("unknown name " + quotedAnsi(part.text) + in + " (the bar " + readingOf(part.text) + "); " +
                    knownNames(axis_) + (near ? "; did you mean \"" + *near + "\"?" : std::string()));
                break;
            }
            case OffsetPartKind::WrongCase: {
                const std::string known = "\"" + part.known + "\"";
                const bool call = part.known.ends_with('(');
                add(quotedAnsi(part.text) + in + ": the bar knows only the lower-case " + known + ", so it " +
                    (call ? "drops " + quotedAnsi(std::string_view(part.text).substr(0, part.text.size() - 1)) +
                                " and keeps the parentheses"
                          : readingOf(part.text)) +
                    "; did you mean " + known + "?");
                break;
            }
            case OffsetPartKind::OtherAxisName:
                add(quotedAnsi(part.text) + in + " is a name of " + std::string(keyOf(otherAxis(axis_))) +
                    ", so the bar drops it here; " + std::string(keyOf(axis_)) + " knows " + variableList(axis_));
                break;
            case OffsetPartKind::UnknownFunction: {
                std::string_view word = std::string_view(part.text).substr(0, part.text.size() - 1);
                std::vector<std::string_view> words = functionWords();
                auto near = suggestion(word, words);
                add("unknown function " + quotedAnsi(part.text) + in + " (the bar drops " + quotedAnsi(word) +
                    " and keeps the parentheses); the functions are " + functionList() +
                    (near ? "; did you mean \"" + *near + "(\"?" : std::string()));
                break;
            }
            case OffsetPartKind::Exponent: {
                std::string read = part.text;
                read.erase(std::remove_if(read.begin(), read.end(), [](char c) { return c == 'e' || c == 'E'; }),
                           read.end());
                add(quotedAnsi(part.text) + in + " is read as " + read +
                    ": numbers have no exponent here, so write the number out");
                break;
            }
            case OffsetPartKind::UnknownCharacter:
                add(quotedAnsi(part.text) + in +
                    " is not part of an offset expression, so the bar drops it; an offset holds numbers, "
                    "+ - * / ^, parentheses, the names " +
                    variableList(axis_) + " and the functions " + functionList());
                break;
            case OffsetPartKind::UnmatchedOpen:
                add("the \"(\" at character " + characterOf(part.position) + in +
                    " is never closed, so the bar drops it");
                break;
            case OffsetPartKind::UnmatchedClose:
                add("the \")\" at character " + characterOf(part.position) + in +
                    " closes nothing, so the bar drops it");
                break;
            case OffsetPartKind::CutArgument:
                add("the argument of a function ends at its first \")\": the bar calls " + quotedAnsi(part.text) +
                    " and reads the rest" + in + " outside the call; work out the inner parentheses first");
                break;
            case OffsetPartKind::Backslash:
                add("\"\\\"" + in + " ends the expression: the bar ignores " + quotedAnsi(part.text));
                break;
        }
    }

    std::string substitute(std::string_view text) const {
        bool x = axis_ == OffsetAxis::X;
        return expressions::substituteOffsetVariables(text, axis_, x ? sample_.left : sample_.top,
                                                      x ? sample_.width : sample_.height,
                                                      x ? sample_.barWidth : sample_.barHeight);
    }
    std::string substituted() const { return substitute(text_); }

    // What the bar makes of a name it does not know: its variables replaced, the letters left dropped.
    std::string readingOf(std::string_view word) const {
        std::string replaced = substitute(word);
        if (replaced == word) return "drops its letters";
        const bool lettersLeft = std::any_of(replaced.begin(), replaced.end(),
                                             [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
        return "makes it " + quotedAnsi(replaced) + (lettersLeft ? " and drops the letters left" : "");
    }

    std::string geometry() const {
        return "with the window at " + std::to_string(sample_.left) + "," + std::to_string(sample_.top) + " sized " +
               std::to_string(sample_.width) + "x" + std::to_string(sample_.height) + " and the bar " +
               std::to_string(sample_.barWidth) + "x" + std::to_string(sample_.barHeight);
    }

    std::string characterOf(std::size_t position) const {
        return std::to_string(text::cp936ToUtf16(text_.substr(0, position)).size() + 1);
    }

    void add(std::string message) { messages_.push_back(std::move(message)); }

    std::string text_;
    OffsetAxis axis_;
    const SampleGeometry& sample_;
    std::vector<std::string> messages_;
};

}  // namespace

std::vector<std::string> offsetMessages(std::u16string_view expression, OffsetAxis axis, const SampleGeometry& sample,
                                        bool partsOnly) {
    return OffsetMessages(text::utf16ToCp936(expression), axis, sample).run(partsOnly);
}

}  // namespace tolvane::preset
