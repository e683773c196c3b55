#pragma once
// How long an action waits after the target was activated.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvane::actions {

// The delay config.ini gives when it names none ("执行延迟").
inline constexpr std::u16string_view kDefaultActionDelay = u"200";

// The preset's `delay` when the document has one, else the config.ini text read as a
// number (leading blanks, a sign, digits; anything else gives 0). Computed in 64 bits,
// so long delays do not wrap; a negative delay is 0.
[[nodiscard]] std::chrono::milliseconds actionDelay(std::optional<std::int64_t> presetDelay,
                                                    std::u16string_view configDelay);

}  // namespace tolvane::actions
