#pragma once
// Flags, ids, codes and preference keys. The key strings are what players' stored progress is
// found by: they never change.

#include <string>
#include <string_view>

namespace loglark {

struct Const {
    static constexpr int INT_FALSE = 0;
    static constexpr int INT_TRUE = 1;
    static constexpr int INT_HAS = 1;
    static constexpr int INT_HAS_NOT = 0;
    static constexpr int NULL_ID = 0;
    static constexpr int BadIndex = -1;
    static constexpr int CharIndex_Default = 1;
    static constexpr int LightItemIndex_Default = 1;
    // The bonus character offered in the shop.
    static constexpr int CharIndex_Inapp = 37;

    // Achievement kinds.
    static constexpr int AchievementCode_1_OverDist = 1;
    static constexpr int AchievementCode_2_MapClear = 2;
    static constexpr int AchievementCode_3_PurchaseChar = 3;
    static constexpr int AchievementCode_4_DownloadApp = 4;
    static constexpr int AchievementCode_5_GameContinue = 5;
    static constexpr int AchievementCode_6_AchievementComplete = 6;
    static constexpr int AchievementCode_7_Inapp = 7;
    static constexpr int AchievementCode_8_LightItemHas = 8;
    // Condition values of the install kind: which of the maker's games.
    static constexpr int AchievementCode_4_DownloadApp_Condition_Pipplo = 1;
    static constexpr int AchievementCode_4_DownloadApp_Condition_Zembra = 2;

    static constexpr std::string_view Pipplo_PackageName = "quorvel.games.pipplo";
    static constexpr std::string_view Zembra_PackageName = "quorvel.game.varnhold";

    static constexpr std::string_view KeyBase = "102";

    // Preference keys. Those marked "+ id" are completed by KeyWithId (or the helpers below).
    static constexpr std::string_view Key_PPK_COINS = "102HOB3EX_COINS";
    static constexpr std::string_view Key_CURRENT_CHARACTER_KEY = "102HOBEX_CURRENT_CHARACTER1";
    static constexpr std::string_view Key_Current_LightItem = "1024alri";
    static constexpr std::string_view Key_CharAdsOpen = "1022eid";        // + character id
    static constexpr std::string_view Key_CharHasKey = "1022chd";         // + character id
    static constexpr std::string_view Key_LightItem_HasKey = "10245sa";   // + item id
    static constexpr std::string_view Key_AchievementsValue = "1022dik";  // + achievement id
    static constexpr std::string_view Key_AchievementsGained = "1022d3e";
    static constexpr std::string_view Key_AchievementsComplete = "1023211";  // + achievement id
    static constexpr std::string_view Key_HighScore = "1022111a";
    static constexpr std::string_view Key_NextRewardTime = "102389fckw0";
    static constexpr std::string_view Key_BestMap = "102bestMap1";

    // `key` followed directly by `id` in plain decimal ("1022chd" and 5 give "1022chd5").
    // Ids are never negative: a negative one is std::invalid_argument.
    static std::string KeyWithId(std::string_view key, int id);
    static std::string CharAdsOpenKey(int charId) { return KeyWithId(Key_CharAdsOpen, charId); }
    static std::string CharHasKey(int charId) { return KeyWithId(Key_CharHasKey, charId); }
    static std::string LightItemHasKey(int itemId) { return KeyWithId(Key_LightItem_HasKey, itemId); }
    static std::string AchievementsValueKey(int achieveId) { return KeyWithId(Key_AchievementsValue, achieveId); }
    static std::string AchievementsCompleteKey(int achieveId) { return KeyWithId(Key_AchievementsComplete, achieveId); }

    // The game-service leaderboard that receives the best score. It is an account setting of
    // the service, so it is configured at start-up (SetLeaderBoard_BestScore) rather than built
    // in; until then it reads as kDefaultLeaderBoard_BestScore, the id the local service uses.
    static constexpr std::string_view kDefaultLeaderBoard_BestScore = "leaderboard_best_score";
    static const std::string& LeaderBoard_BestScore();
    // An id is 1 to 128 printable ASCII characters without blanks; anything else is
    // std::invalid_argument and the setting keeps its value.
    static void SetLeaderBoard_BestScore(std::string_view leaderboardId);

    // "market://details?id=" followed by the package identifier. The identifier must be a
    // package name (dot-separated segments of letters, digits and '_', each starting with a
    // letter): anything else could change what the address opens, so it is
    // std::invalid_argument.
    static std::string GetGoogleStoreUrl(std::string_view packageName);
    static bool IsPackageName(std::string_view packageName);
};

}  // namespace loglark
