/*
 * Pairs each object with a registry slot and a generation, and on destruction returns the slot for
 * reuse with old handles made stale.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/BlockPool.h"

namespace engine {

constinit detail::RefRegistry detail::gRefRegistry;

Object::Object() {
    detail::RefRegistry& r = detail::gRefRegistry;
    mId = r.nextId++;
    if (!r.free.empty()) {
        mSlot = r.free.back();
        r.free.pop_back();
    } else {
        mSlot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    detail::RefSlot& s = r.slots[mSlot];
    s.object = this;
    mGeneration = s.generation;
}

void Object::MarkDestroyed() {
    // Without this, the destructor after an earlier call would free the slot twice, and two
    // objects would share it.
    if (!mAlive) return;
    mAlive = false;
    detail::RefRegistry& r = detail::gRefRegistry;
    detail::RefSlot& s = r.slots[mSlot];
    s.object = nullptr;
    // A handle from generation 0 fails against 1, even after the slot is refilled.
    ++s.generation;
    r.free.push_back(mSlot);
}

Object::~Object() { MarkDestroyed(); }

void* Object::operator new(std::size_t size) { return BlockPool::Allocate(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }

}  // namespace engine
