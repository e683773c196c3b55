#include "core/json/pool.hpp"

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
#else
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClassCount = 16;  // blocks of 16, 32, ..., 256 bytes
constexpr std::size_t kLargestPooled = kGranule * kClassCount;
constexpr std::size_t kSlabBytes = 64 * 1024;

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

// Per-thread free lists. Trivially destructible, so the hot paths reach them
// without the guard a thread_local object with a destructor needs.
struct ThreadLists {
    FreeBlock* lists[kClassCount];
    char* slabNext;
    char* slabEnd;
};

constinit thread_local ThreadLists cache{};

// Hands a thread's free blocks to the depot when the thread ends; armed on the first refill.
struct ThreadReturn {
    bool armed = false;
    ~ThreadReturn() {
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
        // Slabs live as long as the process; their blocks circulate through the free lists.
        char* slab = static_cast<char*>(::operator new(kSlabBytes, std::nothrow));
        if (slab == nullptr) return nullptr;
        cache.slabNext = slab;
        cache.slabEnd = slab + kSlabBytes;
    }
    void* block = cache.slabNext;
    cache.slabNext += size;
    return block;
}

}  // namespace

void* allocateBlock(std::size_t bytes) noexcept {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestPooled) return ::operator new(bytes, std::nothrow);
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
    std::size_t cls = (bytes - 1) / kGranule;
    auto* node = static_cast<FreeBlock*>(block);
    node->next = cache.lists[cls];
    cache.lists[cls] = node;
}
#endif

}  // namespace tolvane::json::detail
