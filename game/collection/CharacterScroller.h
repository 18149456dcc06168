#pragma once
// CharacterScroller: the character carousel. Every character stands on the line as its figure,
// owned ones in their own colours (the centred one spinning), locked ones in the flat lock
// colour. Under it the centred character's name and one group of buttons: select it (owned),
// buy it (only while the wallet holds the price), open it by rewarded ads (watched/needed), or
// the achievement that opens it, with the other game's page and a download button when that
// achievement is another game's install. A character no rule opens shows only the lock.
//
// After an unlock the reward box shows the achievement rewards it caused.

#include "engine/render/RendererComponent.h"
#include "engine/ui/Text.h"
#include "game/anim/SimpleAnim_Focusing.h"
#include "game/collection/CarouselScroller.h"

namespace loglark {

class Character;
class PResult;

class CharacterScroller : public CarouselScroller {
public:
    static inline Ref<CharacterScroller> ins;

    // Colour of locked figures. Opaque: a material below full alpha is drawn faded, and a
    // locked figure must still show as a dark silhouette.
    Color lockColor{0, 0, 0, 1};

    Ref<GameObject> selectButon;
    Ref<GameObject> unlockButton;
    Ref<GameObject> unlockButtonDisable;
    Ref<GameObject> adsButton;
    Ref<GameObject> lockButton;
    Ref<GameObject> lock_download;
    Ref<Text> lbName;
    Ref<Text> lbCost;
    Ref<Text> lbCostDisable;
    Ref<Text> lbAdsCondition;
    Ref<Text> textAchievementDesc;
    Ref<GameObject> achieveTitle;
    Ref<SimpleAnim_Focusing> animFocusingAds;

    // The figures in carousel order (position i holds character id i + 1).
    std::vector<Ref<GameObject>>& listCharacter = mModels;

    void Initlize();

    // The Character of the centred figure, or null.
    Character* CurrentData() const;

    void Update_Buttons(Character* character);
    void Update_CharacterName(Character* character);
    void Update_AchieveTitle(Character* character);
    void Update_Button_Gold(Character* character);
    void Update_Button_Ads(Character* character);
    void Update_Button_Ads_Value(Character* character);
    void Update_Button_Achievement(Character* character);
    void Update_Button_Unavailable();
    void Set_Buttons_PlayAble();

    // "_Color" of every material of the renderer: white, or the ColorCatched colours.
    static void ChangeMaterialColor_Unlock(RendererComponent* renderer, Color color);
    static void ChangeMaterialColor_Lock(RendererComponent* renderer, Color color);

    void SelectButton();
    void UnlockButton();
    void Btn_CharacterForAds();
    // The rewarded ad's answer: a watched ad counts (and opens the character once enough are).
    void Btn_CharacterForAds_Result(const PResult& r);
    void Btn_DownLoad_Open();
    void Exit();
    void ChangeBody_UnLock();
    void Unlock_CharBody(int charId);

    void Awake() override;
    void OnDestroy() override;

protected:
    bool IsOwnedModel(GameObject* model) const override;
    void OnCentredChanged(GameObject* model) override;

private:
    Routine Co_AdWatched();
    // Owned or locked look of a figure (every renderer of it: its parts share the figure's
    // material, a glow has its own).
    void Recolour(GameObject* model, bool owned) const;
};

}  // namespace loglark
