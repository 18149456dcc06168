/*
 * Runs small animation, colour and sound components through simulated frames and compares what
 * they leave on transforms, sprite colours, particles and the effect channel. Time moves only when
 * a test calls Frames or Seconds, so the expected values follow from durations such as 0.3 s up
 * and 0.3 s down. Where a component acts on activation, its object is switched off first, its
 * fields are filled in, and only then is it switched on. Setting the time scale to 0 tells
 * components on real time from those on game time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/AutoInactiveLoopEffect.h"
#include "game/anim/AutoSpin.h"
#include "game/anim/ColorCatched.h"
#include "game/anim/LoopArrow.h"
#include "game/anim/LoopRotation.h"
#include "game/anim/PAnimBuilder.h"
#include "game/anim/PAnim_SoundPlay.h"
#include "game/anim/SimpleAnim_Bounce.h"
#include "game/anim/SimpleAnim_Focusing.h"
#include "game/anim/Simple_PAnimPlayer.h"
#include "game/anim/SpriteAlpha.h"
#include "game/sound/PSoundManager.h"
#include "tests/game/anim/AnimTestFixture.h"

using namespace loglark;

namespace {

using SimpleAnimTest = loglark_test::AnimTest;

float Y(const GameObject* go) { return go->transform()->localPosition().y; }

TEST_F(SimpleAnimTest, BounceGoesUpAndDownAndResumesFromWhereItStopped) {
    GameObject* go = GameObject::Create("bouncer");
    auto* bounce = go->AddComponent<SimpleAnim_Bounce>();
    // The test never assigns myTn, so the component itself must have taken its own transform.
    EXPECT_EQ(bounce->myTn, go->transform());
    float top = 0.0f, bottomAfterTop = 20.0f;
    for (int i = 0; i < 40; ++i) {  // 0.3 s up, 0.3 s down
        Frames(1);
        top = std::max(top, Y(go));
        // Only frames after i = 25 count for the low point. The small heights of the first frames
        // would otherwise pass as the return to 0. The start value of 20 makes the check fail if
        // the object never comes down.
        if (i > 25) bottomAfterTop = std::min(bottomAfterTop, Y(go));
    }
    EXPECT_NEAR(top, 20.0f, 1e-4f);
    EXPECT_NEAR(bottomAfterTop, 0.0f, 1e-4f);
    Seconds(0.1);  // on the way up again
    EXPECT_GT(Y(go), 0.0f);
    EXPECT_LT(Y(go), 20.0f);

    go->SetActive(false);
    const float stopped = Y(go);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Y(go), stopped);
    go->SetActive(true);
    Frames(1);
    EXPECT_GT(Y(go), stopped);  // no jump back to 0: towards 20 from here
    Seconds(0.3);
    // One frame plus 0.3 s is slightly more than one rise, so the sample can lie a little off the
    // peak. Hence the tolerance of 1.
    EXPECT_NEAR(Y(go), 20.0f, 1.0f);
    // Stop holds the object at its present height and does not put it back to the start.
    bounce->Stop();
    const float halted = Y(go);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Y(go), halted);
}

TEST_F(SimpleAnimTest, FocusingPulsesOnceWhenEnabled) {
    GameObject* go = GameObject::Create("focus");
    go->AddComponent<SimpleAnim_Focusing>();
    Seconds(0.3);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-4f);
    // The way back from 1.5 to 1 takes another 0.3 s. Two extra steps make sure the last value has
    // been written.
    Seconds(0.3 + 2 * kStep);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);

    GameObject* quiet = GameObject::Create("quiet");
    quiet->SetActive(false);
    // The flag has to be cleared while the object is inactive, because activation is what starts
    // the pulse.
    quiet->AddComponent<SimpleAnim_Focusing>()->startWithEnable = false;
    quiet->SetActive(true);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(quiet->transform()->localScale().x, 1.0f);
}

TEST_F(SimpleAnimTest, SpriteFadeOutAfterAHalfFadeInStartsFromOne) {
    GameObject* go = GameObject::Create("sprites");
    auto* a = go->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    b->SetColor({1, 0, 0, 1});
    auto* fader = go->AddComponent<SpriteAlpha>();
    // The null entry checks that a gap in the list does not break a fade.
    fader->m_spriteAll = {a, b, nullptr};
    EXPECT_FLOAT_EQ(fader->fadeTime(), 0.3f);
    fader->FadeIn();
    EXPECT_FLOAT_EQ(a->color().a, 0.0f);
    Seconds(0.15);
    // Half of the 0.3 s fade gives an alpha of 0.5. Sprite b began red, so the white checked next
    // was written by the fade.
    EXPECT_NEAR(b->color().a, 0.5f, 1e-3f);
    EXPECT_EQ(Vector3(b->color()), Vector3(1, 1, 1));  // white
    fader->FadeOut();
    Frames(1);
    // Alpha was about 0.5 a frame ago. A value above 0.9 shows that the fade out begins at 1, not
    // at the alpha reached so far.
    EXPECT_GT(a->color().a, 0.9f);
    Seconds(0.3);
    EXPECT_NEAR(a->color().a, 0.0f, 1e-4f);
    EXPECT_NEAR(b->color().a, 0.0f, 1e-4f);
}

TEST_F(SimpleAnimTest, PlayerPlaysItsAnimationWhenShown) {
    GameObject* holder = GameObject::Create("anims");
    auto* root = holder->AddComponent<PAnimRoot>();
    int plays = 0;
    PAnimBuilder::Call(root->AddAnimation("Shine"), [&] { ++plays; });

    GameObject* shown = GameObject::Create("shown");
    shown->SetActive(false);
    auto* player = shown->AddComponent<Simple_PAnimPlayer>();
    player->animRoot = root;
    player->animName = "Shine";
    shown->SetActive(true);
    EXPECT_EQ(plays, 1);
    shown->SetActive(false);
    shown->SetActive(true);
    EXPECT_EQ(plays, 2);

    // Waking hidden: no play until the object is shown.
    GameObject* later = GameObject::Create("later");
    later->SetActive(false);
    auto* hiddenPlayer = later->AddComponent<Simple_PAnimPlayer>();
    hiddenPlayer->animRoot = root;
    hiddenPlayer->animName = "Shine";
    // With this flag the first activation switches the object off again without playing. The
    // second one plays.
    hiddenPlayer->startWithInactive = true;
    later->SetActive(true);
    EXPECT_FALSE(later->activeSelf());
    EXPECT_EQ(plays, 2);
    later->SetActive(true);
    EXPECT_EQ(plays, 3);
}

TEST_F(SimpleAnimTest, LoopEffectStopsHidesItselfAndRestartsWhenShownAgain) {
    GameObject* effect = GameObject::Create("effect");
    effect->SetActive(false);
    auto* particles = effect->AddComponent<ParticleSystem>();
    // Without this the particles could start by themselves, and the emission checked below would
    // not prove that the loop effect started them.
    particles->main.playOnAwake = false;
    auto* loop = effect->AddComponent<AutoInactiveLoopEffect>();
    loop->particleAll = {particles};
    effect->SetActive(true);
    EXPECT_TRUE(particles->isEmitting());
    // Emission lasts 2 s and the object stays active for 2 s more, so particles already in the air
    // can fade. The extra step carries the clock just past the first limit.
    Seconds(2.0 + kStep);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_TRUE(effect->activeSelf());
    Seconds(2.0);
    EXPECT_FALSE(effect->activeSelf());

    // Hidden early: stopped at once; shown again: the whole sequence from the start.
    effect->SetActive(true);
    Seconds(1.0);
    effect->SetActive(false);
    EXPECT_FALSE(particles->isEmitting());
    effect->SetActive(true);
    // 1 s ran before hiding. A timer that continued would stand at 2.5 s and have stopped the
    // emission, so still emitting means it began again at 0.
    Seconds(1.5);
    EXPECT_TRUE(particles->isEmitting());
    Seconds(2.0);
    EXPECT_TRUE(effect->activeSelf());
    Seconds(1.0);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(SimpleAnimTest, ArrowLoopsOnRealTimeAndCallsItsEventsEachRound) {
    GameObject* arrow = GameObject::Create("arrow");
    arrow->SetActive(false);
    arrow->transform()->SetLocalPosition({0, 5, 0});
    auto* loop = arrow->AddComponent<LoopArrow>();
    // The target is a local position, not an offset: the arrow peaks at 15, not at 5 + 15 = 20.
    loop->targetPos = {0, 15, 0};
    int rounds = 0;
    loop->myEvent.push_back([&] { ++rounds; });
    // With game time stopped, movement can only come from real time.
    Time::SetTimeScale(0.0f);
    arrow->SetActive(true);
    EXPECT_EQ(loop->original, Vector3(0, 5, 0));
    EXPECT_EQ(rounds, 1);
    Seconds(0.3);
    EXPECT_NEAR(Y(arrow), 15.0f, 1e-4f);
    Seconds(0.3);
    EXPECT_NEAR(Y(arrow), 5.0f, 1e-4f);
    // A round lasts 0.6 s and calls the events as it begins. After 1.9 s in total, rounds have
    // begun at 0, 0.6, 1.2 and 1.8, which makes 4.
    Seconds(1.3);
    EXPECT_EQ(rounds, 4);
    arrow->SetActive(false);
    const float stopped = Y(arrow);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Y(arrow), stopped);
}

TEST_F(SimpleAnimTest, RotatorsTurnOnGameTime) {
    GameObject* wheel = GameObject::Create("wheel");
    wheel->AddComponent<LoopRotation>()->speed = 90.0f;
    GameObject* spinner = GameObject::Create("spinner");
    spinner->transform()->SetLocalEulerAngles({0, 90, 0});
    auto* spin = spinner->AddComponent<AutoSpin>();
    // The length of 2 must not double the speed: 45 degrees are expected after 1 s, not 90.
    // Turning about the world's x instead would tilt up into z, which is checked to stay 0.
    spin->axis = {2, 0, 0};  // its own x: the world's -z after the 90 degree turn
    spin->speed = 45.0f;
    GameObject* still = GameObject::Create("still");
    still->AddComponent<AutoSpin>()->speed = 45.0f;
    // A zero axis gives no direction to turn about, so the rotation has to stay the identity.
    still->GetComponent<AutoSpin>()->axis = Vec3::zero;
    Seconds(1.0);
    EXPECT_NEAR(wheel->transform()->localEulerAngles().y, 90.0f, 1e-2f);
    const Vector3 up = spinner->transform()->up();
    EXPECT_NEAR(up.y, std::cos(45.0f * Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(up.z, 0.0f, 1e-3f);
    EXPECT_EQ(still->transform()->localRotation(), QuaternionIdentity());
    Time::SetTimeScale(0.0f);
    const Quaternion held = wheel->transform()->localRotation();
    Seconds(1.0);
    EXPECT_EQ(wheel->transform()->localRotation(), held);
}

TEST_F(SimpleAnimTest, ColorsByIndexTakeTheFirstMatchElseWhite) {
    auto* colors = GameObject::Create("colors")->AddComponent<ColorCatched>();
    EXPECT_EQ(colors->GetColor(0), Color(1, 1, 1, 1));
    // Index 1 is listed twice, and the earlier red entry wins over the blue one.
    colors->datas = {{1, {1, 0, 0, 1}}, {2, {0, 1, 0, 1}}, {1, {0, 0, 1, 1}}};
    EXPECT_EQ(colors->GetColor(1), Color(1, 0, 0, 1));
    EXPECT_EQ(colors->GetColor(2), Color(0, 1, 0, 1));
    EXPECT_EQ(colors->GetColor(3), Color(1, 1, 1, 1));
}

TEST_F(SimpleAnimTest, SoundStepPlaysOnTheEffectChannel) {
    auto clip = AudioClip::Create("ping", 8000, 1, std::vector<float>(8000, 0.1f));
    auto* step = GameObject::Create("sound")->AddComponent<PAnim_SoundPlay>();
    step->Play();  // no clip, no manager: nothing
    step->clip = clip;
    step->Play();  // no manager yet: nothing
    // The two earlier Play calls are dropped, not queued: the channel is still silent once the
    // manager exists.
    PSoundManager* sound = PSoundManager::Ready();
    ASSERT_NE(sound->mAudioEffect.get(), nullptr);
    EXPECT_FALSE(sound->mAudioEffect->isPlaying());
    step->delay = 0.2f;
    step->Play();
    Seconds(0.1);
    EXPECT_FALSE(sound->mAudioEffect->isPlaying());
    // 0.1 + 0.15 = 0.25 s, just past the delay of 0.2 s.
    Seconds(0.15);
    EXPECT_TRUE(sound->mAudioEffect->isPlaying());
}

}  // namespace
