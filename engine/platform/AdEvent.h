#pragma once
// AdEvent: an event of an ad SDK object (loaded, closed, reward earned ...). Listeners are
// added on the game's thread before the request; the network raises the event on its own
// thread. A listener must therefore only hand what it hears over to the game's thread (an
// AdMailbox), never touch the game.
//
//   ad->OnAdClosed.Add([box] { box->Post(Closed{}); });
//   ad->OnAdClosed.Raise();          // the network's thread (or a test's)

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(Args...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    void Add(Listener listener) {
        if (!listener) return;
        std::lock_guard lock(mMutex);
        mListeners.push_back(std::move(listener));
    }
    // Calls every listener with the arguments, from any thread. A listener added meanwhile
    // hears the next raise.
    void Raise(Args... args) const {
        std::vector<Listener> now;
        {
            std::lock_guard lock(mMutex);
            now = mListeners;
        }
        for (const Listener& l : now) l(args...);
    }
    void Clear() {
        std::lock_guard lock(mMutex);
        mListeners.clear();
    }
    std::size_t count() const {
        std::lock_guard lock(mMutex);
        return mListeners.size();
    }

private:
    mutable std::mutex mMutex;
    std::vector<Listener> mListeners;
};

}  // namespace engine
