#include "core/text/encoding.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvane::text {
namespace {

constexpr int kFirstLead = 0x81;
constexpr int kFirstTrail = 0x40;
constexpr int kTrailCount = 0xFE - kFirstTrail + 1;

// Double-byte table, indexed by (lead - 0x81) * 191 + (trail - 0x40); 0 means unmapped.
constexpr std::uint16_t kDoubleByte[] = {
#include "core/text/cp936_table.inc"
};
static_assert(sizeof kDoubleByte / sizeof kDoubleByte[0] == (0xFE - kFirstLead + 1) * kTrailCount);

std::uint16_t decodePair(unsigned char lead, unsigned char trail) {
    if (!isCp936LeadByte(lead) || trail < kFirstTrail || trail > 0xFE) return 0;
    return kDoubleByte[(lead - kFirstLead) * kTrailCount + (trail - kFirstTrail)];
}

// Reverse table built once on first use: UTF-16 unit -> code page 936 bytes (0 = none).
const std::array<std::uint16_t, 0x10000>& encodeTable() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<std::uint16_t, 0x10000>>();
        t->fill(0);
        for (int lead = kFirstLead; lead <= 0xFE; ++lead) {
            for (int trail = kFirstTrail; trail <= 0xFE; ++trail) {
                std::uint16_t unit = decodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
                if (unit != 0 && (*t)[unit] == 0) (*t)[unit] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
        (*t)[CP936_EURO] = 0x80;
        return t;
    }();
    return *table;
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string cp936ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char16_t>(b));
        } else if (b == 0x80) {
            out.push_back(static_cast<char16_t>(CP936_EURO));
        } else if (isCp936LeadByte(b) && i + 1 < bytes.size()) {
            std::uint16_t unit = decodePair(b, static_cast<unsigned char>(bytes[i + 1]));
            if (unit != 0) {
                out.push_back(static_cast<char16_t>(unit));
                ++i;
            } else {
                out.push_back(kReplacementChar);
            }
        } else {
            out.push_back(kReplacementChar);
        }
    }
    return out;
}

std::string utf16ToCp936(std::u16string_view text) {
    const auto& table = encodeTable();
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) ++i;  // one '?' per character
        std::uint16_t code = isHighSurrogate(u) || isLowSurrogate(u) ? 0 : table[u];
        if (code == 0) {
            out.push_back('?');
        } else if (code < 0x100) {
            out.push_back(static_cast<char>(code));
        } else {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        }
    }
    return out;
}

namespace {

// Converts the UTF-8 bytes p[i..) to UTF-16 at w until i reaches `stop` (a sequence
// begun before `stop` is finished, reading up to n); returns the new i and moves w.
// ASCII runs go sixteen or eight bytes at a time: preset files are mostly ASCII.
std::size_t convertUtf8(const unsigned char* p, std::size_t i, std::size_t stop, std::size_t n, char16_t*& out) {
    char16_t* w = out;
    while (i < stop) {
#if defined(__SSE2__)
        // Sixteen ASCII bytes at a time, widened by interleaving with zero bytes.
        const __m128i zero = _mm_setzero_si128();
        while (i + 16 <= stop) {
            __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (_mm_movemask_epi8(chunk) != 0) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 8), _mm_unpackhi_epi8(chunk, zero));
            w += 16;
            i += 16;
        }
#endif
        while (i + 8 <= stop) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p + i, 8);
            if (chunk & 0x8080808080808080ull) break;
            for (int k = 0; k < 8; ++k) w[k] = p[i + k];
            w += 8;
            i += 8;
        }
        if (i >= stop) break;
        unsigned char b = p[i];
        if (b < 0x80) {
            *w++ = b;
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, cp = b & 0x1F, minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, cp = b & 0x0F, minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, cp = b & 0x07, minimum = 0x10000;
        }
        int taken = 1;
        bool valid = length > 0;
        while (valid && taken < length) {
            if (i + taken >= n || (p[i + taken] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = cp << 6 | (p[i + taken] & 0x3F);
            ++taken;
        }
        if (!valid || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *w++ = kReplacementChar;
            i += taken;  // skip the lead and the continuation bytes seen so far
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *w++ = static_cast<char16_t>(cp);
        }
        i += length;
    }
    out = w;
    return i;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view bytes) {
    // Converted a block at a time into a buffer on the stack and appended: sizing the
    // result for the worst case up front would first fill it all with zeros.
    constexpr std::size_t kBlockBytes = 4096;
    char16_t block[kBlockBytes + 4];  // a block's bytes, plus a sequence begun at its end
    std::u16string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        char16_t* w = block;
        i = convertUtf8(p, i, n - i < kBlockBytes ? n : i + kBlockBytes, n, w);
        out.append(block, static_cast<std::size_t>(w - block));
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out(text.size() * 3, '\0');
    char* w = out.data();
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp < 0x80) {
            *w++ = static_cast<char>(cp);
            continue;
        }
        if (isHighSurrogate(cp) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(cp) || isLowSurrogate(cp)) {
            cp = kReplacementChar;
        }
        if (cp < 0x800) {
            *w++ = static_cast<char>(0xC0 | cp >> 6);
            *w++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *w++ = static_cast<char>(0xE0 | cp >> 12);
            *w++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            *w++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *w++ = static_cast<char>(0xF0 | cp >> 18);
            *w++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            *w++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            *w++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(w - out.data()));
    return out;
}

}  // namespace tolvane::text
