#pragma once
// The searches the parser and the writer spend their time in, eight UTF-16 units per step where
// SSE2 is available (every x86 build: the 32-bit one is compiled with -msse2),
// one unit per step elsewhere.
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvane::json::detail {

inline bool isScanBlank(char16_t c) { return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20; }
inline bool isQuoteOrBackslash(char16_t c) { return c == u'"' || c == u'\'' || c == u'\\'; }

#if defined(__SSE2__)
// Bit 2k of the result is set when lane k of `units` is one of the four blanks.
inline unsigned blankLanes(__m128i units) {
    __m128i tabOrLf =
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(0x09)), _mm_cmpeq_epi16(units, _mm_set1_epi16(0x0A)));
    __m128i crOrSpace =
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(0x0D)), _mm_cmpeq_epi16(units, _mm_set1_epi16(0x20)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(tabOrLf, crOrSpace)));
}

inline unsigned quoteOrBackslashLanes(__m128i units) {
    __m128i quotes =
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'"')), _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\'')));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(quotes, _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\\')))));
}

inline __m128i loadUnits(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
#endif

// The first index from i on whose unit is not a tab, LF, CR or space; n when there is none.
inline std::size_t skipBlanks(const char16_t* t, std::size_t i, std::size_t n) {
    if (i < n && !isScanBlank(t[i])) return i;  // most runs are empty
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        unsigned others = ~blankLanes(loadUnits(t + i)) & 0xFFFFu;
        if (others != 0) return i + (static_cast<unsigned>(__builtin_ctz(others)) >> 1);
    }
#endif
    while (i < n && isScanBlank(t[i])) ++i;
    return i;
}

// The first index from i on whose unit is a double quote, an apostrophe or a backslash; n when there is none.
inline std::size_t findQuoteOrBackslash(const char16_t* t, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        unsigned found = quoteOrBackslashLanes(loadUnits(t + i));
        if (found != 0) return i + (static_cast<unsigned>(__builtin_ctz(found)) >> 1);
    }
#endif
    while (i < n && !isQuoteOrBackslash(t[i])) ++i;
    return i;
}

#if defined(__SSE2__)
// Bit 2k of the result is set when lane k of `units` may need an escape.
inline unsigned escapeCandidateLanes(__m128i units) {
    __m128i marks = _mm_or_si128(
        _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\\')),
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'/')), _mm_cmpeq_epi16(units, _mm_set1_epi16(u'"'))));
    // Saturating subtraction leaves zero exactly for the units up to U+000D.
    __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x0D)), _mm_setzero_si128());
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(marks, low)));
}
#endif

// The index of the first zero unit among t[0, n); n when there is none.
inline std::size_t findZero(const char16_t* t, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        unsigned found =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(loadUnits(t + i), _mm_setzero_si128())));
        if (found != 0) return i + (static_cast<unsigned>(__builtin_ctz(found)) >> 1);
    }
#endif
    while (i < n && t[i] != 0) ++i;
    return i;
}

}  // namespace tolvane::json::detail
