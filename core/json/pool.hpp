#pragma once
// Small-block storage for values, names, texts and tables. Blocks up to 256 bytes
// come from per-thread free lists carved out of 64 KB slabs (one heap allocation
// per value is what makes document engines slow); larger blocks use the heap.
#include <cstddef>

namespace tolvane::json::detail {

// A block of at least `bytes` bytes, aligned for any pointer or double; nullptr when storage is exhausted.
void* allocateBlock(std::size_t bytes) noexcept;

// Returns a block from allocateBlock; `bytes` is the size it was asked for.
void freeBlock(void* block, std::size_t bytes) noexcept;

}  // namespace tolvane::json::detail
