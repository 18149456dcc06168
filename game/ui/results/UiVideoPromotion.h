#pragma once
// UiVideoPromotion: a small window that promotes the maker's game Pipplo after a run; its
// button opens Pipplo's store page. It starts hidden; the result screen shows it.

#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiVideoPromotion : public Component {
public:
    static inline Ref<UiVideoPromotion> ins;
    static constexpr const char* kPrefab = "PUI/UiVideoPromotion";

    Ref<GameObject> body;
    Ref<Text> lbName;

    void Show();
    void Hide();
    void MovePipploApp();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
