#include "engine/core/Object.h"

#include <vector>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::int64_t nextId = 1;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    mId = r.nextId++;
    if (!r.free.empty()) {
        mSlot = r.free.back();
        r.free.pop_back();
    } else {
        mSlot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    Slot& s = r.slots[mSlot];
    s.object = this;
    mGeneration = s.generation;
}

void Object::MarkDestroyed() {
    if (!mAlive) return;
    mAlive = false;
    Registry& r = Reg();
    Slot& s = r.slots[mSlot];
    s.object = nullptr;
    ++s.generation;
    r.free.push_back(mSlot);
}

Object::~Object() { MarkDestroyed(); }

void* Object::operator new(std::size_t size) { return BlockPool::Allocate(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }

Object* detail::ResolveRef(std::uint32_t slot, std::uint32_t generation) {
    const Registry& r = Reg();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
