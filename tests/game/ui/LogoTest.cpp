// The first scene's sequence: the logo fades in and out over about three real seconds, then
// the loading blind in a new colour and the title come, and the main scene follows.

#include "engine/core/SceneManager.h"
#include "game/rules/SceneCarry.h"
#include "game/ui/title/LogoScene.h"
#include "game/ui/title/UiLoadingBlind.h"
#include "game/ui/title/UiLogo.h"
#include "game/ui/title/UiTitle.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

class Logo : public RunWindowTest {
protected:
    void TearDown() override {
        SceneCarry::ResetAll();
        RunWindowTest::TearDown();
    }
};

TEST_F(Logo, LogoThenBlindAndTitleThenTheMainScene) {
    int mainBuilt = 0;
    SceneManager::RegisterScene("Main", [&mainBuilt] { ++mainBuilt; });
    auto* blind = Make<UiLoadingBlind>(layout::BuildUiLoadingBlind);
    auto* title = Make<UiTitle>(layout::BuildUiTitle);
    auto* logo = Make<UiLogo>(layout::BuildUiLogo);
    EXPECT_FALSE(logo->gameObject()->activeSelf()) << "hidden until played";
    const int colourBefore = UiLoadingBlind::mSelectedColorIndex;
    GameObject::Create("LogoScene")->AddComponent<LogoScene>();
    Run(0.6);
    EXPECT_TRUE(logo->isPlaying);
    EXPECT_GT(logo->logo->alpha(), 0.2f);
    EXPECT_FALSE(blind->gameObject()->activeSelf());
    Run(1.0);
    EXPECT_NEAR(logo->logo->alpha(), 1.0f, 1e-4f) << "held at full for a second";
    Run(0.9);
    EXPECT_TRUE(logo->isPlaying);
    EXPECT_LT(logo->logo->alpha(), 0.5f) << "fading out";
    Run(0.7);
    EXPECT_FALSE(logo->isPlaying);
    EXPECT_TRUE(blind->isBroughtIn());
    EXPECT_TRUE(title->isBroughtIn());
    EXPECT_NE(UiLoadingBlind::mSelectedColorIndex, colourBefore) << "a new colour each start";
    EXPECT_EQ(mainBuilt, 0);
    Run(title->GetAnimLength("BringIn") + 0.2);
    EXPECT_EQ(mainBuilt, 1);
}

}  // namespace
}  // namespace window_test
