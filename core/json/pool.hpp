#pragma once
// Small-block storage for values, names, texts and tables (one heap allocation
// per value is what makes document engines slow). Blocks up to 256 bytes come
// from 64 KB chunks: ordinarily through per-thread free lists, and while a
// ParseRegion is open, handed out in order from chunks of their own.
#include <cstddef>

namespace tolvane::json::detail {

// A block of at least `bytes` bytes, aligned for any pointer or double; nullptr when storage is exhausted.
void* allocateBlock(std::size_t bytes) noexcept;

// Returns a block from allocateBlock; `bytes` is the size it was asked for.
void freeBlock(void* block, std::size_t bytes) noexcept;

// While open, the small blocks this thread allocates are taken one after another
// from chunks that serve nothing else, so a parsed document lies together in
// memory and each block costs a pointer bump. A region chunk returns to the heap
// once every block in it has been freed. Its count of live blocks is not
// synchronised: the blocks of one parse belong to one document, which one thread
// uses at a time. Regions nest; the outermost one decides.
class ParseRegion {
public:
    ParseRegion() noexcept;
    ~ParseRegion();
    ParseRegion(const ParseRegion&) = delete;
    ParseRegion& operator=(const ParseRegion&) = delete;
};

}  // namespace tolvane::json::detail
