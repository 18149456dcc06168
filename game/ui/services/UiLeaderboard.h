#pragma once
// UiLeaderboard: the game service's leaderboard screen: the best-score board, a page of
// kRowsPerPage ranks at a time, the player's own entry marked. It opens on the page that holds
// the player.
//
//   UiLeaderboard* screen = UiLeaderboard::Ready();   // made under the UI root when missing
//   screen->SetEntries(entries, playerId);
//   screen->In_BringIn();

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/services/UiPagedList.h"

namespace loglark {

class UiLeaderboard : public UiPagedList {
public:
    static inline Ref<UiLeaderboard> ins;
    static constexpr const char* kPrefab = "PUI/UiLeaderboard";
    static constexpr int kRowsPerPage = 7;

    struct Entry {
        std::string playerId;
        std::string name;
        long long score = 0;
    };
    struct Row {
        Ref<GameObject> root;
        Ref<Image> band;  // the player's own row is lit
        Ref<Text> rank;
        Ref<Text> name;
        Ref<Text> score;
    };

    Ref<Text> m_lbBoard;
    Ref<Text> m_lbEmpty;
    std::vector<Row> rows;

    UiLeaderboard() : UiPagedList(kRowsPerPage) {}

    // The window of the current scene, made from kPrefab under the UI root when there is none;
    // null in a scene without a UI root.
    static UiLeaderboard* Ready();

    // Ranked entries, best first.
    void SetEntries(std::vector<Entry> entries, std::string playerId);
    const std::vector<Entry>& entries() const { return mEntries; }

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;

protected:
    int EntryCount() const override { return static_cast<int>(mEntries.size()); }
    void ShowPage() override;

private:
    std::vector<Entry> mEntries;
    std::string mPlayerId;
};

}  // namespace loglark
