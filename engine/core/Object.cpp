/*
 * Gives each object a slot in the shared registry through which handles find it, and takes the
 * slot back when the object is destroyed. The constructor reuses the last freed slot or appends a
 * new one, and MarkDestroyed empties it for the next object.
 */
#include "engine/core/Object.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/BlockPool.h"

namespace engine {

template <class T>
void detail::PlainArray<T>::Grow() {
    const std::size_t capacity = mCapacity == 0 ? 256 : mCapacity * 2;
    T* data = static_cast<T*>(std::malloc(capacity * sizeof(T)));
    if (data == nullptr) throw std::bad_alloc();
    if (mSize > 0) std::memcpy(data, mData, mSize * sizeof(T));
    // Freed only once the new block exists, so a failed growth leaves the array as it was.
    std::free(mData);
    mData = data;
    mCapacity = capacity;
}

template <class T>
void detail::PlainArray<T>::Release() {
    std::free(mData);
    mData = nullptr;
    mSize = mCapacity = 0;
}

template class detail::PlainArray<detail::RefSlot>;
template class detail::PlainArray<std::uint32_t>;

constinit detail::RefRegistry detail::gRefRegistry;

Object::Object() {
    detail::RefRegistry& r = detail::gRefRegistry;
    mId = r.nextId++;
    if (!r.free.empty()) {
        mSlot = r.free.back();
        r.free.pop_back();
    } else {
        mSlot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(detail::RefSlot{});
    }
    // Looked up after push_back, which may move the slots to a new block.
    detail::RefSlot& s = r.slots[mSlot];
    s.object = this;
    mGeneration = s.generation;
}

void Object::MarkDestroyed() {
    // The destructor calls this again; a second pass would put the slot on the free list twice and
    // give it to two objects.
    if (!mAlive) return;
    mAlive = false;
    detail::RefRegistry& r = detail::gRefRegistry;
    detail::RefSlot& s = r.slots[mSlot];
    s.object = nullptr;
    // A handle made for slot 3 at generation 0 stays null when a new object takes slot 3 at
    // generation 1.
    ++s.generation;
    r.free.push_back(mSlot);
}

Object::~Object() { MarkDestroyed(); }

void* Object::operator new(std::size_t size) { return BlockPool::Allocate(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }

}  // namespace engine
