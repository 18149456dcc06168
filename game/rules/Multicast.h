#pragma once
// Multicast: an ordered list of handlers called in subscription order.
//
//   list.Add(this, &Achievement::OnChangedPlayerDist);     // a method of a target
//   list.Remove(this, &Achievement::OnChangedPlayerDist);  // the last equal handler goes
//   list.Add(&OnScore);                                     // a free function
//   auto token = list.Add([](int n) { ... });               // anything else, by token
//   list.Remove(token);
//   list.Raise(12);
//
// Handlers are equal when they name the same target object and the same method (the member
// pointers compared with ==, which also needs them to be of the same type), the same free
// function, or carry the same token. A list may hold equal handlers more than once.
//
// Raise walks the list as it stood when the raise began: handlers added or removed by a
// handler count from the next raise on. A target that is an engine object and has been
// destroyed is skipped instead of being called through a dangling pointer.
//
// The list is made on first use with one handler that does nothing in it, so it is never
// empty; a list object can be constant-initialised as a static.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace loglark {

namespace detail {
inline std::uint64_t NextMulticastToken() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace detail

template <class... Args>
class Multicast {
public:
    // Names a handler added as a plain callable; 0 is no handler.
    using Token = std::uint64_t;

    constexpr Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    // A method of `target`, called as (target->*method)(args...).
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Add(T* target, M method) {
        if (!target || !method) throw std::invalid_argument("Multicast::Add: no target or no method");
        Handler h;
        h.target = static_cast<const void*>(target);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            h.life = static_cast<engine::Object*>(target);
            h.tracked = true;
        }
        StoreKey(h, method);
        h.call = [target, method](Args... args) { (target->*method)(args...); };
        Append(std::move(h));
    }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Remove(T* target, M method) {
        if (!target || !method) return;
        Handler probe;
        probe.target = static_cast<const void*>(target);
        StoreKey(probe, method);
        RemoveLast(probe);
    }

    // A free function.
    void Add(void (*function)(Args...)) {
        if (!function) return;
        Handler h;
        StoreKey(h, function);
        h.call = function;
        Append(std::move(h));
    }
    void Remove(void (*function)(Args...)) {
        if (!function) return;
        Handler probe;
        StoreKey(probe, function);
        RemoveLast(probe);
    }

    // Any other callable; keep the token to remove it. An empty callable adds nothing (0).
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::remove_cvref_t<F>> &&
             !std::is_function_v<std::remove_cvref_t<F>>) Token Add(F&& callable) {
        std::function<void(Args...)> fn(std::forward<F>(callable));
        if (!fn) return 0;
        Handler h;
        h.token = detail::NextMulticastToken();
        h.call = std::move(fn);
        const Token t = h.token;
        Append(std::move(h));
        return t;
    }
    void Remove(Token token) {
        if (token == 0) return;
        Handler probe;
        probe.token = token;
        RemoveLast(probe);
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = Current();
        for (const Handler& h : *snapshot) {
            if (h.tracked && !h.life) continue;
            h.call(args...);
        }
    }

    // Handlers in the list, the built-in empty one included.
    std::size_t count() const { return Current()->size(); }

    // Back to the list as first made: only the empty handler (tests, tools).
    void Reset() { mList = Fresh(); }

private:
    static constexpr std::size_t kKeySize = 2 * sizeof(void*) + sizeof(std::ptrdiff_t);

    struct Handler {
        const void* target = nullptr;
        engine::Ref<engine::Object> life;
        bool tracked = false;
        // Identity of the method or function: its type and its value.
        bool (*sameKey)(const unsigned char*, const unsigned char*) = nullptr;
        alignas(std::max_align_t) unsigned char key[kKeySize] = {};
        Token token = 0;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Handler>;

    template <class K>
    static bool SameKey(const unsigned char* a, const unsigned char* b) {
        K ka;
        K kb;
        std::memcpy(&ka, a, sizeof(K));
        std::memcpy(&kb, b, sizeof(K));
        return ka == kb;
    }
    template <class K>
    static void StoreKey(Handler& h, K key) {
        static_assert(sizeof(K) <= kKeySize && std::is_trivially_copyable_v<K>);
        std::memcpy(h.key, &key, sizeof(K));
        h.sameKey = &SameKey<K>;
    }

    static bool Equal(const Handler& h, const Handler& probe) {
        if (probe.token != 0) return h.token == probe.token;
        if (h.token != 0 || !h.sameKey || h.sameKey != probe.sameKey) return false;
        if (h.target != probe.target) return false;
        // A destroyed target's address may have been reused by the object asking.
        if (h.tracked && !h.life) return false;
        return h.sameKey(h.key, probe.key);
    }

    static std::shared_ptr<const List> Fresh() {
        auto list = std::make_shared<List>();
        Handler empty;
        empty.token = 0;
        empty.call = [](Args...) {};
        list->push_back(std::move(empty));
        return list;
    }
    const std::shared_ptr<const List>& Current() const {
        if (!mList) mList = Fresh();
        return mList;
    }
    // Copy on write: a raise in progress keeps its own snapshot.
    void Append(Handler h) {
        auto next = std::make_shared<List>();
        const List& now = *Current();
        next->reserve(now.size() + 1);
        for (const Handler& old : now)
            if (!old.tracked || old.life) next->push_back(old);  // drop the dead on the way
        next->push_back(std::move(h));
        mList = std::move(next);
    }
    void RemoveLast(const Handler& probe) {
        const List& now = *Current();
        for (std::size_t i = now.size(); i-- > 1;) {  // slot 0 is the built-in empty handler
            if (Equal(now[i], probe)) {
                auto next = std::make_shared<List>(now);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                mList = std::move(next);
                return;
            }
        }
    }

    mutable std::shared_ptr<const List> mList;
};

}  // namespace loglark
