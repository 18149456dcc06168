#include "game/data/DataCheck.h"

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "game/core/Const.h"
#include "game/core/GameSetting.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Reader.h"
#include "game/data/Msg.h"
#include "game/util/Format.h"

namespace loglark {

namespace {

using Problems = std::vector<DataError>;

template <class Table>
void CheckIdsWithoutGaps(const Table& table, const char* what, Problems& out) {
    // The carousels put the record with id i + 1 at position i, and resources are named by id.
    for (int id = 1; id <= static_cast<int>(table.size()); ++id) {
        if (!table.Contains(id)) {
            int largest = 0;
            for (const auto& r : table) largest = std::max(largest, r.id);
            out.emplace_back(table.resource(), 0, "id", std::to_string(id),
                             std::string(what) + " ids must run from 1 to " + std::to_string(table.size()) +
                                 " without gaps; this id is missing (largest id " + std::to_string(largest) + ")");
            return;
        }
    }
}

template <class Table>
void CheckFreeDefault(const Table& table, int id, const char* what, Problems& out) {
    const auto* r = table.Find(id);
    if (!r) {
        out.emplace_back(table.resource(), 0, "id", std::to_string(id),
                         std::string("the default ") + what + " is missing");
    } else if (!r->isFree) {
        out.emplace_back(table.resource(), table.LineOf(id), "is_free", "",
                         std::string("the default ") + what + " " + std::to_string(id) +
                             " must be free: a new player owns and selects it");
    }
}

// The invariants the rest of the game relies on (checked at every start-up).
void FindInvariantProblems(Problems& out) {
    const auto& chars = Chart_Character::dic();
    const auto& items = Chart_Item::dic();
    if (chars.empty()) out.emplace_back(Chart_Character::Path, 0, "", "", "the table has no rows");
    if (items.empty()) out.emplace_back(Chart_Item::Path, 0, "", "", "the table has no rows");
    if (Chart_Achievements::dic().empty())
        out.emplace_back(Chart_Achievements::Path, 0, "", "", "the table has no rows");
    if (Chart_Inapp::dic().empty()) out.emplace_back(Chart_Inapp::Path, 0, "", "", "the table has no rows");
    CheckIdsWithoutGaps(chars, "character", out);
    CheckIdsWithoutGaps(items, "lantern-item", out);
    if (!chars.empty()) CheckFreeDefault(chars, Const::CharIndex_Default, "character", out);
    if (!items.empty()) CheckFreeDefault(items, Const::LightItemIndex_Default, "lantern item", out);
    if (!chars.empty() && !chars.Contains(Const::CharIndex_Inapp))
        out.emplace_back(Chart_Character::Path, 0, "id", std::to_string(Const::CharIndex_Inapp),
                         "the shop's bonus character is missing");
}

template <class Record>
const char* OpenTypeName(const Record& r) {
    switch (r.openType) {
        case CharOpenType::Gold:
            return "Gold";
        case CharOpenType::Inapp:
            return "Inapp";
        case CharOpenType::Ads:
            return "Ads";
        case CharOpenType::Achievement:
            return "Achievement";
        default:
            return "Null";
    }
}

void CheckCharacters(Problems& out) {
    const auto& chars = Chart_Character::dic();
    std::map<int, int> nameIds;
    for (const auto& c : chars) {
        int line = chars.LineOf(c.id);
        if (auto [it, fresh] = nameIds.emplace(c.name_id, c.id); !fresh)
            out.emplace_back(chars.resource(), line, "name_id", std::to_string(c.name_id),
                             "character " + std::to_string(c.id) + " shares its name with character " +
                                 std::to_string(it->second));
        if (c.isFree) continue;
        switch (c.openType) {
            case CharOpenType::Gold:
                if (c.gold <= 0)
                    out.emplace_back(chars.resource(), line, "gold", std::to_string(c.gold),
                                     "a character bought with coins needs a price above 0");
                break;
            case CharOpenType::Ads:
                if (c.ads_count <= 0)
                    out.emplace_back(chars.resource(), line, "ads_count", std::to_string(c.ads_count),
                                     "a character opened by ads needs at least one ad");
                break;
            case CharOpenType::Achievement:
                if (c.achievement_id == 0)
                    out.emplace_back(chars.resource(), line, "cost_type", "4",
                                     "character " + std::to_string(c.id) +
                                         " is opened by an achievement, but no achievement rewards it");
                break;
            default:
                out.emplace_back(chars.resource(), line, "cost_type", OpenTypeName(c),
                                 "character " + std::to_string(c.id) +
                                     " is not free and no unlocking rule opens this open type");
        }
    }
}

void CheckItems(Problems& out) {
    const auto& items = Chart_Item::dic();
    if (Chart_Item::Count() != static_cast<int>(items.size()))
        out.emplace_back(items.resource(), 0, "", std::to_string(Chart_Item::Count()),
                         "Count does not match the number of rows");
    std::map<int, int> nameIds;
    for (const auto& it : items) {
        int line = items.LineOf(it.id);
        if (auto [at, fresh] = nameIds.emplace(it.name_id, it.id); !fresh)
            out.emplace_back(items.resource(), line, "name_id", std::to_string(it.name_id),
                             "lantern item " + std::to_string(it.id) + " shares its name with lantern item " +
                                 std::to_string(at->second));
        if (it.light_range <= 0)
            out.emplace_back(items.resource(), line, "light_range", std::to_string(it.light_range),
                             "a lantern needs a light range above 0");
        if (it.isFree) continue;
        if (it.openType == CharOpenType::Gold) {
            if (it.gold <= 0)
                out.emplace_back(items.resource(), line, "gold", std::to_string(it.gold),
                                 "a lantern item bought with coins needs a price above 0");
        } else if (it.openType == CharOpenType::Achievement) {
            if (it.achievement_id == 0)
                out.emplace_back(items.resource(), line, "cost_type", "4",
                                 "lantern item " + std::to_string(it.id) +
                                     " is opened by an achievement, but no achievement rewards it");
        } else {
            out.emplace_back(items.resource(), line, "cost_type", OpenTypeName(it),
                             "lantern item " + std::to_string(it.id) +
                                 " is not free and only coins or an achievement can open a lantern item");
        }
    }
}

void CheckAchievements(Problems& out) {
    const auto& achievements = Chart_Achievements::dic();
    const auto& chars = Chart_Character::dic();
    const auto& items = Chart_Item::dic();
    int goldCharacters = 0;
    for (const auto& c : chars) goldCharacters += (!c.isFree && c.openType == CharOpenType::Gold) ? 1 : 0;

    std::map<std::string, int> serviceIds;
    bool shopRewardsBonus = false;
    for (const auto& a : achievements) {
        int line = achievements.LineOf(a.id);
        auto fail = [&](const char* column, const std::string& text, const std::string& problem) {
            out.emplace_back(achievements.resource(), line, column, text,
                             "achievement " + std::to_string(a.id) + ": " + problem);
        };
        const std::string cond = std::to_string(a.condition);
        switch (a.code) {
            case Const::AchievementCode_1_OverDist:
            case Const::AchievementCode_5_GameContinue:
            case Const::AchievementCode_7_Inapp:
                if (a.condition <= 0) fail("condition", cond, "the target must be above 0");
                break;
            case Const::AchievementCode_2_MapClear:
                if (a.condition <= 1 || a.condition > GameSetting::ConceptMax)
                    fail("condition", cond,
                         "a map to reach must be 2 to " + std::to_string(GameSetting::ConceptMax));
                break;
            case Const::AchievementCode_3_PurchaseChar:
                if (a.condition <= 0 || a.condition > goldCharacters)
                    fail("condition", cond,
                         "players can buy only " + std::to_string(goldCharacters) + " characters with coins");
                break;
            case Const::AchievementCode_4_DownloadApp:
                if (Chart_Achievements::GetPackageName(a.condition).empty())
                    fail("condition", cond, "an install achievement names app 1 (Pipplo) or 2 (Zembra)");
                break;
            case Const::AchievementCode_6_AchievementComplete:
                // It completes when achievements 1 to 17 are all complete.
                if (a.id >= 1 && a.id <= 17) fail("id", std::to_string(a.id), "it would wait for itself");
                for (int id = 1; id <= 17; ++id)
                    if (!achievements.Contains(id)) {
                        fail("code", "6", "it waits for achievements 1 to 17, and " + std::to_string(id) + " is missing");
                        break;
                    }
                break;
            case Const::AchievementCode_8_LightItemHas:
                if (a.condition <= 0 || a.condition > static_cast<int>(items.size()))
                    fail("condition", cond, "there are only " + std::to_string(items.size()) + " lantern items");
                break;
            default:
                fail("code", std::to_string(a.code), "the code must be 1 to 8");
        }
        switch (a.rewardType) {
            case ItemType::Character:
                if (const auto* c = chars.Find(a.rewardValue); c && !c->IsAchievementOpen() && !c->isFree)
                    fail("reward_value", std::to_string(a.rewardValue),
                         "the rewarded character must have open type Achievement, or the reward does not open it");
                if (a.code == Const::AchievementCode_7_Inapp && a.rewardValue == Const::CharIndex_Inapp)
                    shopRewardsBonus = true;
                break;
            case ItemType::Item:
                if (const auto* it = items.Find(a.rewardValue);
                    it && it->openType != CharOpenType::Achievement && !it->isFree)
                    fail("reward_value", std::to_string(a.rewardValue),
                         "the rewarded lantern item must have open type Achievement, or the reward charges its price");
                break;
            case ItemType::Gold:
                if (a.rewardValue <= 0) fail("reward_value", std::to_string(a.rewardValue), "a coin reward must be above 0");
                break;
            default:
                fail("reward_type", "", "the achievement gives no reward (reward_type is not 1, 2 or 3)");
        }
        if (!a.google_achieve_id.empty()) {
            if (auto [it, fresh] = serviceIds.emplace(a.google_achieve_id, a.id); !fresh)
                fail("google_achieve_id", a.google_achieve_id,
                     "achievement " + std::to_string(it->second) + " reports the same game-service id");
        }
    }
    if (const auto* bonus = chars.Find(Const::CharIndex_Inapp)) {
        if (!bonus->IsAchievementOpen())
            out.emplace_back(chars.resource(), chars.LineOf(bonus->id), "cost_type", OpenTypeName(*bonus),
                             "the shop's bonus character must have open type Achievement, so the shop "
                             "achievement really opens it");
        if (!shopRewardsBonus)
            out.emplace_back(achievements.resource(), 0, "reward_value", std::to_string(Const::CharIndex_Inapp),
                             "no shop achievement (code 7) rewards the shop's bonus character");
    }
}

void CheckShop(Problems& out) {
    const auto& rows = Chart_Inapp::dic();
    for (const auto& r : rows)
        if (r.value <= 0)
            out.emplace_back(rows.resource(), rows.LineOf(r.id), "value", std::to_string(r.value),
                             "a shop row must grant more than 0 coins");
}

template <class Fn>
void Try(Problems& out, Fn&& fn) {
    try {
        fn();
    } catch (const DataError& e) {
        out.push_back(e);
    }
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<std::string_view> LanguageSuffixes() { return {"en", "cn", "jp", "ko", "th", "vi", "id"}; }

std::vector<int> RequiredTextIds() {
    std::set<int> ids;
    for (const auto& m : Msg::All()) ids.insert(m.id);
    for (const auto& c : Chart_Character::dic()) ids.insert(c.name_id);
    for (const auto& i : Chart_Item::dic()) ids.insert(i.name_id);
    for (const auto& a : Chart_Achievements::dic()) ids.insert(a.title_id);
    return {ids.begin(), ids.end()};
}

std::vector<DataError> FindTableProblems() {
    Problems out;
    FindInvariantProblems(out);
    CheckCharacters(out);
    CheckItems(out);
    CheckAchievements(out);
    CheckShop(out);
    return out;
}

std::vector<DataError> FindLanguageProblems(const std::vector<Chart_Lng::Entry>& entries, const std::string& resource) {
    Problems out;
    std::map<int, const Chart_Lng::Entry*> byId;
    for (const auto& e : entries) {
        auto [it, fresh] = byId.emplace(e.id, &e);
        if (!fresh) {
            out.emplace_back(resource, e.line, "id", std::to_string(e.id),
                             "the id is already on line " + std::to_string(it->second->line));
            it->second = &e;
        }
    }
    std::map<int, int> placeholders;
    for (const auto& m : Msg::All()) placeholders[m.id] = m.placeholders;
    for (int id : RequiredTextIds()) {
        auto it = byId.find(id);
        if (it == byId.end()) {
            out.emplace_back(resource, 0, "id", std::to_string(id), "the text is missing");
            continue;
        }
        const Chart_Lng::Entry& e = *it->second;
        if (e.text.empty()) out.emplace_back(resource, e.line, "text", "", "text " + std::to_string(id) + " is empty");
        auto ph = placeholders.find(id);
        if (ph == placeholders.end()) continue;
        std::vector<int> expected;
        for (int i = 0; i < ph->second; ++i) expected.push_back(i);
        try {
            if (std::vector<int> used = PlaceholderIndices(e.text); used != expected) {
                std::string want = expected.empty() ? "no placeholder" : "exactly the placeholders";
                for (int i : expected) want += " {" + std::to_string(i) + "}";
                out.emplace_back(resource, e.line, "text", e.text, "message " + std::to_string(id) + " must use " + want);
            }
        } catch (const FormatError& fe) {
            out.emplace_back(resource, e.line, "text", e.text,
                             "message " + std::to_string(id) + " is not a valid pattern: " + fe.what());
        }
    }
    return out;
}

void LoadAllTables() {
    Chart_Reader::ReadChart();
    Problems out = FindTableProblems();
    // The loaded language: every text the game asks for, each message with its placeholders.
    std::vector<Chart_Lng::Entry> loaded;
    for (const auto& [id, text] : Chart_Lng::texts()) loaded.push_back(Chart_Lng::Entry{id, text, 0});
    for (auto& p : FindLanguageProblems(loaded, Chart_Lng::lastResource())) out.push_back(std::move(p));
    if (out.empty()) return;
    const DataError& first = out.front();
    std::string problem = first.problem();
    if (out.size() > 1) problem += " (and " + Count(out.size() - 1, "more problem", "more problems") + "; run --check-data)";
    throw DataError(first.resource(), first.line(), first.column(), first.text(), problem);
}

bool CheckGameData(std::ostream& report) {
    Problems problems;
    report << "Loglark data check (" << engine::Resources::dataDir() << ")\n";

    // Each table on its own, so that one broken chart does not hide the state of the others.
    Try(problems, [] { Chart_Lng::Read(); });
    Try(problems, [] { Chart_Character::Read(); });
    Try(problems, [] { Chart_Achievements::Read(); });
    Try(problems, [] { Chart_Inapp::Read(); });
    Try(problems, [] { Chart_Item::Read(); });
    Try(problems, [] { Chart_Reader::AutoFill_ChartCharacter_FromAchievements(); });
    Try(problems, [] { Chart_Reader::AutoFill_ChartItem_FromAchievements(); });
    bool tablesRead = problems.empty();
    if (tablesRead) {
        for (auto& p : FindTableProblems()) problems.push_back(std::move(p));
    }

    const auto& chars = Chart_Character::dic();
    std::map<CharOpenType, int> byType;
    int free = 0;
    for (const auto& c : chars) c.isFree ? ++free : ++byType[c.openType];
    report << "  " << Chart_Character::Path << ": " << Count(chars.size(), "character", "characters") << " (" << free
           << " free, " << byType[CharOpenType::Gold] << " for coins, " << byType[CharOpenType::Ads] << " for ads, "
           << byType[CharOpenType::Achievement] << " by achievements)\n";
    report << "  " << Chart_Item::Path << ": " << Count(Chart_Item::dic().size(), "lantern item", "lantern items")
           << "\n";
    std::set<int> codes;
    for (const auto& a : Chart_Achievements::dic()) codes.insert(a.code);
    report << "  " << Chart_Achievements::Path << ": "
           << Count(Chart_Achievements::dic().size(), "achievement", "achievements") << " ("
           << Count(codes.size(), "code", "codes") << ")\n";
    int adRows = 0;
    for (const auto& r : Chart_Inapp::dic()) adRows += r.is_ads ? 1 : 0;
    report << "  " << Chart_Inapp::Path << ": " << Count(Chart_Inapp::dic().size(), "shop row", "shop rows") << " ("
           << adRows << " for ads)\n";

    // Every language file, whichever one the device would load.
    for (std::string_view suffix : LanguageSuffixes()) {
        std::string path = Chart_Lng::PathOf(suffix);
        try {
            auto entries = Chart_Lng::Load(suffix);
            Problems found = tablesRead ? FindLanguageProblems(entries, path) : Problems{};
            report << "  " << path << ": " << Count(entries.size(), "text", "texts");
            if (!found.empty()) report << ", " << Count(found.size(), "problem", "problems");
            report << "\n";
            for (auto& p : found) problems.push_back(std::move(p));
        } catch (const DataError& e) {
            report << "  " << path << ": not readable\n";
            problems.push_back(e);
        }
    }

    // The current language's file is read twice: once as the game would, once in the loop.
    std::set<std::string> seen;
    std::erase_if(problems, [&](const DataError& e) { return !seen.insert(e.what()).second; });

    if (problems.empty()) {
        report << "OK: no problems found.\n";
        return true;
    }
    report << "FAILED: " << Count(problems.size(), "problem", "problems") << "\n";
    for (const auto& p : problems) report << "  " << p.what() << "\n";
    return false;
}

}  // namespace loglark
