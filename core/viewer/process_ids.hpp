#pragma once
// Every running process id from a system call that fills a caller-sized buffer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/platform/ids.hpp"

namespace tolvane::viewer {

// Fills the buffer with ids and says how many it wrote; nothing when the call failed.
using IdEnumeration = std::function<std::optional<std::size_t>(std::span<std::uint32_t> buffer)>;

// Calls the enumeration with ever larger buffers until one is not filled, so no id is
// cut off however many processes run. Nothing when a call fails.
std::optional<std::vector<std::uint32_t>> collectAllIds(const IdEnumeration& enumerate,
                                                        std::size_t initialCapacity = 1024);

// True when pid is listed; id 0 never counts as a running process.
bool containsProcess(std::span<const std::uint32_t> ids, platform::ProcessId pid);

}  // namespace tolvane::viewer
