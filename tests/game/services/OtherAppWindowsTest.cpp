// The other-app windows: the install-reward panel and the Pipplo promotion, built from their
// templates.

#include <gtest/gtest.h>

#include "engine/platform/AddressOpener.h"
#include "game/data/Msg.h"
#include "game/ui/results/UiVideoPromotion.h"
#include "game/ui/services/ServiceWindowPrefabs.h"
#include "game/ui/shop/UiDescDownloadOpen.h"
#include "tests/game/ui/WindowTestSupport.h"

namespace window_test {
namespace {

class OtherAppWindowsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The templates must be registered before a test asks for a window by its prefab path.
        RegisterServiceWindowPrefabs();
    }
};

TEST_F(OtherAppWindowsTest, TheInstallPanelShowsTheGameOfTheConditionAndItsTexts) {
    PUtil::InstanceGameObject(UiDescDownloadOpen::kPrefab, root);
    // The panel is reachable through ins although it starts inactive.
    UiDescDownloadOpen* panel = UiDescDownloadOpen::ins;
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden until brought in";

    panel->SetDownloadApp(2);
    EXPECT_EQ(panel->imgPic->sprite(), panel->stZembra);
    EXPECT_EQ(panel->lbName->text(), "Zembra");
    // 0 and 3 lie on either side of the two known conditions. They are tried after 2, so keeping
    // Zembra shows that they are ignored.
    panel->SetDownloadApp(0);
    panel->SetDownloadApp(3);
    EXPECT_EQ(panel->imgPic->sprite(), panel->stZembra) << "another condition changes nothing";
    EXPECT_EQ(panel->lbName->text(), "Zembra");
    panel->SetDownloadApp(1);
    EXPECT_EQ(panel->imgPic->sprite(), panel->stPipplo);
    EXPECT_EQ(panel->lbName->text(), Msg::APP_PIPPLO());
    // Without this, one picture shared by both games would pass the checks above.
    EXPECT_NE(panel->stPipplo, panel->stZembra);

    panel->In_BringIn();
    Run(0.5);
    EXPECT_TRUE(panel->isBroughtIn());
    EXPECT_EQ(panel->m_lbDesc->text(), Msg::RewardAfterInstall());
    EXPECT_EQ(panel->m_lbOpen->text(), Msg::OpenAfterInstall());
    // Guards against a missing text table: two empty texts would compare equal above.
    EXPECT_FALSE(panel->m_lbDesc->text().empty());
}

TEST_F(OtherAppWindowsTest, ThePromotionStartsHiddenAndItsButtonOpensPipplosStorePage) {
    // Drops addresses recorded by other tests, since the whole list is compared below.
    engine::AddressOpener::Reset();
    PUtil::InstanceGameObject(UiVideoPromotion::kPrefab, root);
    UiVideoPromotion* promotion = UiVideoPromotion::ins;
    ASSERT_TRUE(promotion);
    EXPECT_FALSE(promotion->gameObject()->activeSelf());
    // activeSelf is the object's own flag, so it can be true while the hidden window above keeps
    // the body off the screen.
    EXPECT_TRUE(promotion->body->activeSelf()) << "its content is ready for the first Show";
    promotion->Show();
    EXPECT_TRUE(promotion->gameObject()->activeSelf());
    EXPECT_EQ(promotion->lbName->text(), "Pipplo");
    promotion->MovePipploApp();
    EXPECT_EQ(engine::AddressOpener::recorded(), std::vector<std::string>{"market://details?id=quorvel.games.pipplo"});
    promotion->Hide();
    EXPECT_FALSE(promotion->gameObject()->activeSelf());
}

}  // namespace
}  // namespace window_test
