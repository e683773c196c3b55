#pragma once
// Finding processes through the process queries.
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/desktop.hpp"
#include "core/platform/process_queries.hpp"

namespace tolvane::procutil {

// The first other process (not the running one) whose executable file name equals
// exeName exactly, in the system's list order.
std::optional<platform::ProcessId> findOtherInstance(const platform::ProcessQueries& queries,
                                                     std::u16string_view exeName);

// As findOtherInstance, but only a process that also owns a top-level window of the
// given class counts: an unrelated program that shares our file name is not ours to end.
std::optional<platform::ProcessId> findRunningInstance(const platform::ProcessQueries& queries,
                                                       const platform::Desktop& desktop, std::u16string_view exeName,
                                                       std::u16string_view windowClass);

// Executable file name of the process that owns the window ("" when unknown).
std::u16string windowProcessName(const platform::Desktop& desktop, const platform::ProcessQueries& queries,
                                 platform::WindowId window);

}  // namespace tolvane::procutil
