/*
 * Starts the lantern selection scene, or leaves it at once. Start readies the window manager and
 * back key, shows the coin counter, then has the carousel build its lanterns. The back key ends in
 * Exit, which clicks and loads "Main".
 */
#include "game/collection/ItemScene.h"

#include "engine/core/SceneManager.h"
#include "game/collection/ItemScroller.h"
#include "game/rules/GameFlow.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/run/UiMainCoin.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void ItemScene::Awake() { TakeInstance(this, ins); }

void ItemScene::OnDestroy() { ReleaseInstance(this, ins); }

void ItemScene::Start() {
    // Returning here keeps the carousel from being built for a scene that is already being left.
    if (!GameFlow::isVisitedScene) {
        Exit();
        return;
    }
    PUi::Ready();
    PBackKey::Ready();
    if (UiMainCoin::ins) UiMainCoin::ins->In_BringIn();
    if (!scroller) scroller = ItemScroller::ins;
    if (scroller) scroller->Initlize();
    if (PBackKey::Ins)
        PBackKey::Ins->SetOnQuit([self = Ref<ItemScene>(this)] {
            if (self) self->OnBack();
        });
}

void ItemScene::Exit() {
    uibits::Click();
    SceneManager::LoadScene("Main");
}

}  // namespace loglark
