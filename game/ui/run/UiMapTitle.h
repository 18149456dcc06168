#pragma once
// UiMapTitle: the banner that names the map when a run starts and each time the run enters
// the next map. It waits out the midnight phase of the day/night clock, then shows the banner
// for 4 real seconds. It listens to concept changes for as long as it exists.
//
// A second Play before the first show has ended takes over the title; the first show's end
// still hides the banner (both shows run on).

#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiMapTitle : public Component {
public:
    static inline Ref<UiMapTitle> ins;
    static constexpr float kShowSeconds = 4.0f;

    bool mActiveEvent = false;
    // The animated banner: its animation plays when it is shown.
    Ref<GameObject> anim;
    Ref<Text> lbTitle;

    void Play(int mapId);
    void AddEvent();
    void RevEvent();
    void OnConcepChanged(int _concept) { Play(_concept); }

    void Awake() override;
    void OnDestroy() override;

private:
    Routine Co_Show();
};

}  // namespace loglark
