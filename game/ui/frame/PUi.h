#pragma once
// PUi: the window manager of a scene. Ready() makes it (under the scene's PETC holder) together
// with the shared back blind and the super blind; windows play their click sound through it.
//
//   PUi::Ready();  PBackKey::Ready();          // at the start of every scene, UI root in place
//   PUi::ins->PlayAudioClick();                 // the sound manager's button click
//
// Needs the UI root (PUiRoot::Ins) to place the blinds.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/Common.h"
#include "game/ui/frame/UiAction.h"

namespace loglark {

class PUi : public Component {
public:
    static inline Ref<PUi> ins;

    // Makes the manager once per scene and returns it.
    static PUi* Ready();
    // Readies the back blind (and the super blind).
    static void Initlize_();
    // A game-world point, through the game camera onto the screen, into the UI camera's world.
    static Vector3 GameWorldToUiWorld(Vector3 gameWorld);

    std::shared_ptr<AudioClip> _audioClick;
    std::shared_ptr<AudioClip> _audioMenuOpen;
    std::shared_ptr<AudioClip> _audioMenuClose;

    // The sound manager's button click.
    void PlayAudioClick();
    // A button's own click, on the interface channel.
    void PlayAudioClick(const std::shared_ptr<AudioClip>& clip);
    void PlayAudioUiOpen() {}
    void PlayAudioUiClose() {}
    // Takes a handler out of the back-key chain, when there is one.
    // kept: part of the game's interface; nothing calls it yet.
    void BackKeyOff(const UiAction& on);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
