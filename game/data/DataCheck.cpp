/*
 * Checks the loaded charts and language files against the rules the game relies on, and gathers
 * what it finds as errors and warnings. There are two ways in: LoadAllTables runs at load time and
 * throws on the first error, while CheckGameData writes a full report and carries on past broken
 * files. Both use FindTableProblems for the rules across charts and FindLanguageProblems for the
 * texts. The rules look at the shared chart tables, so these have to be read, and the achievements
 * cross-linked, before the rules run. RequiredTextIds draws on the same tables to decide which
 * texts a language file must hold.
 */
#include "game/data/DataCheck.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/ChartParser.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Reader.h"
#include "game/data/Msg.h"
#include "game/rules/Const.h"
#include "game/rules/GameSetting.h"
#include "game/util/Format.h"

namespace loglark {

// Takes its argument by value, so a caller can move a finished list in. Existing findings stay in
// front, and this order decides which error LoadAllTables reports as the first.
void DataFindings::Append(DataFindings other) {
    for (auto& e : other.errors) errors.push_back(std::move(e));
    for (auto& w : other.warnings) warnings.push_back(std::move(w));
}

namespace {

// Which tables could be read (and cross-linked); the rules over the others are left out, so a
// broken chart is reported once rather than again through every rule that looks at it.
struct Readable {
    bool characters = true;
    bool items = true;
    bool achievements = true;
    bool shop = true;
    // The two link flags are separate from the table flags because an achievement_id of 0 means
    // "no achievement rewards this" only once the cross-linking has run. If linking failed, the
    // rules that look for 0 are skipped.
    bool characterLinks = true;
    bool itemLinks = true;
};

template <class Table>
void CheckIdsWithoutGaps(const Table& table, const char* what, DataFindings& out) {
    // The carousels put the record with id i + 1 at position i, and resources are named by id.
    for (int id = 1; id <= static_cast<int>(table.size()); ++id) {
        if (!table.Contains(id)) {
            int largest = 0;
            for (const auto& r : table) largest = std::max(largest, r.id);
            out.errors.emplace_back(table.resource(), 0, "id", std::to_string(id),
                                    std::string(what) + " ids must run from 1 to " + std::to_string(table.size()) +
                                        " without gaps; this id is missing (largest id " + std::to_string(largest) +
                                        ")");
            return;
        }
    }
}

template <class Table>
void CheckFreeDefault(const Table& table, int id, const char* what, DataFindings& out) {
    const auto* r = table.Find(id);
    if (!r) {
        out.errors.emplace_back(table.resource(), 0, "id", std::to_string(id),
                                std::string("the default ") + what + " is missing");
    } else if (!r->isFree) {
        out.errors.emplace_back(table.resource(), table.LineOf(id), "is_free", "",
                                std::string("the default ") + what + " " + std::to_string(id) +
                                    " must be free: a new player owns and selects it");
    }
}

// A template because characters and lantern items are different record types that share the
// openType field. Null and values without a case of their own are both shown as "Null".
template <class Record>
const char* OpenTypeName(const Record& r) {
    switch (r.openType) {
        case CharOpenType::Gold: return "Gold";
        case CharOpenType::Inapp: return "Inapp";
        case CharOpenType::Ads: return "Ads";
        case CharOpenType::Achievement: return "Achievement";
        default: return "Null";
    }
}

// An empty table gives one error and ends the check, as the default and bonus characters would
// otherwise be reported missing as well.
void CheckCharacters(const Readable& can, DataFindings& out) {
    const auto& chars = Chart_Character::dic();
    if (chars.empty()) {
        out.errors.emplace_back(Chart_Character::Path, 0, "", "", "the table has no rows");
        return;
    }
    CheckIdsWithoutGaps(chars, "character", out);
    CheckFreeDefault(chars, Const::CharIndex_Default, "character", out);
    if (!chars.Contains(Const::CharIndex_Inapp))
        out.errors.emplace_back(Chart_Character::Path, 0, "id", std::to_string(Const::CharIndex_Inapp),
                                "the shop's bonus character is missing");

    std::map<int, int> nameIds;
    for (const auto& c : chars) {
        const int line = chars.LineOf(c.id);
        const std::string who = "character " + std::to_string(c.id);
        // emplace does not replace an existing entry, so the map keeps the first character with
        // each name. If characters 2, 5 and 9 share a name, 5 and 9 are both reported against 2.
        if (auto [it, fresh] = nameIds.emplace(c.name_id, c.id); !fresh)
            out.warnings.emplace_back(chars.resource(), line, "name_id", std::to_string(c.name_id),
                                      who + " shares its name with character " + std::to_string(it->second));
        // The price and unlocking rules below concern locked characters only; a free one may hold
        // leftover values in those columns without a finding.
        if (c.isFree) continue;
        switch (c.openType) {
            case CharOpenType::Gold:
                // A negative price is an error and stops LoadAllTables, while a price of 0 is only
                // a warning, because the game can still run with it.
                if (c.gold < 0)
                    out.errors.emplace_back(chars.resource(), line, "gold", std::to_string(c.gold),
                                            who + ": a price below 0 would pay the player for buying it");
                else if (c.gold == 0)
                    out.warnings.emplace_back(chars.resource(), line, "gold", "0",
                                              who + " is bought with coins for a price of 0");
                break;
            case CharOpenType::Ads:
                if (c.ads_count <= 0)
                    out.warnings.emplace_back(chars.resource(), line, "ads_count", std::to_string(c.ads_count),
                                              who + " is opened by ads but needs none: it opens at once");
                break;
            case CharOpenType::Achievement:
                // The zero test has a meaning only after the cross-links have run, hence the flag
                // comes first.
                if (can.characterLinks && c.achievement_id == 0)
                    out.warnings.emplace_back(chars.resource(), line, "cost_type", "4",
                                              who + " is opened by an achievement, but no achievement rewards it");
                break;
            // Inapp and Null end up here: no rule opens a locked character of either type.
            default:
                out.warnings.emplace_back(chars.resource(), line, "cost_type", OpenTypeName(c),
                                          who + " is locked and no unlocking rule opens the open type " +
                                              OpenTypeName(c) + ": it stays locked");
        }
    }
}

// Follows the same plan as CheckCharacters, with a narrower set of opening rules: only coins or an
// achievement open a lantern item, so Ads gets no branch of its own.
void CheckItems(const Readable& can, DataFindings& out) {
    const auto& items = Chart_Item::dic();
    if (items.empty()) {
        out.errors.emplace_back(Chart_Item::Path, 0, "", "", "the table has no rows");
        return;
    }
    CheckIdsWithoutGaps(items, "lantern-item", out);
    CheckFreeDefault(items, Const::LightItemIndex_Default, "lantern item", out);
    if (Chart_Item::Count() != static_cast<int>(items.size()))
        out.errors.emplace_back(items.resource(), 0, "", std::to_string(Chart_Item::Count()),
                                "Count does not match the number of rows");

    std::map<int, int> nameIds;
    for (const auto& it : items) {
        const int line = items.LineOf(it.id);
        const std::string who = "lantern item " + std::to_string(it.id);
        if (auto [at, fresh] = nameIds.emplace(it.name_id, it.id); !fresh)
            out.warnings.emplace_back(items.resource(), line, "name_id", std::to_string(it.name_id),
                                      who + " shares its name with lantern item " + std::to_string(at->second));
        if (it.light_range <= 0)
            out.warnings.emplace_back(items.resource(), line, "light_range", std::to_string(it.light_range),
                                      who + " has a light range of 0 or below");
        if (it.isFree) continue;
        if (it.openType == CharOpenType::Gold) {
            if (it.gold < 0)
                out.errors.emplace_back(items.resource(), line, "gold", std::to_string(it.gold),
                                        who + ": a price below 0 would pay the player for buying it");
            else if (it.gold == 0)
                out.warnings.emplace_back(items.resource(), line, "gold", "0",
                                          who + " is bought with coins for a price of 0");
        } else if (it.openType == CharOpenType::Achievement) {
            if (can.itemLinks && it.achievement_id == 0)
                out.warnings.emplace_back(items.resource(), line, "cost_type", "4",
                                          who + " is opened by an achievement, but no achievement rewards it");
        } else if (can.itemLinks && it.achievement_id == 0) {
            out.warnings.emplace_back(items.resource(), line, "cost_type", OpenTypeName(it),
                                      who +
                                          " is locked and only coins or an achievement open a lantern item: "
                                          "it stays locked");
        }
    }
}

// Checks each achievement in three steps: whether its condition can be met, whether its reward
// does what it promises, and whether its game-service id is unique. The rules for the shop's bonus
// character follow the loop, because they need to know what all the rows reward.
void CheckAchievements(const Readable& can, DataFindings& out) {
    const auto& achievements = Chart_Achievements::dic();
    if (achievements.empty()) {
        out.warnings.emplace_back(Chart_Achievements::Path, 0, "", "",
                                  "the table has no rows: there are no achievements");
        return;
    }
    const auto& chars = Chart_Character::dic();
    const auto& items = Chart_Item::dic();
    int goldCharacters = 0;
    // The number of characters that can be bought with coins, which is the highest target a
    // purchase achievement can reach. Free characters are left out, as they are never bought.
    for (const auto& c : chars) goldCharacters += (!c.isFree && c.openType == CharOpenType::Gold) ? 1 : 0;

    std::map<std::string, int> serviceIds;
    bool shopRewardsBonus = false;
    for (const auto& a : achievements) {
        const int line = achievements.LineOf(a.id);
        // warn and fail both go through this helper, so each finding carries the row's line and
        // begins with the achievement's id.
        auto add = [&](std::vector<DataError>& to, const char* column, const std::string& text,
                       const std::string& problem) {
            to.emplace_back(achievements.resource(), line, column, text,
                            "achievement " + std::to_string(a.id) + ": " + problem);
        };
        auto warn = [&](const char* column, const std::string& text, const std::string& problem) {
            add(out.warnings, column, text, problem);
        };
        auto fail = [&](const char* column, const std::string& text, const std::string& problem) {
            add(out.errors, column, text, problem);
        };
        const std::string cond = std::to_string(a.condition);
        switch (a.code) {
            case Const::AchievementCode_1_OverDist:
            case Const::AchievementCode_5_GameContinue:
            case Const::AchievementCode_7_Inapp:
                if (a.condition <= 0) warn("condition", cond, "a target of 0 or below completes on the first event");
                break;
            case Const::AchievementCode_2_MapClear:
                // Play starts on map 1, so 1 is too low to be a map to reach, and a number above
                // ConceptMax is never reached. The two cases share the range message but end
                // differently: one completes too early, the other not at all.
                if (a.condition <= 1 || a.condition > GameSetting::ConceptMax)
                    warn("condition", cond,
                         "a map to reach must be 2 to " + std::to_string(GameSetting::ConceptMax) +
                             (a.condition <= 1 ? "; this one completes on the first map change"
                                               : "; this one never completes"));
                break;
            case Const::AchievementCode_3_PurchaseChar:
                // With three characters for sale, targets 1 to 3 pass and 0 or 4 gives a warning.
                // The count is used only when the character chart could be read, since it comes
                // from that chart.
                if (can.characters && (a.condition <= 0 || a.condition > goldCharacters))
                    warn("condition", cond,
                         "players can buy only " + std::to_string(goldCharacters) + " characters with coins");
                break;
            case Const::AchievementCode_4_DownloadApp:
                if (Chart_Achievements::GetPackageName(a.condition).empty())
                    warn("condition", cond,
                         "an install achievement names app 1 (Pipplo) or 2 (Zembra); it never completes");
                break;
            case Const::AchievementCode_6_AchievementComplete:
                // It completes when achievements 1 to 17 are all complete.
                if (a.id >= 1 && a.id <= 17)
                    warn("id", std::to_string(a.id), "it waits for itself and never completes");
                // Only the first missing achievement is named, as a single gap is enough to keep
                // this one from completing. The break inside the loop leaves the loop, not the
                // switch.
                for (int id = 1; id <= 17; ++id)
                    if (!achievements.Contains(id)) {
                        warn("code", "6",
                             "it waits for achievements 1 to 17, and " + std::to_string(id) + " is missing");
                        break;
                    }
                break;
            case Const::AchievementCode_8_LightItemHas:
                if (can.items && (a.condition <= 0 || a.condition > static_cast<int>(items.size())))
                    warn("condition", cond, "there are only " + std::to_string(items.size()) + " lantern items");
                break;
            default: warn("code", std::to_string(a.code), "the code is not 1 to 8, so it never completes");
        }
        switch (a.rewardType) {
            case ItemType::Character:
                if (!can.characters) break;
                // A reward naming a missing character is passed over here, because the
                // cross-linking step already throws a DataError for it. A free character needs no
                // unlocking, so its open type does not matter.
                if (const auto* c = chars.Find(a.rewardValue); c && !c->isFree) {
                    // The reward goes through the carousel's own unlock, by the character's open type.
                    if (c->openType == CharOpenType::Gold)
                        warn("reward_value", std::to_string(a.rewardValue),
                             "the rewarded character has open type Gold: the reward charges its price, as the "
                             "unlock button would (open type Achievement gives it free)");
                    else if (c->openType == CharOpenType::Inapp || c->openType == CharOpenType::Null)
                        warn("reward_value", std::to_string(a.rewardValue),
                             std::string("the rewarded character has open type ") + OpenTypeName(*c) +
                                 ": the reward does not open it (open type Achievement would)");
                    else if (c->openType == CharOpenType::Ads)
                        warn("reward_value", std::to_string(a.rewardValue),
                             "the rewarded character is also offered for ads (open type Ads, not Achievement)");
                }
                // Stands outside the test above on purpose of the count: a code 7 row that names
                // the bonus character is noted whatever that character's open type, even if it is
                // free.
                if (a.code == Const::AchievementCode_7_Inapp && a.rewardValue == Const::CharIndex_Inapp)
                    shopRewardsBonus = true;
                break;
            case ItemType::Item:
                if (!can.items) break;
                // As with characters, a missing item is left to the cross-linking step and a free
                // one needs no check. Gold gets its own message because there the reward would
                // cost the player coins.
                if (const auto* it = items.Find(a.rewardValue); it && !it->isFree) {
                    if (it->openType == CharOpenType::Gold)
                        warn("reward_value", std::to_string(a.rewardValue),
                             "the rewarded lantern item has open type Gold: the reward charges its price, as the "
                             "unlock button would (open type Achievement gives it free)");
                    else if (it->openType != CharOpenType::Achievement)
                        warn("reward_value", std::to_string(a.rewardValue),
                             std::string("the rewarded lantern item has open type ") + OpenTypeName(*it) +
                                 " rather than Achievement");
                }
                break;
            case ItemType::Gold:
                // A negative reward is the one achievement fault counted as an error, since it
                // takes coins from the player; the others leave the game playable and are
                // warnings.
                if (a.rewardValue < 0)
                    fail("reward_value", std::to_string(a.rewardValue), "a coin reward below 0 takes coins away");
                else if (a.rewardValue == 0)
                    warn("reward_value", "0", "a coin reward of 0 gives nothing");
                break;
            default: warn("reward_type", "", "the achievement gives no reward (reward_type is not 1, 2 or 3)");
        }
        // An empty id means that no game-service achievement is attached, so rows without one are
        // not compared with each other. For a repeated id, the first row to use it is the one
        // named.
        if (!a.google_achieve_id.empty()) {
            if (auto [it, fresh] = serviceIds.emplace(a.google_achieve_id, a.id); !fresh)
                warn("google_achieve_id", a.google_achieve_id,
                     "achievement " + std::to_string(it->second) + " reports the same game-service id");
        }
    }
    // The rules below look up the bonus character, so they make sense only when the character
    // chart could be read.
    if (!can.characters) return;
    if (const auto* bonus = chars.Find(Const::CharIndex_Inapp)) {
        // The reward goes through the character's own open type, so a locked bonus character needs
        // the type Achievement for the shop achievement to open it. A free one is owned already.
        if (!bonus->IsAchievementOpen() && !bonus->isFree)
            out.warnings.emplace_back(chars.resource(), chars.LineOf(bonus->id), "cost_type", OpenTypeName(*bonus),
                                      "the shop's bonus character should have open type Achievement, so the shop "
                                      "achievement really opens it");
        if (!shopRewardsBonus)
            out.warnings.emplace_back(achievements.resource(), 0, "reward_value",
                                      std::to_string(Const::CharIndex_Inapp),
                                      "no shop achievement (code 7) rewards the shop's bonus character");
    }
}

void CheckShop(DataFindings& out) {
    const auto& rows = Chart_Inapp::dic();
    if (rows.empty()) {
        out.warnings.emplace_back(Chart_Inapp::Path, 0, "", "", "the table has no rows: the shop is empty");
        return;
    }
    for (const auto& r : rows) {
        if (r.value < 0)
            out.errors.emplace_back(rows.resource(), rows.LineOf(r.id), "value", std::to_string(r.value),
                                    "a shop row below 0 coins takes coins away");
        else if (r.value == 0)
            out.warnings.emplace_back(rows.resource(), rows.LineOf(r.id), "value", "0", "the shop row grants 0 coins");
    }
}

// The order here is the order of the findings: characters, lantern items, achievements, shop. A
// table that could not be read is skipped, because its read error is already in the caller's list.
DataFindings FindTableProblems(const Readable& can) {
    DataFindings out;
    if (can.characters) CheckCharacters(can, out);
    if (can.items) CheckItems(can, out);
    if (can.achievements) CheckAchievements(can, out);
    if (can.shop) CheckShop(out);
    return out;
}

// Picks the word by number: 1 gives "1 error", while 0 and 2 give "0 errors" and "2 errors".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Each character of args describes one argument: 'n' is a number and anything else a text. Two
// characters, the first of them 'n', give "{0} a number, {1} a text".
std::string ArgumentKinds(std::string_view args) {
    std::string s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) s += ", ";
        s += "{" + std::to_string(i) + "} " + (args[i] == 'n' ? "a number" : "a text");
    }
    return s;
}

// A message's text against the arguments the screens give it.
void CheckPattern(const Msg::Info& m, const Chart_Lng::Entry& e, const std::string& resource, DataFindings& out) {
    const std::string what = "message " + std::to_string(m.id) + " (" + m.name + ")";
    std::vector<int> used;
    // A text that cannot be parsed as a pattern has no usable list of placeholders, so the check
    // ends after this error.
    try {
        used = PlaceholderIndices(e.text);
    } catch (const FormatError& fe) {
        out.errors.emplace_back(resource, e.line, "text", e.text, what + " is not a valid pattern: " + fe.what());
        return;
    }
    std::vector<int> expected;
    for (int i = 0; i < m.placeholders(); ++i) expected.push_back(i);
    // The match has to be exact. A message with two arguments expects 0 and 1, so a text that uses
    // only {0}, or {0} and {2}, is an error: a value would be lost or have no source.
    if (used != expected) {
        std::string want = expected.empty() ? "no placeholder" : "exactly the placeholders";
        for (int i : expected) want += " {" + std::to_string(i) + "}";
        out.errors.emplace_back(resource, e.line, "text", e.text, what + " must use " + want);
        return;
    }
    // Numbers and texts take different formats: "{0:00}" on a name would show as written.
    std::vector<FormatArg> args;
    for (char kind : std::string_view(m.args)) args.push_back(kind == 'n' ? FormatArg(0) : FormatArg("x"));
    try {
        (void)FormatArgsStrict(e.text, args);
    } catch (const FormatError& fe) {
        out.errors.emplace_back(
            resource, e.line, "text", e.text,
            what + " cannot be filled with its arguments (" + ArgumentKinds(m.args) + "): " + fe.what());
    }
}

// Runs one step and turns a DataError into a recorded finding, so that the caller can go on. The
// result tells whether the step finished. Exceptions of other types are not caught here and pass
// through.
template <class Fn>
bool Try(DataFindings& out, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const DataError& e) {
        out.errors.push_back(e);
        return false;
    }
}

void RemoveRepeats(std::vector<DataError>& list) {
    std::set<std::string> seen;
    // insert reports false in its second member when the message was seen before, and that entry
    // is erased. Two findings count as the same when their full messages are equal.
    std::erase_if(list, [&](const DataError& e) { return !seen.insert(e.what()).second; });
}

}  // namespace

// CheckGameData visits exactly these suffixes, so a new language file is included in its report
// only once its suffix is added here.
std::vector<std::string_view> LanguageSuffixes() { return {"en", "cn", "jp", "ko", "th", "vi", "id"}; }

// The set removes ids that several records share and returns the rest in ascending order. The ids
// come from the tables as they are in memory, so the charts must be read first, or their names and
// titles are not asked for.
std::vector<int> RequiredTextIds() {
    std::set<int> ids;
    for (const auto& m : Msg::All()) ids.insert(m.id);
    for (const auto& c : Chart_Character::dic()) ids.insert(c.name_id);
    for (const auto& i : Chart_Item::dic()) ids.insert(i.name_id);
    for (const auto& a : Chart_Achievements::dic()) ids.insert(a.title_id);
    return {ids.begin(), ids.end()};
}

// For callers whose tables have all been read and linked: a default Readable has every flag true,
// so no rule is left out.
DataFindings FindTableProblems() { return FindTableProblems(Readable{}); }

// Works on a list of entries rather than on the language table, so the same rules serve the loaded
// language and files that are only being checked. The local map holds pointers into entries, which
// must not change during the call.
DataFindings FindLanguageProblems(const std::vector<Chart_Lng::Entry>& entries, const std::string& resource) {
    DataFindings out;
    std::map<int, const Chart_Lng::Entry*> byId;
    for (const auto& e : entries) {
        auto [it, fresh] = byId.emplace(e.id, &e);
        if (!fresh) {
            out.warnings.emplace_back(
                resource, e.line, "id", std::to_string(e.id),
                "the id is already on line " + std::to_string(it->second->line) + "; this later text wins");
            it->second = &e;
        }
    }
    std::map<int, const Msg::Info*> messages;
    for (const auto& m : Msg::All()) messages[m.id] = &m;
    // Goes through the ids the game needs, not those in the file, so surplus texts in a file are
    // not reported.
    for (int id : RequiredTextIds()) {
        auto it = byId.find(id);
        if (it == byId.end()) {
            out.errors.emplace_back(resource, 0, "id", std::to_string(id), "the text is missing");
            continue;
        }
        const Chart_Lng::Entry& e = *it->second;
        if (e.text.empty())
            out.warnings.emplace_back(resource, e.line, "text", "", "text " + std::to_string(id) + " is empty");
        // Only messages are filled with arguments; names and titles have no entry in this map, so
        // their text is not checked as a pattern.
        if (auto m = messages.find(id); m != messages.end()) CheckPattern(*m->second, e, resource, out);
    }
    return out;
}

void LoadAllTables() {
    // Has to come first: it fills and links the tables that the checks below look at, and its own
    // DataError goes straight to the caller.
    Chart_Reader::ReadChart();
    DataFindings found = FindTableProblems();
    // The loaded language: every text the game asks for, each message with its placeholders.
    std::vector<Chart_Lng::Entry> loaded;
    for (const auto& [id, text] : Chart_Lng::texts())
        loaded.push_back(Chart_Lng::Entry{id, text, Chart_Lng::LineOf(id)});
    found.Append(FindLanguageProblems(loaded, Chart_Lng::lastResource()));
    // Warnings do not stop the game; --verbose shows them, --check-data lists them all.
    for (const auto& w : found.warnings) engine::Log::Info(std::string("data warning: ") + w.what());
    if (found.errors.empty()) return;
    const DataError& first = found.errors.front();
    // The new error keeps the place of the first one and only extends its problem text. With three
    // errors it ends in "(and 2 more errors; run --check-data)".
    std::string problem = first.problem();
    if (found.errors.size() > 1)
        problem += " (and " + Count(found.errors.size() - 1, "more error", "more errors") + "; run --check-data)";
    throw DataError(first.resource(), first.line(), first.column(), first.text(), problem);
}

// Returns the verdict and writes the report. Data faults are collected rather than thrown, and the
// summary lines come before the list of findings, which is written last.
bool CheckGameData(std::ostream& report, bool strict) {
    DataFindings found;
    report << "Loglark data check (" << engine::Resources::dataDir() << ")\n";

    // Each table on its own, so that one broken chart does not hide the state of the others.
    Try(found, [] { Chart_Lng::Read(); });
    Readable can;
    can.characters = Try(found, [] { Chart_Character::Read(); });
    can.achievements = Try(found, [] { Chart_Achievements::Read(); });
    can.shop = Try(found, [] { Chart_Inapp::Read(); });
    can.items = Try(found, [] { Chart_Item::Read(); });
    // && stops at the first false value, so linking is not tried unless both tables were read. The
    // flag is then false without a second error for the same broken chart.
    can.characterLinks = can.characters && can.achievements &&
                         Try(found, [] { Chart_Reader::AutoFill_ChartCharacter_FromAchievements(); });
    can.itemLinks =
        can.items && can.achievements && Try(found, [] { Chart_Reader::AutoFill_ChartItem_FromAchievements(); });
    // What the tables read but were probably not meant to: rows below an empty line, stray bytes.
    const std::pair<const char*, bool> charts[] = {{Chart_Character::Path, can.characters},
                                                   {Chart_Achievements::Path, can.achievements},
                                                   {Chart_Inapp::Path, can.shop},
                                                   {Chart_Item::Path, can.items}};
    for (const auto& [path, read] : charts) {
        // A chart that failed has its error recorded already, and parsing it again would only
        // raise it once more.
        if (!read) continue;
        Try(found, [&, p = path] {
            // The charts are parsed a second time to get at the parser's warnings. The path is
            // copied into p because not every compiler lets a lambda capture a structured binding
            // directly.
            const ChartParser parser = ChartParser::Read(p);
            for (const auto& w : parser.warnings()) found.warnings.push_back(w);
        });
    }
    found.Append(FindTableProblems(can));

    auto unread = [](bool read) { return read ? "" : " (not readable)"; };
    const auto& chars = Chart_Character::dic();
    std::map<CharOpenType, int> byType;
    int free = 0;
    // Free characters are counted apart, whatever their open type. Locked ones of type Inapp or
    // Null are counted but not printed, so the figures in brackets can add up to less than the
    // total.
    for (const auto& c : chars) c.isFree ? ++free : ++byType[c.openType];
    report << "  " << Chart_Character::Path << ": " << Count(chars.size(), "character", "characters") << " (" << free
           << " free, " << byType[CharOpenType::Gold] << " for coins, " << byType[CharOpenType::Ads] << " for ads, "
           << byType[CharOpenType::Achievement] << " by achievements)" << unread(can.characters) << "\n";
    report << "  " << Chart_Item::Path << ": " << Count(Chart_Item::dic().size(), "lantern item", "lantern items")
           << unread(can.items) << "\n";
    std::set<int> codes;
    // Counts the different codes in use, not the rows: three achievements with codes 1, 1 and 5
    // give "2 codes".
    for (const auto& a : Chart_Achievements::dic()) codes.insert(a.code);
    report << "  " << Chart_Achievements::Path << ": "
           << Count(Chart_Achievements::dic().size(), "achievement", "achievements") << " ("
           << Count(codes.size(), "code", "codes") << ")" << unread(can.achievements) << "\n";
    int adRows = 0;
    for (const auto& r : Chart_Inapp::dic()) adRows += r.is_ads ? 1 : 0;
    report << "  " << Chart_Inapp::Path << ": " << Count(Chart_Inapp::dic().size(), "shop row", "shop rows") << " ("
           << adRows << " for ads)" << unread(can.shop) << "\n";

    // Every language file, whichever one the device would load, against what the tables read.
    for (std::string_view suffix : LanguageSuffixes()) {
        std::string path = Chart_Lng::PathOf(suffix);
        try {
            // Findings are gathered per file first, so that the line for this file can show its
            // own counts before they join the full list.
            DataFindings file;
            auto entries = Chart_Lng::Load(suffix, &file.warnings);
            file.Append(FindLanguageProblems(entries, path));
            report << "  " << path << ": " << Count(entries.size(), "text", "texts");
            if (!file.errors.empty()) report << ", " << Count(file.errors.size(), "error", "errors");
            if (!file.warnings.empty()) report << ", " << Count(file.warnings.size(), "warning", "warnings");
            report << "\n";
            found.Append(std::move(file));
        } catch (const DataError& e) {
            // One broken file costs only its own checks; the loop goes on with the next language.
            report << "  " << path << ": not readable\n";
            found.errors.push_back(e);
        }
    }

    // The current language's file is read twice: once as the game would, once in the loop.
    RemoveRepeats(found.errors);
    // Has to run before the verdict and the totals, so that they count each message once. The
    // counts already printed for each file are not affected.
    RemoveRepeats(found.warnings);

    // Errors always fail the check, and warnings fail it only in strict mode. Two warnings and no
    // errors thus give "OK: 0 errors, 2 warnings" normally and "FAILED" with the --strict note
    // otherwise.
    const bool ok = found.errors.empty() && (!strict || found.warnings.empty());
    if (found.empty()) {
        report << "OK: no problems found.\n";
        return true;
    }
    std::string counts =
        Count(found.errors.size(), "error", "errors") + ", " + Count(found.warnings.size(), "warning", "warnings");
    if (ok)
        report << "OK: " << counts << "\n";
    else
        report << "FAILED: " << counts << (found.errors.empty() ? " (--strict: warnings fail)" : "") << "\n";
    // Everything is listed even when the verdict is OK, errors before warnings, so that warnings
    // are seen without strict mode.
    for (const auto& e : found.errors) report << "  error: " << e.what() << "\n";
    for (const auto& w : found.warnings) report << "  warning: " << w.what() << "\n";
    return ok;
}

}  // namespace loglark
