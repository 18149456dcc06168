#pragma once
// ItemScroller: the lantern carousel, the twin of the character carousel: every lantern on
// the line, owned ones lit (their OnOffGameObject on) and the centred one spinning, locked
// ones cold; under it the name, the achievement that opens it, and select (owned) or buy (only
// while the wallet holds the price). There are no ad or download buttons.

#include "engine/render/RendererComponent.h"
#include "engine/ui/Text.h"
#include "game/collection/CarouselScroller.h"

namespace loglark {

class LightItem;

class ItemScroller : public CarouselScroller {
public:
    static inline Ref<ItemScroller> ins;

    Ref<GameObject> selectButon;
    Ref<GameObject> unlockButton;
    Ref<GameObject> unlockButtonDisable;
    Ref<GameObject> lockButton;
    Ref<Text> lbName;
    Ref<Text> lbCost;
    Ref<Text> lbCostDisable;
    Ref<Text> textAchievementDesc;
    Ref<GameObject> achieveTitle;

    // The lanterns in carousel order (position i holds item id i + 1).
    std::vector<Ref<GameObject>>& listLightItem = mModels;

    static int IndexToId(int index) { return index + 1; }

    void Initlize();
    LightItem* CurrentData() const;

    // The owned (lit) or locked (cold) look; nothing for a model without an OnOffGameObject.
    static void ChangeMaterialColor(RendererComponent* renderer, GameObject* object, bool isUnlock);

    void Update_Buttons(LightItem* item);
    void Update_CharacterName(LightItem* item);
    void Update_AchieveTitle(LightItem* item);
    void Update_Button_Gold(LightItem* item);
    void Update_Button_Achievement(LightItem* item);
    void Update_Button_Unavailable();
    void Set_Buttons_PlayAble();

    void Btn_Select();
    void Btn_Unlock_GoldItem();
    // Loads "Main" (the select button has clicked already).
    void Exit();
    void ChangeBody_UnLock();
    void Unlock_ItemBody(int itemId);

    void Awake() override;
    void OnDestroy() override;

protected:
    bool IsOwnedModel(GameObject* model) const override;
    void OnCentredChanged(GameObject* model) override;
};

}  // namespace loglark
