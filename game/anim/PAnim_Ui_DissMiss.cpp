/*
 * Closes a window as an animation step, by finding the PUiBase on the target and calling
 * In_DissMiss.
 */
#include "game/anim/PAnim_Ui_DissMiss.h"

#include "game/ui/frame/PUiBase.h"

namespace loglark {

void PAnim_Ui_DissMiss::Play() { StartStep(true); }

void PAnim_Ui_DissMiss::Stop() { KillAll(); }

void PAnim_Ui_DissMiss::FillTargetByCommonTarget() {}

// The delay is not copied from a common target either, so it has to be set on the step itself.
void PAnim_Ui_DissMiss::FillDelayByCommonTarget() {}

void PAnim_Ui_DissMiss::Action() {
    if (!RequireTarget(target != nullptr, "PAnim_Ui_DissMiss")) return;
    if (PUiBase* window = target->GetComponent<PUiBase>())
        window->In_DissMiss();
    else
        Log::Error("PAnim_Ui_DissMiss on '" + name() + "': '" + target->gameObject()->name() + "' is no window");
}

}  // namespace loglark
