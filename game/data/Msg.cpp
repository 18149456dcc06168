/*
 * Ties the named messages to their ids in the language table, in two forms: a constant list that
 * describes each message, and one accessor per message that asks Chart_Lng for the text at the
 * moment of the call. The two forms meet only in the ids and names, which are written out in both,
 * so a message added, renumbered or removed has to change in the list, in its accessor and in the
 * header together. Accessors return the text as the table has it, with placeholders such as {0}
 * still unfilled.
 */
#include "game/data/Msg.h"

#include "game/data/Chart_Lng.h"

namespace loglark {

namespace {
// One row per accessor below, in ascending id order. The length of the third field is the number
// of placeholders: "" means none, "t" means {0}, and "nnn" for id 32 means {0}, {1} and {2}. A
// message whose argument changes kind needs its letter changed too: GAIN_COIN_X is "t" although it
// shows an amount, because its caller passes the text made by PUtil::ToMoney, not a number. The
// ids have gaps (5, 6, 48 to 99, 110 to 199), so an id is not an index into this array.
constexpr Msg::Info kAll[] = {
    {4, "UnknownCode", ""},
    {7, "ADS_SKIPPED", ""},
    {8, "ADS_NOT_READY", ""},
    {9, "COIN_LACK", ""},
    {10, "GAIN_COIN_X", "t"},
    {11, "ThereAreXRewards", "n"},
    {12, "APP_ZEMBRA", ""},
    {13, "APP_PIPPLO", ""},
    {14, "REWARD_FROM_FREE_PRESENT", ""},
    {15, "ASK_EXIT_APP", ""},
    {16, "ContinueDesc", "t"},
    {17, "Continue_Advice", ""},
    {18, "Continue_Ads", ""},
    {19, "YES2", ""},
    {20, "GO_SHOP", ""},
    {21, "NoThanks", ""},
    {22, "CoinLack_Desc", ""},
    {23, "GameSettings", ""},
    {24, "Shop_NeedCoin", ""},
    {25, "Shop_DescBonusChar", "t"},
    {26, "RewardAfterInstall", ""},
    {27, "OpenAfterInstall", ""},
    {28, "Puase_Continue", ""},
    {29, "Pause_ToMain", ""},
    {30, "Result_GainFreeCoin", ""},
    {31, "Result_GainFreePresent", ""},
    {32, "Result_NextFreeCoin", "nnn"},
    {33, "MapSkip_Desc01", ""},
    {34, "MapSkip_Desc02", ""},
    {35, "MapSkip_Desc_Ads", ""},
    {36, "MapSkip_Desc_Coin", ""},
    {37, "MapSkip_BtnCancel", ""},
    {38, "Bgm_Guide_1", ""},
    {39, "SaveData_Unreadable", "t"},
    {40, "SaveData_NotSaved", ""},
    {41, "SaveData_NothingSpent", ""},
    {42, "SaveData_Recovered", "t"},
    {43, "SaveData_Restored", ""},
    {44, "SaveData_ValueSetAside", "t"},
    {45, "Update_Ready", ""},
    {46, "AntiAliasing_X", "t"},
    {47, "AntiAliasing_Off", ""},
    {100, "MAP_TITLE_01", ""},
    {101, "MAP_TITLE_02", ""},
    {102, "MAP_TITLE_03", ""},
    {103, "MAP_TITLE_04", ""},
    {104, "MAP_TITLE_05", ""},
    {105, "MAP_TITLE_06", ""},
    {106, "MAP_TITLE_07", ""},
    {107, "MAP_TITLE_08", ""},
    {108, "MAP_TITLE_09", ""},
    {109, "MAP_TITLE_10", ""},
    {200, "LocalPush_Title", ""},
    {201, "LocalPush_Desc_0", ""},
    {202, "LocalPush_Desc_1", ""},
    {203, "LocalPush_Desc_2", ""},
    {204, "LocalPush_Desc_3", ""},
    {205, "LocalPush_Desc_4", ""},
    {206, "LocalPush_Desc_5", ""},
};
}  // namespace

// The span looks straight into the constant array, which lives as long as the program, so callers
// may keep it and nothing is copied.
std::span<const Msg::Info> Msg::All() { return kAll; }

std::string Msg::UnknownCode() { return Chart_Lng::GetText(4); }
std::string Msg::ADS_SKIPPED() { return Chart_Lng::GetText(7); }
std::string Msg::ADS_NOT_READY() { return Chart_Lng::GetText(8); }
std::string Msg::COIN_LACK() { return Chart_Lng::GetText(9); }
// The caller has to fill {0}, as GameOver_Reward_AdsGain_Result does with Format; shown directly,
// the text would still contain the braces.
std::string Msg::GAIN_COIN_X() { return Chart_Lng::GetText(10); }
std::string Msg::ThereAreXRewards() { return Chart_Lng::GetText(11); }
std::string Msg::APP_ZEMBRA() { return Chart_Lng::GetText(12); }
std::string Msg::APP_PIPPLO() { return Chart_Lng::GetText(13); }
std::string Msg::REWARD_FROM_FREE_PRESENT() { return Chart_Lng::GetText(14); }
std::string Msg::ASK_EXIT_APP() { return Chart_Lng::GetText(15); }
std::string Msg::ContinueDesc() { return Chart_Lng::GetText(16); }
std::string Msg::Continue_Advice() { return Chart_Lng::GetText(17); }
std::string Msg::Continue_Ads() { return Chart_Lng::GetText(18); }
std::string Msg::YES2() { return Chart_Lng::GetText(19); }
std::string Msg::GO_SHOP() { return Chart_Lng::GetText(20); }
std::string Msg::NoThanks() { return Chart_Lng::GetText(21); }
std::string Msg::CoinLack_Desc() { return Chart_Lng::GetText(22); }
std::string Msg::GameSettings() { return Chart_Lng::GetText(23); }
std::string Msg::Shop_NeedCoin() { return Chart_Lng::GetText(24); }
std::string Msg::Shop_DescBonusChar() { return Chart_Lng::GetText(25); }
std::string Msg::RewardAfterInstall() { return Chart_Lng::GetText(26); }
std::string Msg::OpenAfterInstall() { return Chart_Lng::GetText(27); }
std::string Msg::Puase_Continue() { return Chart_Lng::GetText(28); }
std::string Msg::Pause_ToMain() { return Chart_Lng::GetText(29); }
std::string Msg::Result_GainFreeCoin() { return Chart_Lng::GetText(30); }
std::string Msg::Result_GainFreePresent() { return Chart_Lng::GetText(31); }
// The only message with three arguments. They are whole numbers, so a language may pad them: with
// 5 minutes, "{1:00}" gives 05.
std::string Msg::Result_NextFreeCoin() { return Chart_Lng::GetText(32); }
std::string Msg::MapSkip_Desc01() { return Chart_Lng::GetText(33); }
std::string Msg::MapSkip_Desc02() { return Chart_Lng::GetText(34); }
std::string Msg::MapSkip_Desc_Ads() { return Chart_Lng::GetText(35); }
std::string Msg::MapSkip_Desc_Coin() { return Chart_Lng::GetText(36); }
std::string Msg::MapSkip_BtnCancel() { return Chart_Lng::GetText(37); }
std::string Msg::Bgm_Guide_1() { return Chart_Lng::GetText(38); }
std::string Msg::SaveData_Unreadable() { return Chart_Lng::GetText(39); }
std::string Msg::SaveData_NotSaved() { return Chart_Lng::GetText(40); }
std::string Msg::SaveData_NothingSpent() { return Chart_Lng::GetText(41); }
std::string Msg::SaveData_Recovered() { return Chart_Lng::GetText(42); }
std::string Msg::SaveData_Restored() { return Chart_Lng::GetText(43); }
std::string Msg::SaveData_ValueSetAside() { return Chart_Lng::GetText(44); }
std::string Msg::Update_Ready() { return Chart_Lng::GetText(45); }
// When the setting is off, {0} is itself a message, AntiAliasing_Off, so one line on screen is
// built from two table texts.
std::string Msg::AntiAliasing_X() { return Chart_Lng::GetText(46); }
std::string Msg::AntiAliasing_Off() { return Chart_Lng::GetText(47); }
// The ten map titles must keep consecutive ids, because MAP_TITLE_First turns a concept number
// into an id: concept 1 gives 100 - 1 + 1 = 100, and concept 10 gives 109.
std::string Msg::MAP_TITLE_01() { return Chart_Lng::GetText(100); }
std::string Msg::MAP_TITLE_02() { return Chart_Lng::GetText(101); }
std::string Msg::MAP_TITLE_03() { return Chart_Lng::GetText(102); }
std::string Msg::MAP_TITLE_04() { return Chart_Lng::GetText(103); }
std::string Msg::MAP_TITLE_05() { return Chart_Lng::GetText(104); }
std::string Msg::MAP_TITLE_06() { return Chart_Lng::GetText(105); }
std::string Msg::MAP_TITLE_07() { return Chart_Lng::GetText(106); }
std::string Msg::MAP_TITLE_08() { return Chart_Lng::GetText(107); }
std::string Msg::MAP_TITLE_09() { return Chart_Lng::GetText(108); }
std::string Msg::MAP_TITLE_10() { return Chart_Lng::GetText(109); }
std::string Msg::LocalPush_Title() { return Chart_Lng::GetText(200); }
// These six also need consecutive ids, but count from 0: LocalPush_Desc_First + 0 = 201 and + 5 =
// 206. The title at 200 lies outside that range.
std::string Msg::LocalPush_Desc_0() { return Chart_Lng::GetText(201); }
std::string Msg::LocalPush_Desc_1() { return Chart_Lng::GetText(202); }
std::string Msg::LocalPush_Desc_2() { return Chart_Lng::GetText(203); }
std::string Msg::LocalPush_Desc_3() { return Chart_Lng::GetText(204); }
std::string Msg::LocalPush_Desc_4() { return Chart_Lng::GetText(205); }
std::string Msg::LocalPush_Desc_5() { return Chart_Lng::GetText(206); }

}  // namespace loglark
