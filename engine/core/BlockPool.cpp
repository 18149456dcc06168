#include "engine/core/BlockPool.h"

#include <mutex>
#include <vector>

// Under AddressSanitizer every block goes to the heap and back: a block kept for reuse would
// hide a use after free from it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOGLARK_POOL_TO_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LOGLARK_POOL_TO_HEAP 1
#endif

namespace engine {

namespace {

// 16-byte steps up to 512 bytes, then 128-byte steps up to kMaxBlock.
constexpr std::size_t kFineStep = 16, kFineMax = 512, kCoarseStep = 128;
constexpr std::size_t kFineClasses = kFineMax / kFineStep;
constexpr std::size_t kClasses = kFineClasses + (BlockPool::kMaxBlock - kFineMax) / kCoarseStep;

[[maybe_unused]] std::size_t ClassOf(std::size_t size) {
    if (size == 0) size = 1;
    if (size <= kFineMax) return (size + kFineStep - 1) / kFineStep - 1;
    return kFineClasses + (size - kFineMax + kCoarseStep - 1) / kCoarseStep - 1;
}

[[maybe_unused]] std::size_t BlockSize(std::size_t cls) {
    if (cls < kFineClasses) return (cls + 1) * kFineStep;
    return kFineMax + (cls - kFineClasses + 1) * kCoarseStep;
}

struct Node {
    Node* next;
};

struct Lists {
    Node* head[kClasses] = {};
    std::size_t free = 0;
    std::size_t fromHeap = 0;
};

// Every thread's lists stay reachable from here after the thread ends (what they hold is kept,
// not lost), and none is ever destroyed: blocks are freed until the very end of the process.
struct Registry {
    std::mutex mutex;
    std::vector<Lists*> all;
};

Registry& Reg() {
    static auto* registry = new Registry();
    return *registry;
}

thread_local Lists* tLists = nullptr;

Lists& Mine() {
    if (!tLists) {
        auto* lists = new Lists();
        Registry& r = Reg();
        std::lock_guard lock(r.mutex);
        r.all.push_back(lists);
        tLists = lists;
    }
    return *tLists;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
#if defined(LOGLARK_POOL_TO_HEAP)
    return ::operator new(size ? size : 1);
#else
    if (size > kMaxBlock) return ::operator new(size);
    Lists& l = Mine();
    const std::size_t cls = ClassOf(size);
    if (Node* n = l.head[cls]) {
        l.head[cls] = n->next;
        --l.free;
        return n;
    }
    ++l.fromHeap;
    return ::operator new(BlockSize(cls));
#endif
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
#if defined(LOGLARK_POOL_TO_HEAP)
    (void)size;
    ::operator delete(block);
#else
    if (size > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    Lists& l = Mine();
    const std::size_t cls = ClassOf(size);
    auto* n = static_cast<Node*>(block);
    n->next = l.head[cls];
    l.head[cls] = n;
    ++l.free;
#endif
}

std::size_t BlockPool::freeBlocks() { return Mine().free; }

std::size_t BlockPool::heapBlocks() { return Mine().fromHeap; }

}  // namespace engine
