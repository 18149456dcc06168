#pragma once
// Display formats that are the same in every language. The size tags are rich-text markup of
// the UI text: the "C" coin sign is drawn at that size.

namespace loglark {

struct MsgFixed {
    static constexpr const char* Plus_X = "+ {0}";                         // shop row amount
    static constexpr const char* X_Per_X = "{0}/{1}";                      // ads watched of needed
    static constexpr const char* FREE_COIN = "FREE COIN";                  // free present ready
    static constexpr const char* Version = "Ver {0}";                      // options window
    static constexpr const char* Samples_X = "{0}×";                       // anti-aliasing level
    static constexpr const char* X_Coin_Btn = "{0}<size=40>C</size>";      // carousel price
    static constexpr const char* X_Coin_Reward = "{0}<size=117>C</size>";  // reward box amount
};

}  // namespace loglark
