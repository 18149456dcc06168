#pragma once
// SaveWarning: tells the player, in their language, what became of their saved progress: that
// the store takes no writes (once, not per coin; again only after saving worked in between),
// and the store's notices (a damaged file set aside, a lost one restored, a value that could
// not be read). It waits for a calm moment: the title once it is up, the result screen once its
// menu is in, a collection scene; never during a run. Lives for the whole process.

#include <string>
#include <vector>

#include "engine/prefs/PrefsNotice.h"
#include "game/Common.h"

namespace loglark {

class GameFlow;

class SaveWarning : public Component {
public:
    static inline Ref<SaveWarning> ins;
    static SaveWarning* Ready();

    // The title of `gm` is up: from now on it is a moment to tell, and this is one.
    void TitleUp(GameFlow* gm);
    // The sentence the player is shown for a notice of the store.
    static std::string Describe(const engine::PrefsNotice& notice);

    void Update() override;
    void OnDestroy() override;

private:
    bool CalmNow() const;
    void TellIfDue();
    Ref<GameFlow> mTitleOf;
    bool mToldFailing = false;
    std::vector<std::string> mPending;  // what is still to be told, in order
};

}  // namespace loglark
