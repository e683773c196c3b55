#pragma once
// The serialiser: compact or pretty JSON text in one growable buffer, no recursion.
#include <cstdint>
#include <string>

#include "core/json/json_value.hpp"

namespace tolvane::json {

// Serialiser options.
struct WriteOptions {
    bool pretty = false;               // CR LF and tab indentation inside objects
    bool escape = true;                // escape texts and member names
    std::int32_t capacityHint = 1024;  // first buffer size in bytes
};

// Writes `value` as JSON text. Numbers are written as their literal text (a number
// without one, as left by clearValue, writes 0); no \u escapes are ever written.
std::u16string writeJson(const JsonValue& value, const WriteOptions& options);

}  // namespace tolvane::json
