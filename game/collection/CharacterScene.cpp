/*
 * Starts the character selection scene. Start readies the window manager and the back key, shows
 * the coin counter, then has the carousel build its figures. The back-key callback keeps a Ref and
 * tests it before calling OnBack, which loads "Main".
 */
#include "game/collection/CharacterScene.h"

#include "engine/core/SceneManager.h"
#include "game/collection/CharacterScroller.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/run/UiMainCoin.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void CharacterScene::Awake() { TakeInstance(this, ins); }

void CharacterScene::OnDestroy() { ReleaseInstance(this, ins); }

void CharacterScene::Start() {
    PUi::Ready();
    PBackKey::Ready();
    if (UiMainCoin::ins) UiMainCoin::ins->In_BringIn();
    if (!scroller) scroller = CharacterScroller::ins;
    if (scroller) scroller->Initlize();
    if (PBackKey::Ins)
        PBackKey::Ins->SetOnQuit([self = Ref<CharacterScene>(this)] {
            if (self) self->OnBack();
        });
}

void CharacterScene::OnBack() { SceneManager::LoadScene("Main"); }

}  // namespace loglark
