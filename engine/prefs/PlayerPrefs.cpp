/*
 * Puts one process-wide store behind a mutex: the static methods lock it, then forward to the
 * PrefsStore in gStore. Reads and changes of values go through Store(), which creates an in-memory
 * store when none is open, whereas status queries and Save look at gStore directly and never
 * create one. A Transaction object holds only a number, and is open as long as that number equals
 * gOpenTransaction.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

// Not recursive, so code that holds it must not call a method that locks it; Store and Replace
// expect the caller to hold it.
std::mutex gMutex;
std::unique_ptr<PrefsStore> gStore;
bool gNoticeTaken = false;
// The transaction open in gStore (0: none); a store closed under a transaction takes it along.
std::uint64_t gOpenTransaction = 0;
// Counts on across changes of store, so a number is not used twice: when transaction 1 outlives
// its store and 2 is open, the destructor of 1 finds no match and rolls back nothing.
std::uint64_t gLastTransaction = 0;

// Every change of store goes through here, with the mutex held.
void Replace(std::unique_ptr<PrefsStore> store) {
    gStore.reset();  // releases the lock first, so reopening the same folder works
    gOpenTransaction = 0;
    gNoticeTaken = false;
    gStore = std::move(store);
}

PrefsStore& Store() {
    if (!gStore) {
        Log::Warning("preferences used before the store was opened: they are kept in memory only");
        gStore = std::make_unique<PrefsStore>();
    }
    return *gStore;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(gMutex);
    const PrefValue* v = Store().Find(key);
    if (const T* typed = v ? std::get_if<T>(v) : nullptr) return *typed;
    return defaultValue;
}

}  // namespace

PlayerPrefs::Transaction::Transaction() {
    std::lock_guard lock(gMutex);
    // Runs first: if it throws, no number is taken, and gOpenTransaction still names the
    // transaction already open.
    Store().Begin();  // throws when one is open
    mId = gOpenTransaction = ++gLastTransaction;
}

PlayerPrefs::Transaction::~Transaction() {
    std::lock_guard lock(gMutex);
    if (gStore && gOpenTransaction == mId) {
        gStore->Rollback();
        gOpenTransaction = 0;
    }
}

bool PlayerPrefs::Transaction::Commit() {
    std::lock_guard lock(gMutex);
    if (!gStore || gOpenTransaction != mId)
        throw PrefsError(gStore ? gStore->file() : std::filesystem::path(),
                         "this preference transaction is over (committed already, or its store was closed)");
    // Cleared before the write, so after a failed write the destructor has nothing to undo and the
    // changes stay in memory for a later try.
    gOpenTransaction = 0;
    return gStore->Commit();
}

bool PlayerPrefs::Transaction::isOpen() const {
    std::lock_guard lock(gMutex);
    return gStore && gOpenTransaction == mId;
}

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    // A step of its own because the next line builds the new store before Replace runs, when the
    // old one would still hold the folder's lock. If that constructor throws, no store is left.
    Replace(nullptr);
    Replace(std::make_unique<PrefsStore>(folder));
}

void PlayerPrefs::OpenInMemory() {
    std::lock_guard lock(gMutex);
    Replace(nullptr);
    Replace(std::make_unique<PrefsStore>());
}

void PlayerPrefs::Close() {
    std::lock_guard lock(gMutex);
    Replace(nullptr);
}

bool PlayerPrefs::isOpen() {
    std::lock_guard lock(gMutex);
    return gStore != nullptr;
}

bool PlayerPrefs::isPersistent() {
    std::lock_guard lock(gMutex);
    return gStore && gStore->persistent();
}

std::filesystem::path PlayerPrefs::filePath() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->file() : std::filesystem::path();
}

std::optional<PrefsNotice> PlayerPrefs::TakeOpenNotice() {
    std::lock_guard lock(gMutex);
    if (!gStore || gNoticeTaken) return std::nullopt;
    gNoticeTaken = true;
    return gStore->notice();
}

std::string PlayerPrefs::openNotice() {
    std::lock_guard lock(gMutex);
    return gStore && gStore->notice() ? gStore->notice()->message : std::string();
}

std::filesystem::path PlayerPrefs::damagedFile() {
    std::lock_guard lock(gMutex);
    return gStore && gStore->notice() ? gStore->notice()->damagedFile : std::filesystem::path();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(gMutex);
    return Store().Set(key, value);
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(gMutex);
    return Store().Set(key, value);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(gMutex);
    // Text over the store's size limit throws PrefsError rather than returning false, as does an
    // overlong key in any setter.
    return Store().Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(gMutex);
    // Looks at the key alone: it can be true where GetInt gives the default because the value has
    // another type.
    return Store().Find(key) != nullptr;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(gMutex);
    return Store().Delete(key);
}

bool PlayerPrefs::DeleteAll() {
    std::lock_guard lock(gMutex);
    return Store().DeleteAll();
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(gMutex);
    return !gStore || gStore->Sync();  // no store yet: nothing to save
}

std::size_t PlayerPrefs::unsavedCount() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->unsavedCount() : 0;
}

std::string PlayerPrefs::lastError() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->lastError() : std::string();
}

}  // namespace engine
