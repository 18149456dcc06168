#pragma once
// BackgroundManager: cross-fades the scene backdrop of each concept.

#include <vector>

#include "game/Common.h"

namespace loglark {

class Background;

class BackgroundManager : public Component {
public:
    static inline Ref<BackgroundManager> ins;

    std::vector<Ref<Background>> background;  // one per concept, entry concept - 1
    bool mActiveEvent = false;
    int mCurrentIndex = 0;
    int mNextIndex = 0;

    void OnConceptChange(int _concept);
    void ConceptChage_Skip(int concpet);
    static int ConceptToIndex(int _concept) { return _concept - 1; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Change(int _concept, float wait);
    Routine Co_Change(float wait);
    // The backdrop at an index; null, with a warning, when the scene set none there.
    Background* At(int index) const;
};

}  // namespace loglark
