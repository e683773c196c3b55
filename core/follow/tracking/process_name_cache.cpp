#include "core/follow/tracking/process_name_cache.hpp"

namespace tolvane::follow {

const std::u16string& ProcessNameCache::name(platform::ProcessId pid) {
    const std::uint64_t started = processes_.processCreationTime(pid);
    if (started != 0) {
        auto found = entries_.find(pid);
        if (found != entries_.end() && found->second.started == started) return found->second.name;
    }
    std::u16string name = processes_.processNameById(pid);
    if (started == 0 || name.empty()) {
        // Without a start time a reused id could not be told apart: ask again next time.
        uncached_ = std::move(name);
        return uncached_;
    }
    if (entries_.size() >= kMaxEntries) entries_.clear();
    Entry& entry = entries_[pid];
    entry = Entry{started, std::move(name)};
    return entry.name;
}

}  // namespace tolvane::follow
