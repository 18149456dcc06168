#pragma once
// UiShopItem: one slot of the shop's grid, showing one row of the shop table: the coins it
// gives, and the button of its kind. An ad row gives its coins after a rewarded ad; an in-app
// row gives them when pressed, counts towards the shop achievement and may earn its rewards,
// which the reward box shows once the coin message has closed.
//
// A slot that holds no row stays hidden.

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "game/Common.h"
#include "game/data/ChartData_Inapp.h"
#include "game/rules/Enums.h"

namespace loglark {

class PResult;

class UiShopItem : public Component {
public:
    ChartData_Inapp data;
    bool hasData = false;
    Ref<GameObject> bg_ads;
    Ref<GameObject> bg_inapp;
    Ref<GameObject> btn_ads;
    Ref<GameObject> btn_inapp;
    Ref<Text> lbValue;

    void SetData(const ChartData_Inapp& _data);
    void UpdateDisplay();

    void Btn_ShowAds();
    void Btn_ShowAds_Result(const PResult& r);
    void Btn_Purchase();
    void After_PurchaseSuccess(AskResult result);

private:
    // The message box, over the shop.
    static void ShowMessage(const std::string& message, std::function<void(AskResult)> onResult);
};

}  // namespace loglark
