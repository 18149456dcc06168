#pragma once
// UiTitle: the game's title art, Korean or the other languages'. The logo scene brings it in
// with its "BringIn"; the main scene shows it at once ("BringIn_Now") while the game prepares,
// then moves it to the top of the screen ("MoveTop").

#include <string>

#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiTitle : public PUiBase {
public:
    static inline Ref<UiTitle> ins;

    Ref<GameObject> m_titleKor;
    Ref<GameObject> m_titleEng;

    using PUiBase::In_BringIn;
    // Uses `animName` for this and later bring-ins.
    void In_BringIn(const std::string& animName);
    void Anim_MoveTop();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
};

}  // namespace loglark
