/*
 * Removing a listener only empties its function; Compact erases the entry once no Invoke is
 * running, so indices stay valid while listeners change the list.
 */
#include "engine/ui/UiEvent.h"

#include <algorithm>
#include <utility>

namespace engine {

UiEvent::Id UiEvent::AddListener(Listener listener) {
    if (!listener) return 0;
    // Ids start at 1, which leaves 0 to mean that nothing was added.
    const Id id = mNextId++;
    mEntries.push_back({id, std::move(listener)});
    return id;
}

void UiEvent::RemoveListener(Id id) {
    for (auto& e : mEntries)
        if (e.id == id && e.fn) {
            e.fn = nullptr;
            mHoles = true;
        }
    Compact();
}

void UiEvent::RemoveAllListeners() {
    for (auto& e : mEntries) e.fn = nullptr;
    mHoles = !mEntries.empty();
    Compact();
}

void UiEvent::Invoke() {
    ++mInvoking;
    const std::size_t count = mEntries.size();  // listeners added now wait for the next call
    for (std::size_t i = 0; i < count && i < mEntries.size(); ++i) {
        if (!mEntries[i].fn) continue;
        // A copy, so that a listener that removes itself is not destroyed while it runs.
        Listener fn = mEntries[i].fn;
        fn();
    }
    --mInvoking;
    // If A, B and C are listed and A removes B, the loop skips index 1, calls C, and this then
    // shrinks the list to two.
    Compact();
}

int UiEvent::listenerCount() const {
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return bool(e.fn); }));
}

void UiEvent::Compact() {
    // Nested calls each raise the count, so only the outermost one sweeps.
    if (mInvoking > 0 || !mHoles) return;
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return !e.fn; }),
                   mEntries.end());
    mHoles = false;
}

}  // namespace engine
