#pragma once
// AdMailbox: the hand-over from an ad network's thread to the game's. The network's listeners
// post what they heard from any thread; the game takes it on its own thread, in the order
// posted, once a frame. Shared (std::shared_ptr) between the two sides, so that a listener
// raised after its wrapper has gone posts into a box nobody reads instead of into freed memory.
//
//   auto box = std::make_shared<AdMailbox<Event>>();
//   ad->OnAdLoaded.Add([box] { box->Post(Event::Loaded); });   // any thread
//   for (Event e : box->TakeAll()) Handle(e);                  // the game's thread

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class AdMailbox {
public:
    void Post(T item) {
        std::lock_guard lock(mMutex);
        mItems.push_back(std::move(item));
    }
    // Everything posted so far, oldest first; the box is empty afterwards.
    std::vector<T> TakeAll() {
        std::vector<T> out;
        std::lock_guard lock(mMutex);
        out.swap(mItems);
        return out;
    }
    std::size_t size() const {
        std::lock_guard lock(mMutex);
        return mItems.size();
    }

private:
    mutable std::mutex mMutex;
    std::vector<T> mItems;
};

}  // namespace engine
