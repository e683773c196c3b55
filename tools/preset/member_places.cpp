#include "tools/preset/member_places.hpp"

#include <memory>

namespace tolvane::preset {
namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool isQuote(char16_t c) { return c == u'"' || c == u'\''; }

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return 0;
}

// The parser's unescaping of a member name, so names found here compare equal to the engine's.
std::u16string unescapeName(std::u16string_view raw, bool decodeUnicode) {
    std::u16string name;
    for (std::size_t k = 0; k < raw.size(); ++k) {
        if (raw[k] != u'\\' || k + 1 >= raw.size()) {
            name += raw[k];
            continue;
        }
        char16_t next = raw[k + 1];
        switch (next) {
            case u'\\':
            case u'/':
            case u'"':
                name += next;
                ++k;
                break;
            case u'b':
            case u't':
            case u'r':
            case u'f':
                name += next == u'b' ? u'\b' : next == u't' ? u'\t' : next == u'r' ? u'\r' : u'\f';
                ++k;
                break;
            case u'n':
                if (!name.empty() && name.back() != u'\r') name += u'\r';
                name += u'\n';
                ++k;
                break;
            case u'u':
                if (decodeUnicode && k + 5 < raw.size()) {
                    int value = 0;
                    for (std::size_t h = k + 2; h < k + 6; ++h) value = value * 16 + hexValue(raw[h]);
                    name += static_cast<char16_t>(value);
                    k += 5;
                } else {
                    name += raw[k];
                }
                break;
            default:
                name += raw[k];
                break;
        }
    }
    return name;
}

enum class Phase { Name, Colon, Value, After };

struct Frame {
    MemberPlace* node;  // nullptr for arrays
    Phase phase = Phase::Name;
};

class Scanner {
public:
    Scanner(std::u16string_view text, bool decodeUnicode) : text_(text), decodeUnicode_(decodeUnicode) {
        if (std::size_t zero = text_.find(u'\0'); zero != std::u16string_view::npos) text_ = text_.substr(0, zero);
    }

    MemberPlace run() {
        MemberPlace root;
        bool rootSeen = false;
        std::size_t i = 0;
        while (i < text_.size()) {
            char16_t c = text_[i];
            if (isBlank(c)) {
                ++i;
            } else if (stack_.empty()) {
                if (c == u'{' && !rootSeen) {
                    rootSeen = true;
                    stack_.push_back({&root});
                } else if (c == u'{' || c == u'[') {
                    stack_.push_back({scratch()});  // a later top-level container: places of the first suffice
                }
                ++i;
            } else if (stack_.back().node == nullptr) {
                i = inArray(i);
            } else {
                i = inObject(i);
            }
        }
        return root;
    }

private:
    // A node that collects members nobody asks about (objects inside arrays).
    MemberPlace* scratch() { return discarded_.emplace_back(std::make_unique<MemberPlace>()).get(); }

    // Index just past the quoted token starting at i, stepping over escapes as the parser does.
    std::size_t quotedEnd(std::size_t i) const {
        char16_t quote = text_[i];
        std::size_t j = i + 1;
        while (j < text_.size() && text_[j] != quote) {
            j += text_[j] == u'\\' ? (j + 1 < text_.size() && text_[j + 1] == u'u' ? 6 : 2) : 1;
        }
        return j < text_.size() ? j + 1 : text_.size();
    }

    // Index of the first unit at or after i that ends an unquoted token.
    std::size_t plainEnd(std::size_t i, std::u16string_view stops) const {
        while (i < text_.size() && stops.find(text_[i]) == std::u16string_view::npos) {
            i += text_[i] == u'\\' ? 2 : 1;
        }
        return i < text_.size() ? i : text_.size();
    }

    void closeContainer() {
        stack_.pop_back();
        if (!stack_.empty()) stack_.back().phase = Phase::After;
    }

    std::size_t inArray(std::size_t i) {
        char16_t c = text_[i];
        if (c == u']') {
            closeContainer();
            return i + 1;
        }
        if (c == u'[') {
            stack_.push_back({nullptr});
            return i + 1;
        }
        if (c == u'{') {
            stack_.push_back({scratch()});
            return i + 1;
        }
        if (c == u',') return i + 1;
        return isQuote(c) ? quotedEnd(i) : plainEnd(i, u",]{[");
    }

    std::size_t inObject(std::size_t i) {
        Frame& frame = stack_.back();
        char16_t c = text_[i];
        switch (frame.phase) {
            case Phase::After:
                if (c == u',') {
                    frame.phase = Phase::Name;
                    return i + 1;
                }
                frame.phase = Phase::Name;  // no comma is needed after a nested container
                return i;
            case Phase::Name:
                if (c == u'}') {
                    closeContainer();
                    return i + 1;
                }
                if (c == u',') return i + 1;
                return readName(i);
            case Phase::Colon:
                if (c == u':') frame.phase = Phase::Value;
                return i + 1;
            case Phase::Value:
                return readValue(i);
        }
        return i + 1;
    }

    std::size_t readName(std::size_t i) {
        Frame& frame = stack_.back();
        MemberPlace member;
        member.namePosition = i;
        std::size_t end;
        if (isQuote(text_[i])) {
            end = quotedEnd(i);
            std::size_t closing = end > i + 1 && end <= text_.size() && text_[end - 1] == text_[i] ? end - 1 : end;
            member.name = unescapeName(text_.substr(i + 1, closing - (i + 1)), decodeUnicode_);
        } else {
            // The parser copies as many units as the name has non-blank ones, from its first.
            end = plainEnd(i, u":{}[,");
            std::size_t length = 0;
            for (std::size_t k = i; k < end; ++k) length += isBlank(text_[k]) ? 0 : 1;
            member.name = unescapeName(text_.substr(i, length), decodeUnicode_);
        }
        frame.node->members.push_back(std::move(member));
        frame.phase = Phase::Colon;
        return end;
    }

    std::size_t readValue(std::size_t i) {
        Frame& frame = stack_.back();
        MemberPlace& member = frame.node->members.back();
        member.valuePosition = i;
        frame.phase = Phase::After;
        char16_t c = text_[i];
        if (c == u'{') {
            stack_.push_back({&member});
            return i + 1;
        }
        if (c == u'[') {
            stack_.push_back({nullptr});
            return i + 1;
        }
        if (isQuote(c)) return quotedEnd(i);
        return plainEnd(i, u",}");
    }

    std::u16string_view text_;
    bool decodeUnicode_;
    std::vector<Frame> stack_;
    std::vector<std::unique_ptr<MemberPlace>> discarded_;
};

}  // namespace

MemberPlace locateMembers(std::u16string_view text, bool decodeUnicode) { return Scanner(text, decodeUnicode).run(); }

const MemberPlace* findMember(const MemberPlace& object, std::u16string_view name) {
    for (auto it = object.members.rbegin(); it != object.members.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

}  // namespace tolvane::preset
