#pragma once
// The named messages: every text a screen shows, by its fixed id in the language table. Each
// accessor reads the loaded table, so texts follow a language change.
//
// Messages with placeholders are filled with Format (game/util/Format.h):
//   Format(Msg::GAIN_COIN_X(), PUtil::ToMoney(coins))

#include <span>
#include <string>
#include <string_view>

namespace loglark {

class Msg {
public:
    // One message: its id, its accessor's name and the arguments ({0} ... {n-1}) every
    // language's text must use, one letter each: 'n' a whole number (a count, hours), which a
    // text may format ("{1:00}"); 't' a text (a name, or an amount already grouped by ToMoney),
    // which takes no number format.
    struct Info {
        int id;
        const char* name;
        const char* args;

        int placeholders() const { return static_cast<int>(std::string_view(args).size()); }
    };
    // Every message, in id order.
    static std::span<const Info> All();

    static constexpr int MAP_TITLE_First = 100;       // map concept n: MAP_TITLE_First - 1 + n
    static constexpr int LocalPush_Desc_First = 201;  // LocalPush_Desc_n: LocalPush_Desc_First + n

    static std::string UnknownCode();       // 4: start of an ad failure text; the network's result name follows it
    static std::string ADS_SKIPPED();       // 7: a rewarded ad closed before its reward
    static std::string ADS_NOT_READY();     // 8: no rewarded ad is loaded
    static std::string COIN_LACK();         // 9
    static std::string GAIN_COIN_X();       // 10: {0} coins granted
    static std::string ThereAreXRewards();  // 11: {0} rewards still to open
    static std::string APP_ZEMBRA();        // 12: name of the second other app
    static std::string APP_PIPPLO();        // 13: name of the first other app
    static std::string REWARD_FROM_FREE_PRESENT();  // 14
    static std::string ASK_EXIT_APP();              // 15
    static std::string ContinueDesc();              // 16: {0} continue cost
    static std::string Continue_Advice();           // 17
    static std::string Continue_Ads();              // 18
    static std::string YES2();                      // 19
    static std::string GO_SHOP();                   // 20
    static std::string NoThanks();                  // 21
    static std::string CoinLack_Desc();             // 22
    static std::string GameSettings();              // 23
    static std::string Shop_NeedCoin();             // 24
    static std::string Shop_DescBonusChar();        // 25: {0} bonus character's name
    static std::string RewardAfterInstall();        // 26
    static std::string OpenAfterInstall();          // 27
    static std::string Puase_Continue();            // 28
    static std::string Pause_ToMain();              // 29
    static std::string Result_GainFreeCoin();       // 30
    static std::string Result_GainFreePresent();    // 31
    static std::string Result_NextFreeCoin();       // 32: {0} hours, {1} minutes, {2} seconds
    static std::string MapSkip_Desc01();            // 33
    static std::string MapSkip_Desc02();            // 34
    static std::string MapSkip_Desc_Ads();          // 35
    static std::string MapSkip_Desc_Coin();         // 36
    static std::string MapSkip_BtnCancel();         // 37
    static std::string Bgm_Guide_1();               // 38
    // 39: the saved progress could not be read and the game starts afresh; {0} the name the
    // damaged file was kept under. (Ids below 100 are the system texts; 39 was the first free.)
    static std::string SaveData_Unreadable();
    // 40: the store takes no writes now; the game keeps the progress and tries again.
    static std::string SaveData_NotSaved();
    // 41: a purchase or an ad refused because it could not be saved; nothing was spent.
    static std::string SaveData_NothingSpent();
    // 42: the store was damaged and what still read well was kept; {0} the damaged file's name.
    static std::string SaveData_Recovered();
    // 43: the store was lost and the last good copy took its place.
    static std::string SaveData_Restored();
    // 44: one stored value could not be read and starts from its default; {0} where it was kept.
    static std::string SaveData_ValueSetAside();
    // 45: a new version of the game is ready to start (OK starts it; the progress stays).
    static std::string Update_Ready();
    // 46: the options window's anti-aliasing setting; {0} its level ("2×", or 47 when off).
    static std::string AntiAliasing_X();
    static std::string AntiAliasing_Off();  // 47
    static std::string MAP_TITLE_01();      // 100
    static std::string MAP_TITLE_02();      // 101
    static std::string MAP_TITLE_03();      // 102
    static std::string MAP_TITLE_04();      // 103
    static std::string MAP_TITLE_05();      // 104
    static std::string MAP_TITLE_06();      // 105
    static std::string MAP_TITLE_07();      // 106
    static std::string MAP_TITLE_08();      // 107
    static std::string MAP_TITLE_09();      // 108
    static std::string MAP_TITLE_10();      // 109
    static std::string LocalPush_Title();   // 200
    static std::string LocalPush_Desc_0();  // 201
    static std::string LocalPush_Desc_1();  // 202
    static std::string LocalPush_Desc_2();  // 203
    static std::string LocalPush_Desc_3();  // 204
    static std::string LocalPush_Desc_4();  // 205
    static std::string LocalPush_Desc_5();  // 206
};

}  // namespace loglark
