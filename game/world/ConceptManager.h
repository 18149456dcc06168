#pragma once
// ConceptManager: the map (concept) the run is on. It advances every two game days and
// announces changes on the event hub.

#include "game/Common.h"
#include "game/rules/Enums.h"

namespace loglark {

class ConceptManager : public Component {
public:
    static inline Ref<ConceptManager> ins;

    bool mActiveEvent = false;

    // 1 to 10: what is shown and used for content.
    // Named Concept: "concept" is a keyword of the language.
    int Concept() const { return mConcept; }
    // Without the upper bound: drives the difficulty.
    int conceptReal() const { return mConceptReal; }

    void NextConcept();
    float RemainNextConcept() const;
    void SetConcept_NoEvent(int n);
    void SetConcept_Test(int n);
    void TestConcept() { NextConcept(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnChangedDayNightState(DayNightState state);
    int mConcept = 1;
    int mConceptReal = 1;
};

}  // namespace loglark
