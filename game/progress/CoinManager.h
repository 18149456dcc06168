#pragma once
// CoinManager: the coin wallet, on the preference store, with a hidden part for coins already
// owned but not yet shown (achievement rewards, the free present) until the reward box
// reveals them. The first instance lives for the whole process; a copy placed in a reloaded
// scene destroys itself.

#include <functional>

#include "game/Common.h"
#include "game/rules/Multicast.h"

namespace loglark {

class CoinManager : public Component {
public:
    static inline Ref<CoinManager> Instance;
    // The displayed coin count after every change.
    static inline Multicast<int> CoinsUpdated;

    int initialCoins = 0;  // coins of a new player (a scene setting)

    int DisplayCoin() const { return _coins - _coinsHide; }
    bool HasCoin(int _n) const { return DisplayCoin() >= _n; }
    void AddCoins(int amount);
    void RemoveCoins(int amount);
    void MinusCoins(int _v) { RemoveCoins(_v); }
    void AddCoins_Hide(int _amount);
    void FlushCoins(int _coin);
    void FlushCoinsAll();
    void Reset();

    int coins() const { return _coins; }
    int coinsHide() const { return _coinsHide; }

    // Adds `amount` (negative pays), `hidden` of it hidden, in one store transaction with the
    // writes `together` makes (the next present's time): after a kill either all of them are
    // on disk or none. Announced like AddCoins. An exception from `together` undoes
    // everything, in memory too, and goes on to the caller. False when the store could not
    // write them now (they stay in memory and are retried).
    bool AddCoinsWith(int amount, int hidden, const std::function<void()>& together);
    // A payment of `price` coins with what it buys (`together`: the character owned), counted
    // only once it is on disk: false when the store could not take it, and then nothing
    // happened, in the wallet or the store. Inside a store transaction it joins it, and the
    // transaction's commit decides.
    bool PayWith(int price, const std::function<void()>& together);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Store();
    bool Transact(int amount, int hidden, const std::function<void()>& together, bool mustLand);
    // The trace (once the store holds the value) and CoinsUpdated.
    void Announce(int shown);
    bool mDuplicate = false;
    // A change came before Start: Start must not reload over it.
    bool mChanged = false;
    int _coins = 0;
    int _coinsHide = 0;
};

}  // namespace loglark
