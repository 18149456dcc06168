#pragma once
// UiAction: a callback without arguments that knows what it is, so that a list of handlers can
// find and remove one again (the back-key chain, the back blind).
//
//   UiAction a = UiAction::Of(window, &PUiBase::In_DissMissByCancelSystem);
//   UiAction b = UiAction::Of(window, &PUiBase::In_DissMissByCancelSystem);   // a == b
//   UiAction c = UiAction::From([] { ... });   // equal only to its own copies
//
// An action bound to an object does nothing once that object is destroyed.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Object.h"

namespace loglark {

class UiAction {
public:
    UiAction() = default;

    // The operation `op` of `target`. Two actions of the same target and operation are equal.
    template <class T, class U>
    static UiAction Of(U* self, void (T::*op)()) {
        static_assert(std::is_base_of_v<engine::Object, T> && std::is_base_of_v<T, U>);
        static_assert(sizeof(op) <= kOpBytes, "member pointer larger than expected");
        UiAction a;
        T* target = self;
        if (!target) return a;
        a.mTarget = engine::Ref<engine::Object>(target);
        a.mTargetId = target->GetInstanceID();
        a.mType = std::type_index(typeid(T));
        std::memcpy(a.mOp.data(), &op, sizeof(op));
        a.mFn = [target, op] { (target->*op)(); };
        return a;
    }
    // Any callable; equal only to copies of this action. An empty function gives no action.
    static UiAction From(std::function<void()> fn);

    explicit operator bool() const { return static_cast<bool>(mFn); }
    // Runs the action, unless it is bound to an object that has been destroyed.
    void operator()() const;
    // Bound to an object that has been destroyed since.
    bool expired() const { return mTargetId != 0 && !mTarget; }

    friend bool operator==(const UiAction& a, const UiAction& b);

private:
    static constexpr std::size_t kOpBytes = 2 * sizeof(void*);

    engine::Ref<engine::Object> mTarget;
    std::int64_t mTargetId = 0;  // 0: not bound to an object
    std::type_index mType = std::type_index(typeid(void));
    std::array<unsigned char, kOpBytes> mOp{};
    std::uint64_t mSerial = 0;  // identity of a From action
    std::function<void()> mFn;
};

}  // namespace loglark
