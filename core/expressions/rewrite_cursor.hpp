#pragma once
// A text being rewritten from left to right at a scanning position. The text is the
// part already scanned followed by the part still ahead; the part ahead is kept in
// reverse so that a written value can be put back in front of the position to be
// scanned again, all without moving the rest of the text.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/expressions/number_text.hpp"

namespace tolvane::expressions {

class RewriteCursor {
public:
    explicit RewriteCursor(std::string_view text) : ahead_(text.rbegin(), text.rend()) {}

    // Whether the whole text has been scanned.
    bool atEnd() const { return ahead_.empty(); }
    // The character at the position; requires !atEnd().
    unsigned char current() const { return static_cast<unsigned char>(ahead_.back()); }
    // The 0-based position, which is the length of the part already scanned.
    std::size_t position() const { return scanned_.size(); }

    // Moves past the character at the position, keeping it.
    void keep() {
        scanned_.push_back(ahead_.back());
        ahead_.pop_back();
    }
    // Deletes the character at the position; the position stays.
    void drop() { ahead_.pop_back(); }
    // Deletes count characters at the position.
    void drop(std::size_t count) { ahead_.resize(ahead_.size() - count); }
    // Puts text in front of the position; it is the next to be scanned.
    void unread(std::string_view text) { ahead_.append(text.rbegin(), text.rend()); }

    // The number at the position (blanks, sign, digits, one decimal point).
    NumberRead numberAhead() const {
        return readLeadingNumberWith([this](std::size_t k) -> int {
            return k < ahead_.size() ? static_cast<unsigned char>(ahead_[ahead_.size() - 1 - k]) : -1;
        });
    }

    // The part already scanned; it may be shortened or extended in place.
    std::string& scanned() { return scanned_; }

    // The whole text.
    std::string text() const { return scanned_ + std::string(ahead_.rbegin(), ahead_.rend()); }

private:
    std::string scanned_;
    std::string ahead_;
};

}  // namespace tolvane::expressions
