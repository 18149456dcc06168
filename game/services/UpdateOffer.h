#pragma once
// UpdateOffer: a new version of the game that the platform holds ready (a web page's service
// worker has fetched the new site whole) is offered to the player on the title, once its windows
// are in and nothing else is being asked, never during a run. OK starts it with the store saved;
// the back key or a touch beside the box leaves it for the next start. Asked once a session.
// Lives for the whole process.

#include "game/Common.h"

namespace loglark {

class GameFlow;

class UpdateOffer : public Component {
public:
    static inline Ref<UpdateOffer> ins;
    static UpdateOffer* Ready();

    // The title of `gm` is up: from now on it is the moment to ask.
    void TitleUp(GameFlow* gm);
    bool asked() const { return mAsked; }

    void Update() override;
    void OnDestroy() override;

private:
    bool CalmNow() const;
    void AskIfDue();
    Ref<GameFlow> mTitleOf;
    bool mAsked = false;
};

}  // namespace loglark
