#pragma once
// LookCache: every mesh, texture and material that the looks share, made once and handed to
// every object that shows it (sixty trunks of a map are one mesh, so one draw). Making can be
// done ahead on a worker thread, at a low priority, so that no frame waits for it: something
// asked for before the worker reached it is made at once by the one asking; something the
// worker is making is waited for.
//
//   auto mesh = LookCache::Get<engine::Mesh>("Trunk/03", [] { return MakeTrunkMesh(3); });
//   LookCache::AddAhead([] { TrunkLook::Prepare(3); });  // what the worker makes, in order
//   LookCache::StartAhead();
//
// Any thread may call Get; AddAhead, StartAhead and Reset belong to the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace loglark_content {

class LookCache {
public:
    LookCache() = delete;

    // Entries are told apart by their type and key: nothing is built to look one up (a trunk
    // asks for its mesh and material every time one is laid).
    template <class T, class Make>
    static std::shared_ptr<T> Get(std::string_view key, Make&& make) {
        using Maker = std::remove_reference_t<Make>;
        const MakeFn thunk = [](void* maker) -> std::shared_ptr<void> {
            std::shared_ptr<T> made = (*static_cast<Maker*>(maker))();
            return made;
        };
        return std::static_pointer_cast<T>(
            GetErased(typeid(T), key, thunk, const_cast<void*>(static_cast<const void*>(&make))));
    }
    // Made already (not waiting, not making).
    template <class T>
    static bool Has(std::string_view key) {
        return HasErased(typeid(T), key);
    }

    // A job for the worker (it should Get what it makes ready).
    static void AddAhead(std::function<void()> job);
    // Starts the worker once; it runs the jobs in the order added, then ends.
    static void StartAhead();
    // Waits until the worker has run every job (tests, benchmarks).
    static void WaitAhead();
    // Stops the worker (it ends after the job in hand) and forgets everything (tests).
    static void Reset();
    // Set while the worker is asked to stop: long makers may give up early.
    static const std::atomic<bool>& stopping();
    // Entries made so far.
    static int count();

private:
    using MakeFn = std::shared_ptr<void> (*)(void* maker);
    static std::shared_ptr<void> GetErased(const std::type_info& type, std::string_view key, MakeFn make, void* maker);
    static bool HasErased(const std::type_info& type, std::string_view key);
};

}  // namespace loglark_content
