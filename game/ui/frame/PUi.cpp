/*
 * Makes the scene's window manager together with its two blinds, and passes sound, back-key and
 * coordinate requests on to the parts that carry them out. Ready() returns the existing instance
 * when there is one, so only the first call loads clips and readies the blinds.
 */
#include "game/ui/frame/PUi.h"

#include "game/sound/PSoundManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUiBackBlind.h"
#include "game/ui/frame/PUiCam.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/util/PETC.h"
#include "game/util/SingleInstance.h"

namespace loglark {

PUi* PUi::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("PUi");
    go->transform()->SetParent(PETC::Ready()->transform(), false);
    auto* ui = go->AddComponent<PUi>();
    // Registered here as well as in Awake, which may come later inside a scene build.
    TakeInstance(ui, ins);
    Initlize_();
    ui->_audioClick = Resources::TryLoad<AudioClip>("Audio_Ui/click");
    ui->_audioMenuOpen = Resources::TryLoad<AudioClip>("Audio_Ui/window_close");
    ui->_audioMenuClose = ui->_audioMenuOpen;
    return ui;
}

void PUi::Initlize_() {
    PUiBackBlind::Ready();
    PUiSuperBlind::Ready();
}

void PUi::Awake() { TakeInstance(this, ins); }

void PUi::OnDestroy() { ReleaseInstance(this, ins); }

void PUi::PlayAudioClick() { SoundManager::Click(); }

void PUi::PlayAudioClick(const std::shared_ptr<AudioClip>& clip) {
    if (PSoundManager::ins) PSoundManager::ins->PlayUiSound(clip);
}

void PUi::BackKeyOff(const UiAction& on) {
    if (PBackKey::Ins) PBackKey::Ins->RemoveOnClose(on);
}

Vector3 PUi::GameWorldToUiWorld(Vector3 gameWorld) {
    Camera* game = PUiCam::GameCamera();
    // Without both cameras the point comes back unconverted, still in game-world coordinates.
    if (!game || !PUiCam::ins || !PUiCam::ins->cam) return gameWorld;
    const Vector3 screen = game->WorldToScreenPoint(gameWorld);
    return PUiCam::ins->cam->ScreenToWorldPoint(screen);
}

}  // namespace loglark
