#include "core/text/number_format.hpp"

#include <charconv>
#include <cmath>

namespace tolvane::text {

std::string formatGeneral(double value, int significantDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // std::to_chars in general format with a precision is specified as printf's %.*g,
    // and libstdc++ implements it without the C runtime, so every build agrees.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    return std::string(buffer, result.ptr);
}

std::string formatG13(double value) { return formatGeneral(value, 13); }

}  // namespace tolvane::text
