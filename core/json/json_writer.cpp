#include "core/json/json_writer.hpp"

#include <vector>

namespace tolvane::json {
namespace {

class Writer {
public:
    Writer(std::u16string& out, const WriteOptions& options) : out_(out), options_(options) {}

    void write(const JsonValue& top) {
        std::vector<Frame> stack;
        if (!writeScalarOrOpen(top, 0, stack)) return;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const bool object = frame.container->kind == JsonKind::object;
            const std::uint32_t count = frame.container->count();
            if (frame.next < count) {
                if (frame.next > 0) {
                    out_.push_back(u',');
                    if (object && options_.pretty) out_.append(u"\r\n");
                }
                const JsonValue* child = frame.container->childAt(frame.next++);
                std::uint32_t depth = frame.depth + 1;
                if (object) {
                    if (options_.pretty) out_.append(depth, u'\t');
                    out_.push_back(u'"');
                    text(child->keyName.view());
                    out_.append(u"\":");
                }
                writeScalarOrOpen(*child, depth, stack);  // may invalidate `frame`
                continue;
            }
            if (object) {
                if (options_.pretty && frame.next > 0) out_.append(u"\r\n");
                if (options_.pretty && frame.depth > 0) out_.append(frame.depth, u'\t');
                out_.push_back(u'}');
            } else {
                out_.push_back(u']');
            }
            stack.pop_back();
        }
    }

private:
    struct Frame {
        const JsonValue* container;
        std::uint32_t next;
        std::uint32_t depth;
    };

    // Writes a scalar, or opens a container and pushes it; true when a container was opened.
    bool writeScalarOrOpen(const JsonValue& value, std::uint32_t depth, std::vector<Frame>& stack) {
        switch (value.kind) {
            case JsonKind::null:
                out_.append(u"null");
                return false;
            case JsonKind::boolean:
                out_.append(value.payload.boolean ? u"true" : u"false");
                return false;
            case JsonKind::real:
            case JsonKind::integer:
                if (value.literalText.length == 0) {
                    out_.push_back(u'0');
                } else {
                    out_.append(value.literalText.view());
                }
                return false;
            case JsonKind::text:
                out_.push_back(u'"');
                text(value.payload.text.view());
                out_.push_back(u'"');
                return false;
            case JsonKind::array:
                out_.push_back(u'[');
                stack.push_back({&value, 0, depth});
                return true;
            case JsonKind::object:
                out_.push_back(u'{');
                if (options_.pretty) out_.append(u"\r\n");
                stack.push_back({&value, 0, depth});
                return true;
            default:
                return false;
        }
    }

    void text(std::u16string_view units) {
        if (!options_.escape) {
            out_.append(units);
            return;
        }
        std::size_t runStart = 0;
        for (std::size_t k = 0; k < units.size(); ++k) {
            char16_t c = units[k];
            if (c > u'\\' || (c > u'/' && c < u'\\') || (c > u'"' && c < u'/') || (c > 0x0D && c < u'"')) continue;
            char16_t escaped;
            switch (c) {
                case u'\\':
                    escaped = u'\\';
                    break;
                case u'/':
                    escaped = u'/';
                    break;
                case u'"':
                    escaped = u'"';
                    break;
                case 0x08:
                    escaped = u'b';
                    break;
                case 0x09:
                    escaped = u't';
                    break;
                case 0x0A:
                    escaped = u'n';
                    break;
                case 0x0D:
                    escaped = u'r';
                    break;
                case 0x0C:
                    escaped = u'f';
                    break;
                default:
                    continue;
            }
            out_.append(units.substr(runStart, k - runStart));
            out_.push_back(u'\\');
            out_.push_back(escaped);
            runStart = k + 1;
        }
        out_.append(units.substr(runStart));
    }

    std::u16string& out_;
    const WriteOptions& options_;
};

}  // namespace

std::u16string writeJson(const JsonValue& value, const WriteOptions& options) {
    // One buffer per thread, kept between calls: growing a fresh buffer for every
    // document costs more (copies and fresh pages) than writing the text itself.
    thread_local std::u16string buffer;
    buffer.clear();
    std::size_t hint = options.capacityHint > 0 ? static_cast<std::size_t>(options.capacityHint) : 1024;
    buffer.reserve(hint / sizeof(char16_t));
    Writer(buffer, options).write(value);
    std::u16string out(buffer);
    if (buffer.capacity() > (std::size_t{8} << 20)) std::u16string().swap(buffer);  // do not hold on to huge buffers
    return out;
}

}  // namespace tolvane::json
