#include <limits>

#include "core/patterns/regex/syntax_tree.hpp"

namespace tolvane::patterns::regex {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Capturing groups of a pattern: "(" not followed by "?", outside classes and escapes.
std::int32_t countGroups(std::u16string_view pattern) {
    std::int32_t count = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char16_t c = pattern[i];
        if (c == u'\\') {
            ++i;
        } else if (inClass) {
            if (c == u']') inClass = false;
        } else if (c == u'[') {
            inClass = true;
        } else if (c == u'(' && (i + 1 >= pattern.size() || pattern[i + 1] != u'?')) {
            if (count < std::numeric_limits<std::int32_t>::max()) ++count;
        }
    }
    return count;
}

class Parser {
public:
    explicit Parser(std::u16string_view pattern) : pattern_(pattern), totalGroups_(countGroups(pattern)) {}

    std::optional<SyntaxTree> parse();

private:
    struct Item {
        std::int32_t node;
        std::int32_t firstGroup;  // the first group number the item may hold
        bool quantifiable;
    };
    enum class FrameKind { Top, Capture, NonCapture, PositiveLookahead, NegativeLookahead };
    struct Frame {
        FrameKind kind = FrameKind::Top;
        std::int32_t group = 0;
        std::int32_t firstGroup = 0;
        std::vector<std::int32_t> alternatives;
        std::vector<Item> items;
    };

    std::int32_t addNode(Node node) {
        tree_.nodes.push_back(std::move(node));
        return static_cast<std::int32_t>(tree_.nodes.size() - 1);
    }
    std::int32_t addSimple(NodeKind kind) {
        Node node;
        node.kind = kind;
        return addNode(std::move(node));
    }
    std::int32_t addChar(char16_t c) {
        Node node;
        node.kind = NodeKind::Char;
        node.ch = c;
        return addNode(std::move(node));
    }
    std::int32_t addSet(CharSet set) {
        tree_.sets.push_back(std::move(set));
        Node node;
        node.kind = NodeKind::Set;
        node.index = static_cast<std::int32_t>(tree_.sets.size() - 1);
        return addNode(std::move(node));
    }
    void addAtom(std::int32_t node) { frames_.back().items.push_back({node, nextGroup_, true}); }
    void addAssertion(std::int32_t node) { frames_.back().items.push_back({node, nextGroup_, false}); }

    std::int32_t makeSequence(std::vector<Item>& items);
    std::int32_t finishFrame(Frame& frame);
    bool openGroup();
    bool closeGroup();
    bool applyQuantifier(std::int32_t min, std::int32_t max);
    bool readBraceQuantifier(std::int32_t& min, std::int32_t& max);
    bool parseEscape();
    bool parseClass();
    char16_t readCharacterEscape();
    char16_t readLegacyOctal();
    std::int32_t readNumber();

    std::u16string_view pattern_;
    std::size_t at_ = 0;
    std::int32_t totalGroups_;
    std::int32_t nextGroup_ = 1;
    std::vector<Frame> frames_;
    SyntaxTree tree_;
};

std::int32_t Parser::makeSequence(std::vector<Item>& items) {
    if (items.size() == 1) return items.front().node;
    Node node;
    node.kind = NodeKind::Sequence;
    for (const Item& item : items) node.children.push_back(item.node);
    return addNode(std::move(node));
}

std::int32_t Parser::finishFrame(Frame& frame) {
    std::int32_t last = makeSequence(frame.items);
    if (frame.alternatives.empty()) return last;
    Node node;
    node.kind = NodeKind::Alternation;
    node.children = std::move(frame.alternatives);
    node.children.push_back(last);
    return addNode(std::move(node));
}

bool Parser::openGroup() {
    if (frames_.size() > kMaxGroupDepth) return false;
    Frame frame;
    frame.firstGroup = nextGroup_;
    if (at_ + 1 < pattern_.size() && pattern_[at_ + 1] == u'?') {
        if (at_ + 2 >= pattern_.size()) return false;
        switch (pattern_[at_ + 2]) {
            case u':':
                frame.kind = FrameKind::NonCapture;
                break;
            case u'=':
                frame.kind = FrameKind::PositiveLookahead;
                break;
            case u'!':
                frame.kind = FrameKind::NegativeLookahead;
                break;
            default:
                return false;
        }
        at_ += 3;
    } else {
        frame.kind = FrameKind::Capture;
        frame.group = nextGroup_++;
        ++at_;
    }
    frames_.push_back(std::move(frame));
    return true;
}

bool Parser::closeGroup() {
    if (frames_.size() < 2) return false;
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    Node node;
    node.children.push_back(finishFrame(frame));
    if (frame.kind == FrameKind::PositiveLookahead || frame.kind == FrameKind::NegativeLookahead) {
        node.kind = NodeKind::Lookahead;
        node.negative = frame.kind == FrameKind::NegativeLookahead;
    } else {
        node.kind = NodeKind::Group;
        node.index = frame.group;
    }
    frames_.back().items.push_back({addNode(std::move(node)), frame.firstGroup, true});
    ++at_;
    return true;
}

bool Parser::applyQuantifier(std::int32_t min, std::int32_t max) {
    std::vector<Item>& items = frames_.back().items;
    if (items.empty() || !items.back().quantifiable) return false;
    if (max != kNoLimit && min > max) return false;
    Node node;
    node.kind = NodeKind::Repeat;
    node.min = min;
    node.max = max;
    node.firstGroup = items.back().firstGroup;
    node.endGroup = nextGroup_;
    if (at_ < pattern_.size() && pattern_[at_] == u'?') {
        node.greedy = false;
        ++at_;
    }
    node.children.push_back(items.back().node);
    items.back().node = addNode(std::move(node));
    items.back().quantifiable = false;
    return true;
}

std::int32_t Parser::readNumber() {
    std::int64_t value = 0;
    while (at_ < pattern_.size() && isDigit(pattern_[at_])) {
        value = std::min<std::int64_t>(value * 10 + (pattern_[at_] - u'0'), std::numeric_limits<std::int32_t>::max());
        ++at_;
    }
    return static_cast<std::int32_t>(value);
}

// "{n}", "{n,}" or "{n,m}" at the position; false (position unchanged) when the text is no quantifier.
bool Parser::readBraceQuantifier(std::int32_t& min, std::int32_t& max) {
    std::size_t start = at_;
    ++at_;
    if (at_ >= pattern_.size() || !isDigit(pattern_[at_])) {
        at_ = start;
        return false;
    }
    min = readNumber();
    max = min;
    if (at_ < pattern_.size() && pattern_[at_] == u',') {
        ++at_;
        max = kNoLimit;
        if (at_ < pattern_.size() && isDigit(pattern_[at_])) max = readNumber();
    }
    if (at_ >= pattern_.size() || pattern_[at_] != u'}') {
        at_ = start;
        return false;
    }
    ++at_;
    return true;
}

// Up to three octal digits with a value of at most 0377.
char16_t Parser::readLegacyOctal() {
    int value = pattern_[at_++] - u'0';
    int maxDigits = value <= 3 ? 3 : 2;
    for (int digits = 1; digits < maxDigits && at_ < pattern_.size() && pattern_[at_] >= u'0' && pattern_[at_] <= u'7';
         ++digits)
        value = value * 8 + (pattern_[at_++] - u'0');
    return static_cast<char16_t>(value);
}

// The character of an escape whose letter is at the position (not a class escape).
char16_t Parser::readCharacterEscape() {
    char16_t c = pattern_[at_++];
    switch (c) {
        case u'f':
            return u'\f';
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        case u'v':
            return u'\v';
        case u'c':
            if (at_ < pattern_.size() &&
                ((pattern_[at_] >= u'a' && pattern_[at_] <= u'z') || (pattern_[at_] >= u'A' && pattern_[at_] <= u'Z')))
                return static_cast<char16_t>(pattern_[at_++] % 32);
            --at_;  // "\c" without a letter is a backslash; the "c" is read again as itself
            return u'\\';
        case u'x':
        case u'u': {
            std::size_t digits = c == u'x' ? 2 : 4;
            if (at_ + digits > pattern_.size()) return c;
            int value = 0;
            for (std::size_t k = 0; k < digits; ++k) {
                int digit = hexValue(pattern_[at_ + k]);
                if (digit < 0) return c;
                value = value * 16 + digit;
            }
            at_ += digits;
            return static_cast<char16_t>(value);
        }
        default:
            return c;
    }
}

bool Parser::parseEscape() {
    ++at_;
    if (at_ >= pattern_.size()) return false;
    char16_t c = pattern_[at_];
    if (isClassEscapeLetter(c)) {
        ++at_;
        addAtom(addSet(classEscapeSet(c)));
    } else if (c == u'b' || c == u'B') {
        ++at_;
        addAssertion(addSimple(c == u'b' ? NodeKind::WordBoundary : NodeKind::NotWordBoundary));
    } else if (c >= u'1' && c <= u'9') {
        std::size_t start = at_;
        std::int32_t number = readNumber();
        if (number <= totalGroups_) {
            Node node;
            node.kind = NodeKind::BackReference;
            node.index = number;
            addAtom(addNode(std::move(node)));
        } else {
            at_ = start;
            addAtom(addChar(c <= u'7' ? readLegacyOctal() : pattern_[at_++]));
        }
    } else if (c == u'0') {
        addAtom(addChar(readLegacyOctal()));
    } else {
        addAtom(addChar(readCharacterEscape()));
    }
    return true;
}

bool Parser::parseClass() {
    ++at_;
    CharSet set;
    bool negated = at_ < pattern_.size() && pattern_[at_] == u'^';
    if (negated) ++at_;
    // One class atom: a character, or a class escape (isSet) whose characters go into escapeSet.
    auto readAtom = [&](char16_t& ch, CharSet& escapeSet, bool& isSet) {
        isSet = false;
        if (pattern_[at_] != u'\\') {
            ch = pattern_[at_++];
            return true;
        }
        ++at_;
        if (at_ >= pattern_.size()) return false;
        char16_t c = pattern_[at_];
        if (isClassEscapeLetter(c)) {
            ++at_;
            escapeSet = classEscapeSet(c);
            isSet = true;
        } else if (c == u'b') {
            ++at_;
            ch = u'\b';
        } else if (c >= u'0' && c <= u'7') {
            ch = readLegacyOctal();
        } else {
            ch = readCharacterEscape();
        }
        return true;
    };
    for (;;) {
        if (at_ >= pattern_.size()) return false;
        if (pattern_[at_] == u']') {
            ++at_;
            break;
        }
        char16_t first = 0;
        CharSet firstSet;
        bool firstIsSet = false;
        if (!readAtom(first, firstSet, firstIsSet)) return false;
        bool range = at_ + 1 < pattern_.size() && pattern_[at_] == u'-' && pattern_[at_ + 1] != u']';
        if (!range) {
            if (firstIsSet) {
                set.addSet(firstSet);
            } else {
                set.add(first, first);
            }
            continue;
        }
        ++at_;
        char16_t last = 0;
        CharSet lastSet;
        bool lastIsSet = false;
        if (!readAtom(last, lastSet, lastIsSet)) return false;
        if (firstIsSet || lastIsSet) {
            // A class escape cannot bound a range: both ends and the "-" are members.
            if (firstIsSet)
                set.addSet(firstSet);
            else
                set.add(first, first);
            if (lastIsSet)
                set.addSet(lastSet);
            else
                set.add(last, last);
            set.add(u'-', u'-');
            continue;
        }
        if (first > last) return false;
        set.add(first, last);
    }
    set.finish();
    if (negated) set.negate();
    addAtom(addSet(std::move(set)));
    return true;
}

std::optional<SyntaxTree> Parser::parse() {
    Frame top;
    top.kind = FrameKind::Top;
    frames_.push_back(std::move(top));
    while (at_ < pattern_.size()) {
        char16_t c = pattern_[at_];
        bool ok = true;
        switch (c) {
            case u'(':
                ok = openGroup();
                break;
            case u')':
                ok = closeGroup();
                break;
            case u'|': {
                Frame& frame = frames_.back();
                frame.alternatives.push_back(makeSequence(frame.items));
                frame.items.clear();
                ++at_;
                break;
            }
            case u'*':
            case u'+':
            case u'?':
                ++at_;
                ok = applyQuantifier(c == u'+' ? 1 : 0, c == u'?' ? 1 : kNoLimit);
                break;
            case u'{': {
                std::int32_t min = 0;
                std::int32_t max = 0;
                if (readBraceQuantifier(min, max)) {
                    ok = applyQuantifier(min, max);
                } else {
                    ++at_;
                    addAtom(addChar(c));
                }
                break;
            }
            case u'^':
                ++at_;
                addAssertion(addSimple(NodeKind::LineStart));
                break;
            case u'$':
                ++at_;
                addAssertion(addSimple(NodeKind::LineEnd));
                break;
            case u'.':
                ++at_;
                addAtom(addSimple(NodeKind::AnyChar));
                break;
            case u'[':
                ok = parseClass();
                break;
            case u'\\':
                ok = parseEscape();
                break;
            default:
                ++at_;
                addAtom(addChar(c));
                break;
        }
        if (!ok) return std::nullopt;
    }
    if (frames_.size() != 1) return std::nullopt;
    tree_.root = finishFrame(frames_.back());
    tree_.groupCount = nextGroup_ - 1;
    return std::move(tree_);
}

}  // namespace

std::optional<SyntaxTree> parsePattern(std::u16string_view pattern) { return Parser(pattern).parse(); }

}  // namespace tolvane::patterns::regex
