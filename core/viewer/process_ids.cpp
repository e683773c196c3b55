#include "core/viewer/process_ids.hpp"

#include <algorithm>

namespace tolvane::viewer {
namespace {

// Far above any real process count; stops a call that always fills its buffer.
constexpr std::size_t kMostIds = std::size_t{1} << 22;

}  // namespace

std::optional<std::vector<std::uint32_t>> collectAllIds(const IdEnumeration& enumerate, std::size_t initialCapacity) {
    std::vector<std::uint32_t> ids(std::max<std::size_t>(initialCapacity, 1));
    for (;;) {
        std::optional<std::size_t> written = enumerate(ids);
        if (!written) return std::nullopt;
        std::size_t count = std::min(*written, ids.size());
        // A full buffer may have cut the list short: ask again with twice the room.
        if (count < ids.size() || ids.size() >= kMostIds) {
            ids.resize(count);
            return ids;
        }
        ids.resize(ids.size() * 2);
    }
}

bool containsProcess(std::span<const std::uint32_t> ids, platform::ProcessId pid) {
    if (pid == platform::ProcessId::None) return false;
    return std::find(ids.begin(), ids.end(), platform::toInteger(pid)) != ids.end();
}

}  // namespace tolvane::viewer
