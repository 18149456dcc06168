/*
 * Fills in the hint's text before each bring-in rather than once on waking, so it follows what Msg
 * returns at that moment.
 */
#include "game/ui/title/UiGuideBgm.h"

#include "game/data/Msg.h"
#include "game/ui/frame/UiBits.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiGuideBgm::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiGuideBgm::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiGuideBgm::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    uibits::SetLabel(m_lbDesc, Msg::Bgm_Guide_1());
}

}  // namespace loglark
