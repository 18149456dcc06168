#pragma once
// Object: the base of everything that lives in a scene (game objects and components), and
// Ref<T>, a handle that reads as null once its object is destroyed.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process; never reused.
    std::int64_t GetInstanceID() const { return mId; }
    // False once the object has been destroyed (its handles then read as null).
    bool IsAlive() const { return mAlive; }

    // Registry slot behind Ref<T>: a slot index and the generation it had when this object took it.
    std::uint32_t RefSlot() const { return mSlot; }
    std::uint32_t RefGeneration() const { return mGeneration; }

    // Objects and components come and go every frame: their memory is recycled (BlockPool).
    // Each one is still made and ended in full; only the block it lives in is used again.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

protected:
    // Called once when the object is destroyed: its handles read as null from here on.
    void MarkDestroyed();

private:
    std::int64_t mId;
    std::uint32_t mSlot;
    std::uint32_t mGeneration;
    bool mAlive = true;
};

namespace detail {
// The slots behind Ref<T>. Every use of a handle looks one up, so the lookup is inline.
struct RefSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
// A growable array of plain values whose empty state is a constant expression, which not every
// standard library's std::vector has (the registry must be constant-initialised).
template <class T>
class PlainArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    constexpr PlainArray() = default;
    PlainArray(const PlainArray&) = delete;
    PlainArray& operator=(const PlainArray&) = delete;
    ~PlainArray() { Release(); }

    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    T& operator[](std::size_t i) { return mData[i]; }
    const T& operator[](std::size_t i) const { return mData[i]; }
    T& back() { return mData[mSize - 1]; }
    void pop_back() { --mSize; }
    void push_back(const T& v) {
        if (mSize == mCapacity) Grow();
        mData[mSize++] = v;
    }

private:
    void Grow();
    void Release();

    T* mData = nullptr;
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
};

struct RefRegistry {
    PlainArray<RefSlot> slots;
    PlainArray<std::uint32_t> free;
    std::int64_t nextId = 1;
};
// Constant-initialised: there before the first object, whatever the order of static set-up.
extern constinit RefRegistry gRefRegistry;

// The object in a registry slot if its generation still matches, else null.
inline Object* ResolveRef(std::uint32_t slot, std::uint32_t generation) {
    const PlainArray<RefSlot>& slots = gRefRegistry.slots;
    if (slot >= slots.size()) return nullptr;
    const RefSlot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

// A non-owning handle. Copying is cheap and allocation-free; once the object is destroyed
// the handle compares equal to nullptr and get() returns null.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }

    Ref& operator=(T* object) {
        Assign(object);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        mSlot = kNone;
        return *this;
    }

    T* get() const {
        if (mSlot == kNone) return nullptr;
        return static_cast<T*>(detail::ResolveRef(mSlot, mGeneration));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    // A template, so that a plain pointer (`ins == this`) matches exactly and wins over the
    // built-in pointer comparison reached through the conversion above.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
    friend bool operator==(const Ref& a, U* b) {
        return a.get() == b;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    void Assign(T* object) {
        if (object && object->IsAlive()) {
            mSlot = object->RefSlot();
            mGeneration = object->RefGeneration();
        } else {
            mSlot = kNone;
        }
    }
    std::uint32_t mSlot = kNone;
    std::uint32_t mGeneration = 0;
};

}  // namespace engine
