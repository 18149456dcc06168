/*
 * Picks the title art by language before each bring-in, so that a language changed in between
 * shows the next time, and plays the title's animations.
 */
#include "game/ui/title/UiTitle.h"

#include "engine/platform/Device.h"
#include "game/anim/PAnimRoot.h"
#include "game/data/LocalLanguage.h"
#include "game/ui/frame/UiBits.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

void UiTitle::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiTitle::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiTitle::In_BringIn(const std::string& animName) {
    bringInAnimation = animName;
    In_BringIn();
}

void UiTitle::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    const bool korean = LocalLanguage::currentLanguage() == SystemLanguage::Korean;
    SetShown(m_titleKor, korean);
    SetShown(m_titleEng, !korean);
}

void UiTitle::Anim_MoveTop() {
    // Without a MoveTop animation the title stays where it is.
    if (animRoot && animRoot->Has("MoveTop")) animRoot->Play("MoveTop");
}

}  // namespace loglark
