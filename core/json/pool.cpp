#include "core/json/pool.hpp"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_JSON_PLAIN_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_JSON_PLAIN_HEAP 1
#endif

namespace tolvane::json::detail {

#ifdef TOLVANE_JSON_PLAIN_HEAP
// Sanitizer builds use the heap directly, so every use after free is seen.
void* allocateBlock(std::size_t bytes) noexcept { return ::operator new(bytes, std::nothrow); }
void freeBlock(void* block, std::size_t) noexcept { ::operator delete(block); }
ParseRegion::ParseRegion() noexcept {}
ParseRegion::~ParseRegion() {}
#else
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClassCount = 16;  // blocks of 16, 32, ..., 256 bytes
constexpr std::size_t kLargestPooled = kGranule * kClassCount;
constexpr std::size_t kChunkBytes = 64 * 1024;  // chunks are aligned to their size
constexpr std::size_t kRegionGranule = 8;
// Emptied chunks kept per thread (2 MB): the heap serves aligned 64 KB blocks from
// fresh pages each time, which costs a large parse more than the parse itself.
constexpr std::uint32_t kSpareChunks = 32;

enum class ChunkKind : std::uint32_t { freeLists = 0x4C697374, region = 0x52656769 };

// The start of every chunk: a block finds its chunk by rounding its address down.
struct alignas(16) ChunkHeader {
    ChunkKind kind;
    std::uint32_t live;  // region chunks: blocks in use, plus one while the region still fills the chunk
};

ChunkHeader* chunkOf(void* block) {
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkBytes - 1));
}

struct FreeBlock {
    FreeBlock* next;
};

// Free blocks left behind by threads that ended; never destroyed, since a late
// thread may still hand its blocks back during process exit.
struct Depot {
    std::mutex mutex;
    std::vector<FreeBlock*> chains[kClassCount];  // whole free lists, handed back in one piece
};

Depot& depot() {
    static Depot* instance = new Depot;
    return *instance;
}

// Per-thread state. Trivially destructible, so the hot paths reach it without
// the guard a thread_local object with a destructor needs.
struct ThreadLists {
    FreeBlock* lists[kClassCount];
    char* slabNext;
    char* slabEnd;
    char* regionNext;
    char* regionEnd;
    ChunkHeader* regionChunk;
    std::uint32_t regionDepth;
    std::uint32_t spareCount;
    ChunkHeader* spare[kSpareChunks];  // emptied region chunks kept for the next parse
};

constinit thread_local ThreadLists cache{};

void deleteChunk(ChunkHeader* chunk) { ::operator delete (chunk, std::align_val_t{kChunkBytes}); }

// Hands a thread's free blocks to the depot and its spare chunks to the heap when
// the thread ends; armed when the thread takes its first chunk.
struct ThreadReturn {
    bool armed = false;
    ~ThreadReturn() {
        while (cache.spareCount > 0) deleteChunk(cache.spare[--cache.spareCount]);
        Depot& d = depot();
        std::lock_guard<std::mutex> lock(d.mutex);
        for (std::size_t c = 0; c < kClassCount; ++c) {
            if (cache.lists[c] == nullptr) continue;
            try {
                d.chains[c].push_back(cache.lists[c]);
            } catch (...) {
                // The blocks stay unused; nothing else depends on them.
            }
            cache.lists[c] = nullptr;
        }
    }
};

thread_local ThreadReturn threadReturn;

ChunkHeader* takeChunk(ChunkKind kind) {
    threadReturn.armed = true;
    ChunkHeader* chunk = nullptr;
    if (cache.spareCount > 0) {
        chunk = cache.spare[--cache.spareCount];
    } else {
        void* memory = ::operator new (kChunkBytes, std::align_val_t{kChunkBytes}, std::nothrow);
        if (memory == nullptr) return nullptr;
        chunk = static_cast<ChunkHeader*>(memory);
    }
    chunk->kind = kind;
    chunk->live = 0;
    return chunk;
}

void giveBack(ChunkHeader* chunk) {
    if (cache.spareCount < kSpareChunks) {
        cache.spare[cache.spareCount++] = chunk;
    } else {
        deleteChunk(chunk);
    }
}

void dropRegionHold() {
    ChunkHeader* chunk = cache.regionChunk;
    cache.regionChunk = nullptr;
    cache.regionNext = cache.regionEnd = nullptr;
    if (chunk != nullptr && --chunk->live == 0) giveBack(chunk);
}

void* regionBlock(std::size_t bytes) {
    const std::size_t size = (bytes + kRegionGranule - 1) & ~(kRegionGranule - 1);
    if (static_cast<std::size_t>(cache.regionEnd - cache.regionNext) < size) {
        ChunkHeader* chunk = takeChunk(ChunkKind::region);
        if (chunk == nullptr) return nullptr;
        dropRegionHold();
        chunk->live = 1;  // the region's own hold
        cache.regionChunk = chunk;
        cache.regionNext = reinterpret_cast<char*>(chunk) + sizeof(ChunkHeader);
        cache.regionEnd = reinterpret_cast<char*>(chunk) + kChunkBytes;
    }
    void* block = cache.regionNext;
    cache.regionNext += size;
    ++cache.regionChunk->live;
    return block;
}

void* refill(std::size_t cls) {
    threadReturn.armed = true;
    {
        Depot& d = depot();
        std::lock_guard<std::mutex> lock(d.mutex);
        if (!d.chains[cls].empty()) {
            FreeBlock* block = d.chains[cls].back();
            d.chains[cls].pop_back();
            cache.lists[cls] = block->next;
            return block;
        }
    }
    std::size_t size = (cls + 1) * kGranule;
    if (cache.slabNext == nullptr || static_cast<std::size_t>(cache.slabEnd - cache.slabNext) < size) {
        // Free-list chunks live as long as the process; their blocks circulate through the lists.
        ChunkHeader* chunk = takeChunk(ChunkKind::freeLists);
        if (chunk == nullptr) return nullptr;
        cache.slabNext = reinterpret_cast<char*>(chunk) + sizeof(ChunkHeader);
        cache.slabEnd = reinterpret_cast<char*>(chunk) + kChunkBytes;
    }
    void* block = cache.slabNext;
    cache.slabNext += size;
    return block;
}

}  // namespace

void* allocateBlock(std::size_t bytes) noexcept {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestPooled) return ::operator new(bytes, std::nothrow);
    if (cache.regionDepth > 0) return regionBlock(bytes);
    std::size_t cls = (bytes - 1) / kGranule;
    FreeBlock* block = cache.lists[cls];
    if (block != nullptr) {
        FreeBlock* next = block->next;
        cache.lists[cls] = next;
        // Freed blocks lie scattered: fetching the next one now hides the cache miss
        // the following allocation of this size would otherwise wait for.
        if (next != nullptr) __builtin_prefetch(next, 1);
        return block;
    }
    return refill(cls);
}

void freeBlock(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    ChunkHeader* chunk = chunkOf(block);
    if (chunk->kind == ChunkKind::region) {
        if (--chunk->live == 0) giveBack(chunk);
        return;
    }
    std::size_t cls = (bytes - 1) / kGranule;
    auto* node = static_cast<FreeBlock*>(block);
    node->next = cache.lists[cls];
    cache.lists[cls] = node;
}

ParseRegion::ParseRegion() noexcept { ++cache.regionDepth; }

ParseRegion::~ParseRegion() {
    if (--cache.regionDepth == 0) dropRegionHold();
}
#endif

}  // namespace tolvane::json::detail
