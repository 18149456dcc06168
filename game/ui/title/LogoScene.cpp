/*
 * Runs the opening as one coroutine in which the logo, blind and title are each skipped when
 * absent, so that the sequence still reaches the scene load.
 */
#include "game/ui/title/LogoScene.h"

#include "engine/core/SceneManager.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/title/UiLoadingBlind.h"
#include "game/ui/title/UiLogo.h"
#include "game/ui/title/UiTitle.h"

namespace loglark {

void LogoScene::Start() {
    Time::SetTargetFrameRate(60);
    PUi::Ready();
    PBackKey::Ready();
    StartCoroutine(Co_Start());
}

Routine LogoScene::Co_Start() {
    co_await NextFrame();
    if (UiLogo::ins) {
        UiLogo::ins->Play();
        // The instance is tested again on each check, so a logo destroyed while playing ends the
        // wait.
        co_await WaitWhile([] { return UiLogo::ins && UiLogo::ins->isPlaying; });
    }
    UiLoadingBlind::SetRandomColor(true);
    if (UiLoadingBlind::ins) UiLoadingBlind::ins->In_BringIn();
    // A BringIn of 1.5 seconds makes the wait 1.6; without a title it stays at 0.1.
    float wait = 0.1f;
    if (UiTitle::ins) {
        UiTitle::ins->In_BringIn();
        wait += UiTitle::ins->GetAnimLength("BringIn");
    }
    co_await WaitForSecondsRealtime(wait);
    if (SceneManager::HasScene(kNextScene))
        SceneManager::LoadSceneAsync(kNextScene);
    else
        Log::Error(std::string("LogoScene: no scene '") + kNextScene + "' to go on to");
}

}  // namespace loglark
