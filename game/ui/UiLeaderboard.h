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
#include "game/ui/PUiBase.h"

namespace loglark {

class UiLeaderboard : public PUiBase {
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

    Ref<Text> m_lbTitle;
    Ref<Text> m_lbBoard;
    Ref<Text> m_lbEmpty;
    Ref<Text> m_lbPage;
    Ref<GameObject> btnPrev;
    Ref<GameObject> btnNext;
    std::vector<Row> rows;

    // The window of the current scene, made from kPrefab under the UI root when there is none;
    // null in a scene without a UI root.
    static UiLeaderboard* Ready();

    // Ranked entries, best first.
    void SetEntries(std::vector<Entry> entries, std::string playerId);
    const std::vector<Entry>& entries() const { return mEntries; }
    int page() const { return mPage; }
    int pageCount() const;

    void Btn_Prev();
    void Btn_Next();
    void Btn_Close();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;

private:
    void Refresh();

    std::vector<Entry> mEntries;
    std::string mPlayerId;
    int mPage = 0;
};

}  // namespace loglark
