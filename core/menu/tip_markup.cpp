#include "core/menu/tip_markup.hpp"

#include <cstddef>
#include <utility>

namespace tolvane::menu {
namespace {

constexpr char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// ASCII case-insensitive comparison; `word` is lower case.
bool equalsWord(std::u16string_view text, std::u16string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

bool startsWithWord(std::u16string_view text, std::u16string_view word) {
    return text.size() >= word.size() && equalsWord(text.substr(0, word.size()), word);
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view trim(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    const char16_t l = lower(c);
    if (l >= u'a' && l <= u'f') return l - u'a' + 10;
    return -1;
}

// Digits in the given base, at most eight, as a value of at most 0xFFFFFF.
std::optional<Color> readNumber(std::u16string_view digits, int base) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char16_t c : digits) {
        const int d = hexDigit(c);
        if (d < 0 || d >= base) return std::nullopt;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    }
    if (value > 0xFFFFFF) return std::nullopt;
    return value;
}

enum class Style { Bold, Italic, Underline, StrikeOut };

std::optional<Style> styleNamed(std::u16string_view name) {
    if (equalsWord(name, u"b") || equalsWord(name, u"bold")) return Style::Bold;
    if (equalsWord(name, u"i") || equalsWord(name, u"italic")) return Style::Italic;
    if (equalsWord(name, u"u") || equalsWord(name, u"underline")) return Style::Underline;
    if (equalsWord(name, u"s") || equalsWord(name, u"strikeout")) return Style::StrikeOut;
    return std::nullopt;
}

bool isColorTag(std::u16string_view name) { return equalsWord(name, u"c") || equalsWord(name, u"color"); }

// The parser's state: open styles as counters and colours as a stack, so closing
// one level restores the level below it.
class TipBuilder {
public:
    void addText(char16_t c) { pending_.push_back(c); }

    // Applies the text between "<" and ">"; false when it is no tag this markup knows.
    // The name follows "<" or "</" at once, so "a < b > c" stays text; blanks may
    // surround "=" and precede ">".
    bool applyTag(std::u16string_view tag) {
        if (tag.empty() || isBlank(tag.front())) return false;
        tag = trim(tag);
        if (tag.front() == u'/') {
            tag.remove_prefix(1);
            if (tag.empty() || isBlank(tag.front())) return false;
            return applyClosing(tag);
        }
        if (!tag.empty() && tag.back() == u'/') tag = trim(tag.substr(0, tag.size() - 1));
        std::u16string_view name = tag;
        std::optional<std::u16string_view> value;
        if (const auto eq = tag.find(u'='); eq != std::u16string_view::npos) {
            name = trim(tag.substr(0, eq));
            value = trim(tag.substr(eq + 1));
        }
        if (const auto style = styleNamed(name)) {
            if (value) return false;
            flush();
            ++counter(*style);
            return true;
        }
        if (equalsWord(name, u"br") || equalsWord(name, u"p")) {
            if (value) return false;
            flush();
            if (equalsWord(name, u"br"))
                ++breaks_;
            else
                paragraph();
            return true;
        }
        if (!value) return false;
        const auto color = parseTipColor(*value);
        if (!color) return false;
        if (isColorTag(name)) {
            flush();
            colors_.push_back(*color);
        } else if (equalsWord(name, u"backcolor")) {
            content_.backColor = color;
        } else if (equalsWord(name, u"bordercolor")) {
            content_.borderColor = color;
        } else {
            return false;
        }
        return true;
    }

    TipContent finish() && {
        flush();
        if (breaks_ > 0) content_.runs.push_back(runWithStyle(std::u16string{}));
        return std::move(content_);
    }

private:
    bool applyClosing(std::u16string_view name) {
        if (const auto style = styleNamed(name)) {
            if (counter(*style) > 0) {
                flush();
                --counter(*style);
            }
            return true;
        }
        if (isColorTag(name)) {
            if (!colors_.empty()) {
                flush();
                colors_.pop_back();
            }
            return true;
        }
        if (equalsWord(name, u"p")) {
            flush();
            paragraph();
            return true;
        }
        return equalsWord(name, u"br") || equalsWord(name, u"backcolor") || equalsWord(name, u"bordercolor");
    }

    // A paragraph ends the line and leaves one empty line, except at the very start of the tip.
    void paragraph() {
        if (content_.runs.empty() && breaks_ == 0) return;
        if (breaks_ < 2) breaks_ = 2;
    }

    std::size_t& counter(Style style) {
        switch (style) {
            case Style::Bold:
                return bold_;
            case Style::Italic:
                return italic_;
            case Style::Underline:
                return underline_;
            case Style::StrikeOut:
                break;
        }
        return strikeOut_;
    }

    TipRun runWithStyle(std::u16string text) {
        TipRun run;
        run.text = std::move(text);
        run.bold = bold_ > 0;
        run.italic = italic_ > 0;
        run.underline = underline_ > 0;
        run.strikeOut = strikeOut_ > 0;
        if (!colors_.empty()) run.color = colors_.back();
        run.lineBreaksBefore = breaks_;
        breaks_ = 0;
        return run;
    }

    // Ends the text gathered so far as a run in the style in force, or adds it to the
    // last run when that one has the same style and no break comes between.
    void flush() {
        if (pending_.empty()) return;
        TipRun run = runWithStyle(std::move(pending_));
        pending_.clear();
        if (!content_.runs.empty() && run.lineBreaksBefore == 0) {
            TipRun& last = content_.runs.back();
            if (last.bold == run.bold && last.italic == run.italic && last.underline == run.underline &&
                last.strikeOut == run.strikeOut && last.color == run.color) {
                last.text += run.text;
                return;
            }
        }
        content_.runs.push_back(std::move(run));
    }

    TipContent content_;
    std::u16string pending_;
    std::size_t bold_ = 0;
    std::size_t italic_ = 0;
    std::size_t underline_ = 0;
    std::size_t strikeOut_ = 0;
    std::vector<Color> colors_;
    int breaks_ = 0;
};

}  // namespace

std::optional<Color> parseTipColor(std::u16string_view value) {
    value = trim(value);
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = trim(value.substr(1, value.size() - 2));
    if (equalsWord(value, u"red")) return Color{0x0000FF};
    if (equalsWord(value, u"green")) return Color{0x00FF00};
    if (equalsWord(value, u"blue")) return Color{0xFF0000};
    if (equalsWord(value, u"gray")) return Color{0x808080};
    if (!value.empty() && value.front() == u'#') {
        if (value.size() != 7) return std::nullopt;
        const auto rgb = readNumber(value.substr(1), 16);
        if (!rgb) return std::nullopt;
        return ((*rgb & 0xFF) << 16) | (*rgb & 0xFF00) | ((*rgb >> 16) & 0xFF);
    }
    if (startsWithWord(value, u"&h") || startsWithWord(value, u"0x")) return readNumber(value.substr(2), 16);
    return readNumber(value, 10);
}

TipContent parseTipMarkup(std::u16string_view markup) {
    TipBuilder builder;
    std::size_t i = 0;
    while (i < markup.size()) {
        const char16_t c = markup[i];
        if (c == u'<') {
            // A tag ends at the first ">"; another "<" before it makes this one plain text.
            // Each character is looked at at most twice, whatever the input.
            std::size_t end = i + 1;
            while (end < markup.size() && markup[end] != u'>' && markup[end] != u'<') ++end;
            if (end < markup.size() && markup[end] == u'>' && builder.applyTag(markup.substr(i + 1, end - i - 1))) {
                i = end + 1;
                continue;
            }
        } else if (c == u'&') {
            const std::u16string_view rest = markup.substr(i);
            if (startsWithWord(rest, u"&-lt;")) {
                builder.addText(u'<');
                i += 5;
                continue;
            }
            if (startsWithWord(rest, u"&-gt;")) {
                builder.addText(u'>');
                i += 5;
                continue;
            }
        }
        builder.addText(c);
        ++i;
    }
    return std::move(builder).finish();
}

TipContent withLineAbove(std::u16string_view line, TipContent tip) {
    if (!tip.runs.empty()) ++tip.runs.front().lineBreaksBefore;
    TipRun above;
    above.text = line;
    tip.runs.insert(tip.runs.begin(), std::move(above));
    return tip;
}

}  // namespace tolvane::menu
