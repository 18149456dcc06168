#pragma once
// UiEvent: a list of listeners without arguments, called in the order they were added
// (a button's onClick). Listeners may add or remove listeners, or clear the list, while it
// is being invoked: one added then waits for the next Invoke, one removed is not called.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class UiEvent {
public:
    using Listener = std::function<void()>;
    using Id = std::uint32_t;

    // Returns an id for RemoveListener; an empty function is ignored (id 0).
    Id AddListener(Listener listener);
    void RemoveListener(Id id);
    void RemoveAllListeners();
    void Invoke();

    int listenerCount() const;

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    void Compact();

    std::vector<Entry> mEntries;
    Id mNextId = 1;
    int mInvoking = 0;
    bool mHoles = false;
};

}  // namespace engine
