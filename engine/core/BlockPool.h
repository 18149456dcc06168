#pragma once
// BlockPool: small blocks kept on free lists and handed out again, so that what the game makes
// and ends every frame or two (trunks and their parts, their components, routine frames, the
// lists inside them) stops going to the heap once play has warmed up.
//
//   void* p = BlockPool::Allocate(96);
//   BlockPool::Free(p, 96);                   // the size it was asked for
//   std::vector<int, PoolAllocator<int>> v;   // a container's buffers from the pool
//
// Each thread has lists of its own (no locks): a block goes back to the lists of the thread
// that frees it. The lists keep what they are given (the peak of what was alive at once) and
// never give it back. Blocks are aligned as operator new aligns; blocks larger than kMaxBlock
// come from the heap and go back to it.

#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
public:
    static constexpr std::size_t kMaxBlock = 2048;
    static constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    // Blocks waiting on this thread's lists, and blocks this thread ever took from the heap
    // for them (tests, benchmarks).
    static std::size_t freeBlocks();
    static std::size_t heapBlocks();
};

// A standard allocator over the pool, for the buffers of containers that are made and ended
// with the objects that hold them.
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= BlockPool::kAlignment, "the pool does not over-align");
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace engine
