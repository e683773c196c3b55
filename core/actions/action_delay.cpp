#include "core/actions/action_delay.hpp"

#include "core/json/number_reading.hpp"

namespace tolvane::actions {

std::chrono::milliseconds actionDelay(std::optional<std::int64_t> presetDelay, std::u16string_view configDelay) {
    const std::int64_t delay = presetDelay ? *presetDelay : json::readInt64(configDelay);
    return std::chrono::milliseconds(delay < 0 ? 0 : delay);
}

}  // namespace tolvane::actions
