// The main screen's links, and the scrolling of tiled images alone and in step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/AddressOpener.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/rules/SceneCarry.h"
#include "game/ui/title/Utilities.h"
#include "game/util/AppInfo.h"
#include "game/util/RawImageScroll.h"
#include "tests/support/EngineFixture.h"

using namespace loglark;

namespace {

class UtilitiesTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddressOpener::Reset();
        AppInfo::Reset();
        SceneCarry::ResetAll();
    }
    void TearDown() override {
        AppInfo::Reset();
        AddressOpener::Reset();
        EngineTest::TearDown();
    }

    static RawImage* Tiled(const char* name, bool isStatic, float speed) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* image = go->AddComponent<RawImage>();
        auto* scroll = go->AddComponent<RawImageScroll>();
        scroll->isStaticMove = isStatic;
        scroll->speed = speed;
        return image;
    }
};

TEST_F(UtilitiesTest, TheLinksOpenTheirSettingsAndNothingWhenASettingIsEmptyOrRefused) {
    Utilities::RateApp();
    Utilities::OpenFacebookPage();  // no page set
    Utilities::OpenTwitterPage();
    EXPECT_EQ(AddressOpener::recorded(), std::vector<std::string>{"market://details?id=quorvel.games.loglark"});

    AddressOpener::ClearRecorded();
    AppInfo::Current().FACEBOOK_LINK = "https://example.com/loglark";
    AppInfo::Current().COMMUNITY_LINK = "http://example.com/plain";  // not https: refused
    Utilities::OpenFacebookPage();
    Utilities::OpenTwitterPage();
    EXPECT_EQ(AddressOpener::recorded(), std::vector<std::string>{"https://example.com/loglark"});
    Utilities::ButtonClickSound();  // no sound manager in this scene: nothing to play, no crash
}

TEST_F(UtilitiesTest, TiledImagesScrollAloneOrAllInStepWithTheSharedOffset) {
    RawImage* alone = Tiled("Alone", false, 0.3f);
    RawImage* a = Tiled("A", true, 0.25f);
    RawImage* b = Tiled("B", true, 0.25f);
    loglark_test::StepCoreFrames(2, 0.05);
    // Alone: 0.3 a second for 0.1 s. In step: each image advances the shared offset, and every
    // one of them shows the offset as it stands after its own step.
    EXPECT_NEAR(alone->uvRect().x, 0.03f, 1e-6f);
    EXPECT_NEAR(alone->uvRect().y, 0.03f, 1e-6f);
    EXPECT_NEAR(RawImageScroll::moveX, 4 * 0.25f * 0.05f, 1e-6f);
    EXPECT_NEAR(std::max(a->uvRect().x, b->uvRect().x), RawImageScroll::moveX, 1e-6f);
    EXPECT_NEAR(std::abs(a->uvRect().x - b->uvRect().x), 0.25f * 0.05f, 1e-6f);
    EXPECT_EQ(alone->uvRect().width, 1.0f) << "the size of the rectangle is left alone";

    // Long scrolling stays within one texture unit (the pattern repeats), so it never jerks.
    loglark_test::StepCoreFrames(400, 0.05);
    EXPECT_GE(alone->uvRect().x, 0.0f);
    EXPECT_LT(alone->uvRect().x, 1.0f);
    EXPECT_NEAR(alone->uvRect().x, 0.03f * 201 - std::floor(0.03f * 201), 1e-3f);
    EXPECT_GE(RawImageScroll::moveY, 0.0f);
    EXPECT_LT(RawImageScroll::moveY, 1.0f);
}

}  // namespace
