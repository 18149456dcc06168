#include "engine/prefs/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

std::mutex gMutex;
std::unique_ptr<PrefsStore> gStore;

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

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    gStore.reset();  // releases the lock first, so reopening the same folder works
    gStore = std::make_unique<PrefsStore>(folder);
}

void PlayerPrefs::OpenInMemory() {
    std::lock_guard lock(gMutex);
    gStore.reset();
    gStore = std::make_unique<PrefsStore>();
}

void PlayerPrefs::Close() {
    std::lock_guard lock(gMutex);
    gStore.reset();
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

std::string PlayerPrefs::openNotice() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->openNotice() : std::string();
}

std::filesystem::path PlayerPrefs::damagedFile() {
    std::lock_guard lock(gMutex);
    return gStore ? gStore->damagedFile() : std::filesystem::path();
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
    return Store().Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(gMutex);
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
    return Store().Flush();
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
