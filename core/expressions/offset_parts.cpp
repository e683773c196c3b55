#include "core/expressions/offset_parts.hpp"

#include <algorithm>

#include "core/expressions/expression.hpp"

namespace tolvane::expressions {
namespace {

bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The characters the evaluator keeps or passes over harmlessly (blanks are dropped, changing nothing).
bool isArithmetic(unsigned char c) {
    return isDigit(c) || c == '.' || c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == ' ' ||
           c == '\t' || c == '\r' || c == '\n';
}

bool isOneOf(std::string_view word, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), word) != names.end();
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name among names that the word spells in other letters' case; empty when none does.
std::string_view sameLettersAs(std::string_view word, std::span<const std::string_view> names) {
    for (std::string_view name : names) {
        if (name != word && std::equal(word.begin(), word.end(), name.begin(), name.end(),
                                       [](char a, char b) { return lowerCase(a) == lowerCase(b); }))
            return name;
    }
    return {};
}

// The function whose name ends the word, written without its "(" ("sin"); empty when none.
std::string_view functionEnding(std::string_view word) {
    std::string_view longest;
    for (std::string_view call : functionCallNames()) {
        std::string_view name = call.substr(0, call.size() - 1);
        if (word.ends_with(name) && name.size() > longest.size()) longest = name;
    }
    return longest;
}

class PartReader {
public:
    PartReader(std::string_view text, OffsetAxis axis) : text_(text), axis_(axis) {}

    std::vector<OffsetPart> read() {
        std::size_t i = 0;
        while (i < text_.size()) i = step(i);
        for (std::size_t open : opens_) add(OffsetPartKind::UnmatchedOpen, open, 1);
        std::stable_sort(parts_.begin(), parts_.end(),
                         [](const OffsetPart& a, const OffsetPart& b) { return a.position < b.position; });
        return std::move(parts_);
    }

private:
    // Reads the part at i; returns where the next one starts.
    std::size_t step(std::size_t i) {
        const unsigned char c = static_cast<unsigned char>(text_[i]);
        if (c >= 0x80) {
            // A double-byte character is one character, whatever its second byte is.
            std::size_t length = i + 1 < text_.size() ? 2 : 1;
            add(OffsetPartKind::UnknownCharacter, i, length);
            return i + length;
        }
        if (isLetter(c)) return word(i);
        if (c == '(') {
            opens_.push_back(i);
        } else if (c == ')') {
            if (opens_.empty()) {
                add(OffsetPartKind::UnmatchedClose, i, 1);
            } else {
                opens_.pop_back();
            }
        } else if (c == '\\') {
            add(OffsetPartKind::Backslash, i, text_.size() - i);
            return text_.size();
        } else if (!isArithmetic(c)) {
            add(OffsetPartKind::UnknownCharacter, i, 1);
        }
        return i + 1;
    }

    // A run of letters: a variable, a function call, or something the bar drops.
    std::size_t word(std::size_t start) {
        std::size_t end = start;
        while (end < text_.size() && isLetter(static_cast<unsigned char>(text_[end]))) ++end;
        std::string_view word = text_.substr(start, end - start);
        bool call = end < text_.size() && text_[end] == '(';
        if (call) {
            std::string_view function = functionEnding(word);
            if (function.empty()) {
                std::string_view known = sameLettersAs(text_.substr(start, end + 1 - start), functionCallNames());
                add(known.empty() ? OffsetPartKind::UnknownFunction : OffsetPartKind::WrongCase, start, end + 1 - start,
                    known);
                return end;
            }
            if (function.size() < word.size()) add(OffsetPartKind::UnknownName, start, word.size() - function.size());
            checkArgument(end - function.size(), end);
            return end;
        }
        if (isExponent(start, end)) {
            std::size_t first = start;
            while (first > 0 && (isDigit(static_cast<unsigned char>(text_[first - 1])) || text_[first - 1] == '.'))
                --first;
            std::size_t last = end;
            while (last < text_.size() && isDigit(static_cast<unsigned char>(text_[last]))) ++last;
            add(OffsetPartKind::Exponent, first, last - first);
            return end;
        }
        if (isOneOf(word, offsetVariableNames(axis_))) return end;
        if (std::string_view known = sameLettersAs(word, offsetVariableNames(axis_)); !known.empty()) {
            add(OffsetPartKind::WrongCase, start, end - start, known);
            return end;
        }
        OffsetAxis other = axis_ == OffsetAxis::X ? OffsetAxis::Y : OffsetAxis::X;
        add(isOneOf(word, offsetVariableNames(other)) ? OffsetPartKind::OtherAxisName : OffsetPartKind::UnknownName,
            start, end - start);
        return end;
    }

    // A lone "e" or "E" with digits on both sides, as a number with an exponent is written.
    bool isExponent(std::size_t start, std::size_t end) const {
        return end == start + 1 && (text_[start] == 'e' || text_[start] == 'E') && start > 0 &&
               isDigit(static_cast<unsigned char>(text_[start - 1])) && end < text_.size() &&
               isDigit(static_cast<unsigned char>(text_[end]));
    }

    // The evaluator takes a function's argument up to the first ")" after its "(".
    void checkArgument(std::size_t nameStart, std::size_t open) {
        std::size_t close = text_.find(')', open + 1);
        if (close == std::string_view::npos) return;  // left to the unmatched "(" it leaves
        if (text_.substr(open + 1, close - open - 1).find('(') == std::string_view::npos) return;
        add(OffsetPartKind::CutArgument, nameStart, close + 1 - nameStart);
    }

    void add(OffsetPartKind kind, std::size_t position, std::size_t length, std::string_view known = {}) {
        parts_.push_back({kind, position, std::string(text_.substr(position, length)), std::string(known)});
    }

    std::string_view text_;
    OffsetAxis axis_;
    std::vector<std::size_t> opens_;
    std::vector<OffsetPart> parts_;
};

}  // namespace

std::vector<OffsetPart> unexpectedOffsetParts(std::string_view expression, OffsetAxis axis) {
    return PartReader(expression, axis).read();
}

}  // namespace tolvane::expressions
