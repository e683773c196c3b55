#include "core/json/json_writer.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/json/unit_scan.hpp"

namespace tolvane::json {
namespace {

// The unit written after a backslash for each ASCII unit that is escaped; 0 for units written as they are.
struct EscapeTable {
    char16_t after[128] = {};
    constexpr EscapeTable() {
        after[u'\\'] = u'\\';
        after[u'/'] = u'/';
        after[u'"'] = u'"';
        after[0x08] = u'b';
        after[0x09] = u't';
        after[0x0A] = u'n';
        after[0x0D] = u'r';
        after[0x0C] = u'f';
    }
};
constexpr EscapeTable kEscapes;

// A growable UTF-16 buffer kept per thread between calls: growing a fresh buffer for
// every document costs more (copies and fresh pages) than writing the text itself.
struct OutBuffer {
    std::unique_ptr<char16_t[]> units;
    std::size_t capacity = 0;
};

class Writer {
public:
    Writer(OutBuffer& buffer, const WriteOptions& options) : buffer_(buffer), options_(options) {
        w_ = buffer_.units.get();
        end_ = w_ + buffer_.capacity;
    }

    // Units written so far.
    std::u16string_view written() const {
        return std::u16string_view(buffer_.units.get(), static_cast<std::size_t>(w_ - buffer_.units.get()));
    }

    void write(const JsonValue& top) {
        std::vector<Frame> stack;
        if (!writeScalarOrOpen(top, 0, stack)) return;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next < frame.count) {
                const bool object = frame.object;
                const std::uint32_t depth = frame.depth + 1;
                if (frame.next > 0) {
                    room(3);
                    *w_++ = u',';
                    if (object && options_.pretty) put(u"\r\n");
                }
                const JsonValue* child = frame.items[frame.next++];
                if (object) {
                    if (options_.pretty) indent(depth);
                    room(1);
                    *w_++ = u'"';
                    text(child->keyName.view());
                    room(2);
                    *w_++ = u'"';
                    *w_++ = u':';
                }
                writeScalarOrOpen(*child, depth, stack);  // may invalidate `frame`
                continue;
            }
            if (frame.object) {
                if (options_.pretty && frame.next > 0) put(u"\r\n");
                if (options_.pretty && frame.depth > 0) indent(frame.depth);
                room(1);
                *w_++ = u'}';
            } else {
                room(1);
                *w_++ = u']';
            }
            stack.pop_back();
        }
    }

private:
    struct Frame {
        JsonValue* const* items;
        std::uint32_t count;
        std::uint32_t next;
        std::uint32_t depth;
        bool object;
    };

    // Makes room for `n` more units.
    void room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - w_) >= n) return;
        std::size_t used = static_cast<std::size_t>(w_ - buffer_.units.get());
        std::size_t capacity = buffer_.capacity * 2 > used + n ? buffer_.capacity * 2 : used + n + 1024;
        std::unique_ptr<char16_t[]> units(new char16_t[capacity]);
        if (used > 0) std::memcpy(units.get(), buffer_.units.get(), used * sizeof(char16_t));
        buffer_.units = std::move(units);
        buffer_.capacity = capacity;
        w_ = buffer_.units.get() + used;
        end_ = buffer_.units.get() + capacity;
    }

    void put(std::u16string_view units) {
        if (units.empty()) return;  // an empty text may have no storage, and memcpy takes no null pointer
        room(units.size());
        std::memcpy(w_, units.data(), units.size() * sizeof(char16_t));
        w_ += units.size();
    }

    void indent(std::uint32_t depth) {
        room(depth);
        for (std::uint32_t k = 0; k < depth; ++k) *w_++ = u'\t';
    }

    // Writes a scalar, or opens a container and pushes it; true when a container was opened.
    bool writeScalarOrOpen(const JsonValue& value, std::uint32_t depth, std::vector<Frame>& stack) {
        switch (value.kind) {
            case JsonKind::null:
                put(u"null");
                return false;
            case JsonKind::boolean:
                put(value.payload.boolean ? std::u16string_view(u"true") : std::u16string_view(u"false"));
                return false;
            case JsonKind::real:
            case JsonKind::integer:
                if (value.literalText.length == 0) {
                    put(u"0");
                } else if (std::any_of(value.literalText.data, value.literalText.data + value.literalText.length,
                                       detail::isScanBlank)) {
                    // Read back, a blank inside the text would cut the number short
                    // ("1 2" holds "1 ", then "1"), so the value is written instead.
                    put(generatedNumberText(value));
                } else {
                    put(value.literalText.view());  // the text it was read or generated with
                }
                return false;
            case JsonKind::text:
                room(1);
                *w_++ = u'"';
                text(value.payload.text.view());
                room(1);
                *w_++ = u'"';
                return false;
            case JsonKind::array:
                room(1);
                *w_++ = u'[';
                stack.push_back({value.payload.elements.items, value.payload.elements.count, 0, depth, false});
                return true;
            case JsonKind::object: {
                room(1);
                *w_++ = u'{';
                if (options_.pretty) put(u"\r\n");
                const MemberTable* table = value.payload.members;
                stack.push_back({table ? table->order.items : nullptr, table ? table->order.count : 0, 0, depth, true});
                return true;
            }
            default:
                return false;
        }
    }

    // Writes a unit, escaped when the table says so; returns the position after it.
    static char16_t* escaped(char16_t c, char16_t* w) {
        const char16_t after = c < 128 ? kEscapes.after[c] : char16_t{0};
        if (after == 0) {
            *w = c;
            return w + 1;
        }
        w[0] = u'\\';
        w[1] = after;
        return w + 2;
    }

    void text(std::u16string_view units) {
        if (!options_.escape) {
            put(units);
            return;
        }
        room(2 * units.size());  // every unit escaped at worst
        char16_t* w = w_;
        const char16_t* p = units.data();
        const std::size_t n = units.size();
        std::size_t k = 0;
#if defined(__SSE2__)
        // Eight units are stored ahead of the check: the room for escaping every
        // unit covers them, and a unit that needs its escape is written over.
        while (k + 8 <= n) {
            const __m128i eight = detail::loadUnits(p + k);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), eight);
            const unsigned found = detail::escapeCandidateLanes(eight);
            if (found == 0) {
                k += 8;
                w += 8;
                continue;
            }
            const std::size_t plain = static_cast<unsigned>(__builtin_ctz(found)) >> 1;
            k += plain;
            w += plain;
            w = escaped(p[k++], w);
        }
#endif
        for (; k < n; ++k) w = escaped(p[k], w);
        w_ = w;
    }

    OutBuffer& buffer_;
    const WriteOptions& options_;
    char16_t* w_;
    char16_t* end_;
};

}  // namespace

std::u16string writeJson(const JsonValue& value, const WriteOptions& options) {
    thread_local OutBuffer buffer;
    std::size_t hint = options.capacityHint > 0 ? static_cast<std::size_t>(options.capacityHint) : 1024;
    if (buffer.capacity < hint / sizeof(char16_t)) {
        buffer.units.reset(new char16_t[hint / sizeof(char16_t)]);
        buffer.capacity = hint / sizeof(char16_t);
    }
    Writer writer(buffer, options);
    writer.write(value);
    std::u16string out(writer.written());
    if (buffer.capacity > (std::size_t{8} << 20) / sizeof(char16_t))
        buffer = OutBuffer{};  // do not hold on to huge buffers
    return out;
}

}  // namespace tolvane::json
