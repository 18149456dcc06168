/*
 * Puts one process-wide PrefsStore behind static calls, guarded by a single non-recursive mutex.
 * Reads lock it and answer from the store; setters, deletes, Save, Close and the ends of
 * transactions build a Change, which holds the lock, compares the store's commit and failure
 * counters before and after, and tells the listener once the lock is free. Open transactions are
 * kept as ids in gOpen, in step with the store's own frames, so a Transaction whose store was
 * closed or replaced no longer finds its id there.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

std::mutex gMutex;
std::unique_ptr<PrefsStore> gStore;
std::size_t gNoticesTaken = 0;
// The transactions open in gStore, outermost first; a store closed under them takes them along.
std::vector<std::uint64_t> gOpen;
// Not reset when the store is replaced: an id is not reused, so a Transaction left over from an
// old store cannot match one opened in the new store.
std::uint64_t gLastTransaction = 0;
PlayerPrefs::Listener gListener;

// Every change of store goes through here, with the mutex held.
void Replace(std::unique_ptr<PrefsStore> store) {
    gStore.reset();  // releases the lock first, so reopening the same folder works
    gOpen.clear();
    gNoticesTaken = 0;
    gStore = std::move(store);
}

// The caller holds gMutex. The warning comes once per missing store, because the memory store made
// here then stays in gStore until Open, OpenInMemory or Close replaces it.
PrefsStore& Store() {
    if (!gStore) {
        Log::Warning("preferences used before the store was opened: they are kept in memory only");
        gStore = std::make_unique<PrefsStore>();
    }
    return *gStore;
}

// What one call did to the file, told to the listener once the mutex is released.
struct Outcome {
    std::uint64_t commits = 0, failures = 0;
    bool undone = false;
    bool joined = false;
    bool ended = false;  // an outermost transaction's commit, whether or not it wrote anything
    bool written = false;
    std::size_t depth = 0;
};

// Lives for one call. The return value is computed before the destructor runs, so the listener
// hears of the change before the caller gets its result.
class Change {
public:
    explicit Change(std::size_t depth = 0) : mLock(gMutex) {
        mOutcome.depth = depth;
        if (gStore) Start(*gStore);
    }
    ~Change() {
        if (gStore && mStarted) {
            mOutcome.commits = gStore->commitCount() - mCommits;
            mOutcome.failures = gStore->failureCount() - mFailures;
        }
        // Copied under the lock, since SetListener may replace gListener on another thread. The
        // call comes after unlock so that a listener may use PlayerPrefs without deadlock; it must
        // not throw, because this destructor is noexcept.
        PlayerPrefs::Listener listener = gListener;
        mLock.unlock();
        if (!listener) return;
        // The order matters: a failed CommitOrRollback also raises the failure count but must be
        // heard as Undone. An outermost commit with nothing to write leaves both counts at 0 and
        // is still reported through mOutcome.ended.
        if (mOutcome.undone)
            listener(PlayerPrefs::Event::Undone, mOutcome.depth);
        else if (mOutcome.joined)
            listener(PlayerPrefs::Event::Joined, mOutcome.depth);
        else if (mOutcome.ended)
            listener(mOutcome.written ? PlayerPrefs::Event::Committed : PlayerPrefs::Event::Failed, 1);
        else if (mOutcome.failures > 0)
            listener(PlayerPrefs::Event::Failed, mOutcome.depth);
        else if (mOutcome.commits > 0)
            listener(PlayerPrefs::Event::Committed, mOutcome.depth);
    }
    PrefsStore& store() {
        PrefsStore& s = Store();
        // With no store at construction there were no counters to read, so they are taken here,
        // before the caller changes anything.
        if (!mStarted) Start(s);
        return s;
    }
    void Undone() { mOutcome.undone = true; }
    void Joined() { mOutcome.joined = true; }
    void Ended(bool written) {
        mOutcome.ended = true;
        mOutcome.written = written;
    }
    void SetDepth(std::size_t depth) { mOutcome.depth = depth; }

private:
    void Start(PrefsStore& s) {
        mStarted = true;
        mCommits = s.commitCount();
        mFailures = s.failureCount();
    }
    std::unique_lock<std::mutex> mLock;
    Outcome mOutcome;
    bool mStarted = false;
    std::uint64_t mCommits = 0, mFailures = 0;
};

template <class T>
T Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(gMutex);
    const PrefValue* v = Store().Find(key);
    // A missing key and a value of another type both give the default. The value is copied out
    // while the lock is held, as the pointer leads into the store's cache.
    if (const T* typed = v ? std::get_if<T>(v) : nullptr) return *typed;
    return defaultValue;
}

// Position counted from the outermost, so the depth is this plus one; -1 once the transaction is
// over.
std::ptrdiff_t OpenIndex(std::uint64_t id) {
    const auto it = std::find(gOpen.begin(), gOpen.end(), id);
    return it == gOpen.end() ? -1 : it - gOpen.begin();
}

}  // namespace

PlayerPrefs::Transaction::Transaction() {
    std::lock_guard lock(gMutex);
    Store().Begin();
    mId = ++gLastTransaction;
    gOpen.push_back(mId);
}

// With gOpen holding 4, 5, 6, destroying 5 finds position 1, rolls back 6 and then 5, leaves 4
// open and reports depth 2. After a commit the id is gone and nothing is undone or reported.
PlayerPrefs::Transaction::~Transaction() {
    Change change;
    const std::ptrdiff_t at = OpenIndex(mId);
    if (!gStore || at < 0) return;
    // This one and whatever is still open inside it.
    while (static_cast<std::ptrdiff_t>(gOpen.size()) > at) {
        gStore->Rollback();
        gOpen.pop_back();
    }
    change.SetDepth(static_cast<std::size_t>(at) + 1);
    change.Undone();
}

bool PlayerPrefs::Transaction::Commit() {
    Change change;
    const std::ptrdiff_t at = OpenIndex(mId);
    if (!gStore || at < 0)
        throw PrefsError(gStore ? gStore->file() : std::filesystem::path(),
                         "this preference transaction is over (committed already, or its store was closed)");
    // Only the innermost may commit: at position 0 with two open, 0 + 1 differs from 2 and this
    // throws, leaving both open.
    if (static_cast<std::size_t>(at) + 1 != gOpen.size())
        throw PrefsError(gStore->file(), "a preference transaction opened inside this one is still open");
    change.SetDepth(gOpen.size());
    const bool outermost = gOpen.size() == 1;
    if (!outermost) change.Joined();
    // Popped whatever the write's result, because the store drops its frame even when the write
    // fails. The destructor then finds no id and leaves the unsaved changes in memory.
    gOpen.pop_back();
    const bool written = change.store().Commit();
    if (outermost) change.Ended(written);
    return written;
}

bool PlayerPrefs::Transaction::CommitOrRollback() {
    Change change;
    const std::ptrdiff_t at = OpenIndex(mId);
    if (!gStore || at < 0)
        throw PrefsError(gStore ? gStore->file() : std::filesystem::path(),
                         "this preference transaction is over (committed already, or its store was closed)");
    if (static_cast<std::size_t>(at) + 1 != gOpen.size())
        throw PrefsError(gStore->file(), "a preference transaction opened inside this one is still open");
    change.SetDepth(gOpen.size());
    const bool outermost = gOpen.size() == 1;
    if (!outermost) change.Joined();
    gOpen.pop_back();
    const bool written = change.store().CommitOrRollback();
    // Happens only for the outermost, as an inner commit just hands its changes over and returns
    // true. The store has already restored the old values by now.
    if (!written)
        change.Undone();
    else if (outermost)
        change.Ended(true);
    return written;
}

bool PlayerPrefs::Transaction::isOpen() const {
    std::lock_guard lock(gMutex);
    return gStore && OpenIndex(mId) >= 0;
}

void PlayerPrefs::SetListener(Listener listener) {
    std::lock_guard lock(gMutex);
    gListener = std::move(listener);
}

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    // The old store must go before the new one is constructed: its folder lock would make
    // reopening the same folder fail. If the constructor throws, no store is left open.
    Replace(nullptr);
    Replace(std::make_unique<PrefsStore>(folder));
}

void PlayerPrefs::OpenInMemory() {
    std::lock_guard lock(gMutex);
    Replace(nullptr);
    Replace(std::make_unique<PrefsStore>());
}

bool PlayerPrefs::Close(std::string* error) {
    bool saved = true;
    {
        // The inner scope ends the Change while the store still exists, so its counters can be
        // compared, and frees the mutex, which the lock below would otherwise wait for forever.
        Change change;
        if (gStore) saved = gStore->Finish();
        if (!saved && error) *error = gStore->lastError();
    }
    std::lock_guard lock(gMutex);
    Replace(nullptr);
    return saved;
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

std::vector<PrefsNotice> PlayerPrefs::TakeNotices() {
    std::lock_guard lock(gMutex);
    if (!gStore) return {};
    const auto& all = gStore->notices();
    // Notices are appended, so a count marks what was given out: with 3 in the list and 2 taken,
    // only the third is returned and the mark moves to 3.
    std::vector<PrefsNotice> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(gNoticesTaken, all.size())),
                                   all.end());
    gNoticesTaken = all.size();
    return fresh;
}

std::vector<PrefsNotice> PlayerPrefs::notices() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->notices() : std::vector<PrefsNotice>{};
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(gMutex);
    // FindInt may add a notice, so this read can change the store. A stored 3.0 gives 3 and the
    // text " +7 " gives 7, while 3.5 gives the default.
    return Store().FindInt(key).value_or(defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    // If Set throws, as for an oversized key, unwinding destroys the Change and so releases the
    // mutex.
    Change change;
    return change.store().Set(key, value);
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    Change change;
    return change.store().Set(key, value);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Change change;
    return change.store().Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(gMutex);
    return Store().Find(key) != nullptr;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    Change change;
    return change.store().Delete(key);
}

bool PlayerPrefs::DeleteAll() {
    Change change;
    return change.store().DeleteAll();
}

bool PlayerPrefs::Save() {
    Change change;
    return !gStore || gStore->Sync();  // no store yet: nothing to save
}

std::size_t PlayerPrefs::unsavedCount() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->unsavedCount() : 0;
}

bool PlayerPrefs::IsSaved(std::string_view key) {
    std::lock_guard lock(gMutex);
    // Also true for a store in memory only, where no write is waiting; isPersistent() tells the
    // two apart.
    return !gStore || gStore->IsSaved(key);
}

bool PlayerPrefs::writesFailing() {
    std::lock_guard lock(gMutex);
    return gStore && gStore->writesFailing();
}

std::string PlayerPrefs::lastError() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->lastError() : std::string();
}

std::size_t PlayerPrefs::transactionDepth() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->transactionDepth() : 0;
}

}  // namespace engine
