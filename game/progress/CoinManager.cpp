/*
 * Holds the coins owned and the part of them still hidden, and shows the difference. An added or
 * paid amount goes to memory, then to the store, and is announced last, so listeners read settled
 * values. Flushing only uncovers hidden coins and leaves the owned sum as it is. The hidden part
 * lives in memory alone, so Reset shows everything the store holds.
 */
#include "game/progress/CoinManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "game/rules/Const.h"
#include "game/util/SavedTrace.h"
#include "game/util/SingleInstance.h"

namespace loglark {

namespace {
// Coins never wrap around: a sum beyond the int range stays at its end.
int Sum(int a, int b) {
    // Adding in 64 bits keeps the sum exact before it is clamped: 2147483647 + 5 stays 2147483647.
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void CoinManager::Awake() {
    if (!KeepFirstInstance(Instance, this, mDuplicate)) return;
    Reset();
}

void CoinManager::Start() {
    if (mDuplicate) return;
    // Made outside a scene build, Awake ran before initialCoins was set: read again.
    if (!mChanged) Reset();
}

void CoinManager::OnDestroy() {
    if (mDuplicate) return;
    ReleaseInstance(this, Instance);
}

void CoinManager::Reset() {
    _coins = PlayerPrefs::GetInt(Const::Key_PPK_COINS, initialCoins);
    _coinsHide = 0;
}

bool CoinManager::Store() { return PlayerPrefs::SetInt(Const::Key_PPK_COINS, _coins); }

void CoinManager::Announce(int shown) {
    SavedTrace::Report(Const::Key_PPK_COINS, _coins, "coins", {{"value", DisplayCoin()}, {"hidden", _coinsHide}});
    CoinsUpdated.Raise(shown);
}

void CoinManager::AddCoins(int amount) {
    mChanged = true;
    _coins = Sum(_coins, amount);
    Store();
    Announce(DisplayCoin());
}

void CoinManager::RemoveCoins(int amount) { AddCoins(-amount); }

void CoinManager::AddCoins_Hide(int _amount) {
    // Hidden grows before AddCoins announces, so the shown count does not jump: 100 owned plus 30
    // hidden gives 130 owned and still 100 shown.
    _coinsHide = Sum(_coinsHide, _amount);
    AddCoins(_amount);
}

void CoinManager::FlushCoins(int _coin) {
    mChanged = true;
    // Never more shown than owned.
    _coinsHide = std::max(0, Sum(_coinsHide, -_coin));
    Announce(DisplayCoin());
}

void CoinManager::FlushCoinsAll() {
    mChanged = true;
    _coinsHide = 0;
    Announce(_coins);
}

bool CoinManager::AddCoinsWith(int amount, int hidden, const std::function<void()>& together) {
    return Transact(amount, hidden, together, false);
}

bool CoinManager::PayWith(int price, const std::function<void()>& together) {
    return Transact(-price, 0, together, true);
}

// mustLand marks a payment: a commit that fails is rolled back and the wallet returns to its
// earlier sums, with nothing announced. Without it, a failed commit leaves the new sums standing
// in memory and announced, and only the answer is false.
bool CoinManager::Transact(int amount, int hidden, const std::function<void()>& together, bool mustLand) {
    const int coinsBefore = _coins;
    const int hideBefore = _coinsHide;
    bool written = false;
    try {
        PlayerPrefs::Transaction t;
        if (together) together();
        _coins = Sum(_coins, amount);
        _coinsHide = Sum(_coinsHide, hidden);
        Store();
        written = mustLand ? t.CommitOrRollback() : t.Commit();
    } catch (...) {
        // The transaction took the store back; the wallet follows.
        _coins = coinsBefore;
        _coinsHide = hideBefore;
        throw;
    }
    if (mustLand && !written) {
        _coins = coinsBefore;
        _coinsHide = hideBefore;
        return false;
    }
    mChanged = true;
    Announce(DisplayCoin());
    return written;
}

}  // namespace loglark
