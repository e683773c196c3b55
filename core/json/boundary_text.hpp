#pragma once
// Text at the engine's boundary: ANSI forms speak code page 936, W forms UTF-16.
// ansiForm makes every ANSI form of JsonDocument out of its W form.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/text/encoding.hpp"

namespace tolvane::json::detail {

// ANSI text (up to its first zero byte) as UTF-16.
inline std::u16string fromAnsi(std::string_view ansi) {
    std::size_t zero = ansi.find('\0');
    if (zero != std::string_view::npos) ansi = ansi.substr(0, zero);
    return text::cp936ToUtf16(ansi);
}

// UTF-16 text (up to its first zero unit) as ANSI; characters code page 936 lacks become "?".
inline std::string toAnsi(std::u16string_view units) {
    std::size_t zero = units.find(u'\0');
    if (zero != std::u16string_view::npos) units = units.substr(0, zero);
    return text::utf16ToCp936(units);
}

// Stands in for an ANSI out-list of texts where the W form fills a UTF-16 one. It
// starts with one entry, so a list the W form left alone (one entry, count 0) is
// told apart from one it replaced (exactly `count` entries).
class AnsiTextList {
public:
    explicit AnsiTextList(std::vector<std::string>& ansi) : ansi_(ansi), wide_(1) {}
    operator std::vector<std::u16string>&() noexcept { return wide_; }

    // Hands a list the W form replaced to the caller in ANSI; the caller's list changes only at the end.
    void finish(std::int32_t count) {
        if (count < 0 || static_cast<std::size_t>(count) != wide_.size()) return;
        std::vector<std::string> converted;
        converted.reserve(wide_.size());
        for (const auto& units : wide_) converted.push_back(toAnsi(units));
        ansi_ = std::move(converted);
    }

private:
    std::vector<std::string>& ansi_;
    std::vector<std::u16string> wide_;
};

// An ANSI form's argument as its W form takes it: texts converted, out-lists of texts
// stood in for, anything else passed on as it is.
inline std::u16string toWide(std::string_view ansi) { return fromAnsi(ansi); }
inline AnsiTextList toWide(std::vector<std::string>& list) { return AnsiTextList(list); }
template <typename T>
requires(!std::is_convertible_v<T, std::string_view> &&
         !std::is_same_v<std::remove_cvref_t<T>, std::vector<std::string>>) T && toWide(T&& arg) {
    return std::forward<T>(arg);
}

// A W form's result as its ANSI form gives it: texts converted, anything else as it is.
inline std::string toNarrow(const std::u16string& units) { return toAnsi(units); }
template <typename T>
requires(!std::is_same_v<std::remove_cvref_t<T>, std::u16string>) std::remove_cvref_t<T> toNarrow(T&& result) {
    return std::forward<T>(result);
}

template <typename Arg, typename Result>
void finishArgument(Arg&, const Result&) {}
inline void finishArgument(AnsiTextList& list, std::int32_t count) { list.finish(count); }

// The ANSI form of the operation `wideForm` (a member function, called on the first of
// `args`, or a static one): converts the arguments, calls the W form and converts its
// result. Running out of storage on the way gives `fallback`, with out-lists unchanged.
template <auto wideForm, typename Fallback, typename... Args>
auto ansiForm(Fallback fallback, Args&&... args) noexcept {
    using WideArgs = std::tuple<decltype(toWide(std::forward<Args>(args)))...>;
    using WideResult = std::invoke_result_t<decltype(wideForm), decltype(toWide(std::forward<Args>(args)))&...>;
    using Result = decltype(toNarrow(std::declval<WideResult>()));
    try {
        WideArgs wide(toWide(std::forward<Args>(args))...);
        WideResult result = std::apply([](auto&... a) { return std::invoke(wideForm, a...); }, wide);
        std::apply([&](auto&... a) { (finishArgument(a, result), ...); }, wide);
        return Result(toNarrow(std::move(result)));
    } catch (...) {
        return Result(std::move(fallback));
    }
}

}  // namespace tolvane::json::detail
