/*
 * Checks the sound service that keeps separate channels for music, effects and interface sounds
 * and hands out sound boxes, and the button sound that uses it. A typical test changes something,
 * runs whole frames with Run, and then reads either the service's channels or the voices that the
 * silent device holds. The service is a singleton: Ready makes it from the stored preferences or
 * returns the living one, so stored values must be in place before it is made. The second fixture
 * puts SoundManager beside it, because a button sound goes to one service or the other, depending
 * on whether it has a clip of its own.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/sound/PButtonSound.h"
#include "game/sound/PSoundBox.h"
#include "game/sound/PSoundManager.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundPaths.h"
#include "tests/game/sound/SoundTestSupport.h"

namespace loglark {
namespace {

using loglark_test::SoundTest;
using P = PSoundManager;

class PSoundManagerTest : public SoundTest {
protected:
    // Built with the fixture object, before SetUp starts the application. VoicesOf compares clip
    // pointers, so these are told apart by identity and not by name. The 0.5 s of fx matters to
    // the mixing test, which counts on a copy having ended.
    std::shared_ptr<AudioClip> a = Clip("a", 2.0), b = Clip("b", 2.0), fx = Clip("fx", 0.5);
};

// Each round clears the store, writes its case and destroys the service at the end, because Ready
// returns a living service and would not take up the next case. The effect volume and mute each
// drive two channels, effects and interface.
TEST_F(PSoundManagerTest, ReadyMakesOneKeptServiceWithQuietChannelsFromTheStoredValues) {
    struct Case {
        float volumeBgm, volumeEffect;  // as stored (NaN: nothing stored)
        // As stored; -1 means nothing stored and, like 0, expects an unmuted channel.
        int muteBgm, muteEffect;
        float wantBgm, wantEffect;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), -1, -1, 1.0f, 1.0f},
        {0.25f, 0.5f, 1, 0, 0.25f, 0.5f},
        {7.0f, -1.0f, 0, 1, 1.0f, 0.0f},  // out of range: kept inside 0..1
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        if (!std::isnan(c.volumeBgm)) PlayerPrefs::SetFloat(P::KEY_VOLUME_BGM, c.volumeBgm);
        if (!std::isnan(c.volumeEffect)) PlayerPrefs::SetFloat(P::KEY_VOLUME_EFFECT, c.volumeEffect);
        if (c.muteBgm >= 0) PlayerPrefs::SetInt(P::KEY_MUTE_BGM, c.muteBgm);
        if (c.muteEffect >= 0) PlayerPrefs::SetInt(P::KEY_MUTE_EFFECT, c.muteEffect);
        P* s = P::Ready();
        EXPECT_EQ(P::Ready(), s);
        EXPECT_EQ(s->gameObject()->name(), "PSoundManager");
        EXPECT_TRUE(s->gameObject()->keptAcrossLoads());
        EXPECT_TRUE(s->mAudioBgm->loop());
        EXPECT_FALSE(s->mAudioEffect->loop());
        EXPECT_FALSE(s->isPlayingBgm());
        EXPECT_FLOAT_EQ(s->volumeBgm(), c.wantBgm);
        EXPECT_FLOAT_EQ(s->mAudioBgm->volume(), c.wantBgm);
        EXPECT_FLOAT_EQ(s->mAudioEffect->volume(), c.wantEffect);
        EXPECT_FLOAT_EQ(s->mAudioUi->volume(), c.wantEffect);
        EXPECT_EQ(s->muteBgm(), c.muteBgm == 1);
        EXPECT_EQ(s->mAudioBgm->mute(), c.muteBgm == 1);
        EXPECT_EQ(s->mAudioEffect->mute(), c.muteEffect == 1);
        EXPECT_EQ(s->mAudioUi->mute(), c.muteEffect == 1);
        DestroyImmediate(s->gameObject());
        EXPECT_FALSE(P::ins);
    }
}

// A setter that changes a value writes its preference and raises its event. One that finds the
// value already set does neither, so not even a key appears in the store.
TEST_F(PSoundManagerTest, SettersApplyStoreAndTellOnlyOnChange) {
    P* s = P::Ready();
    int mutes = 0, volumes = 0;
    s->onChangedMute.Add([&] { ++mutes; });
    s->onChangedEffectVolume.Add([&] { ++volumes; });
    s->SetVolumeBgm(0.4f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(P::KEY_VOLUME_BGM), 0.4f);
    s->SetVolumeEffect(0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(P::KEY_VOLUME_EFFECT), 0.3f);
    // Counted after both volume setters: the music volume does not raise the effect volume's
    // event.
    EXPECT_EQ(volumes, 1);
    s->SetMuteEffect(false);  // already so
    EXPECT_EQ(mutes, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(P::KEY_MUTE_EFFECT));
    s->SetMute(true);
    // SetMute changes music and effects one after the other and each change tells on its own,
    // hence 2. The single SetMuteBgm below makes it 3.
    EXPECT_EQ(mutes, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(P::KEY_MUTE_BGM), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(P::KEY_MUTE_EFFECT), 1);
    EXPECT_TRUE(s->mAudioBgm->mute() && s->mAudioEffect->mute() && s->mAudioUi->mute());
    s->SetMuteBgm(false);
    EXPECT_EQ(PlayerPrefs::GetInt(P::KEY_MUTE_BGM), 0);
    EXPECT_EQ(mutes, 3);
}

// A null clip is a no-op on these four entries: the device gets no voice at all, not even a silent
// one.
TEST_F(PSoundManagerTest, NothingPlaysForANullClip) {
    P* s = P::Ready();
    s->PlayOneShot(nullptr);
    s->PlayUiSound(nullptr);
    s->PlayEffect_Mix(nullptr);
    s->BGM_FadeIn(nullptr);
    EXPECT_TRUE(device().voices().empty());
}

TEST_F(PSoundManagerTest, AnInterfaceSoundCutsOffTheOneBefore) {
    P* s = P::Ready();
    s->PlayUiSound(a);
    Run(0.2);
    s->PlayUiSound(b);
    // Only 0.2 s of a's 2 s have passed, so its voice is gone because b took the channel, not
    // because it played out.
    EXPECT_TRUE(VoicesOf(a).empty());
    ASSERT_EQ(VoicesOf(b).size(), 1u);
    s->PlayUiSound(b);  // the same clip starts again
    EXPECT_EQ(VoicesOf(b).size(), 1u);
    s->PlayOneShot(fx);
    s->PlayOneShot(fx);
    EXPECT_EQ(VoicesOf(fx).size(), 2u);  // effects overlap
}

// A clip already played through PlayEffect_Mix is dropped until the buffer is cleared, every 0.2 s
// of real time. The buffer goes by clip, so a is not held back by fx.
TEST_F(PSoundManagerTest, MixedEffectsPlayOnceInEachClearingWindow) {
    P* s = P::Ready();
    Application::Step();
    s->PlayEffect_Mix(fx);
    s->PlayEffect_Mix(fx);
    s->PlayEffect_Mix(a);  // another clip is its own
    EXPECT_EQ(VoicesOf(fx).size(), 1u);
    EXPECT_EQ(VoicesOf(a).size(), 1u);
    Run(0.1);
    s->PlayEffect_Mix(fx);
    EXPECT_EQ(VoicesOf(fx).size(), 1u);
    Run(0.15);  // the 0.2 s window is over
    s->PlayEffect_Mix(fx);
    // The first copy is 0.25 s into its 0.5 s, so both sound together.
    EXPECT_EQ(VoicesOf(fx).size(), 2u);
    // The window runs on real time: a paused game does not hold the buffer.
    Time::SetTimeScale(0.0f);
    // Brings the first copy to its full 0.5 s and the second to 0.25 s. If the next call were
    // dropped, one voice would be left.
    Run(0.25);
    s->PlayEffect_Mix(fx);
    EXPECT_EQ(VoicesOf(fx).size(), 2u);  // the first copy played out meanwhile
    Time::SetTimeScale(1.0f);
}

// One channel carries the music, so a change is a fade-out of the old clip and then a fade-in of
// the new one, 0.5 s each.
TEST_F(PSoundManagerTest, MusicCrossesOverInHalfASecondOfRealTime) {
    P* s = P::Ready();
    s->SetVolumeBgm(0.8f);
    s->PlayBgmFade(a);  // nothing playing: starts at once, fading in
    EXPECT_EQ(s->clipCurrentBgm(), a);
    EXPECT_TRUE(s->isPlayingBgm());
    EXPECT_FLOAT_EQ(s->mAudioBgm->volume(), 0.0f);
    Time::SetTimeScale(0.0f);  // the fades run while the game is paused
    Run(0.25);
    // Halfway through the fade: 0.8 * 0.25 / 0.5 = 0.4. A frame moves the volume by 0.8 / 30,
    // about 0.027, so the tolerance covers one frame.
    EXPECT_NEAR(s->mAudioBgm->volume(), 0.4f, 0.03f);
    Run(0.3);
    EXPECT_FLOAT_EQ(s->mAudioBgm->volume(), 0.8f);

    s->PlayBgmFade(a);  // already the music
    EXPECT_FLOAT_EQ(s->mAudioBgm->volume(), 0.8f);
    s->PlayBgmFade(b);
    Run(0.25);
    // The old clip stays the current one until its fade-out has ended.
    EXPECT_EQ(s->clipCurrentBgm(), a);
    EXPECT_NEAR(s->mAudioBgm->volume(), 0.4f, 0.03f);
    Run(0.3);
    EXPECT_EQ(s->clipCurrentBgm(), b);
    EXPECT_TRUE(VoicesOf(a).empty());
    Run(0.55);
    EXPECT_FLOAT_EQ(s->mAudioBgm->volume(), 0.8f);
    Time::SetTimeScale(1.0f);

    // A change of mind during the fade-out: the last clip asked for wins.
    s->PlayBgmFade(a);
    Run(0.2);
    s->PlayBgmFade(fx);
    // Ends 0.9 s after the first request. That is enough whether the second request restarts the
    // fade-out (over at 0.7 s) or lets the running one finish (0.5 s).
    Run(0.7);
    EXPECT_EQ(s->clipCurrentBgm(), fx);
}

TEST_F(PSoundManagerTest, FadeOutClearsTheMusicAndStopEndsEverything) {
    P* s = P::Ready();
    s->BGM_FadeIn(a);
    Run(0.6);
    s->BGM_FadeOut();
    Run(0.3);
    EXPECT_TRUE(s->isPlayingBgm());
    Run(0.3);
    EXPECT_EQ(s->clipCurrentBgm(), nullptr);
    EXPECT_FALSE(s->isPlayingBgm());

    s->BGM_FadeIn(b);
    s->PlayBgmFade(a);  // fading out b for a ...
    s->StopBGM();       // ... stopped: a never comes
    // Long enough to expose a change left pending: a would have started after 0.5 s and its 2 s
    // would still be sounding.
    Run(1.0);
    EXPECT_EQ(s->clipCurrentBgm(), nullptr);
    EXPECT_TRUE(device().voices().empty());

    s->BGM_FadeIn(a);
    s->SetBGMLoop(false);
    EXPECT_FALSE(s->mAudioBgm->loop());
    // Works at once, without a fade: no frame is run before the checks.
    s->SetBgmNull();
    EXPECT_EQ(s->clipCurrentBgm(), nullptr);
    EXPECT_FALSE(s->isPlayingBgm());
}

TEST_F(PSoundManagerTest, SoundBoxesPlayOnTheEffectSettingsAndFadeAway) {
    P* s = P::Ready();
    s->SetVolumeEffect(0.6f);
    s->SetMuteEffect(true);
    // The box comes with the effect volume and mute that are set at this moment.
    PSoundBox* box = s->GetSoundBox();
    EXPECT_EQ(box->gameObject()->name(), "PSoundBox");
    EXPECT_FLOAT_EQ(box->mAudioSource->volume(), 0.6f);
    EXPECT_TRUE(box->mAudioSource->mute());
    s->SetMuteEffect(false);
    // Set on the box too, so the steps below do not depend on whether a box already handed out
    // follows the service.
    box->mAudioSource->SetMute(false);
    box->SetClip(a);
    box->SetLoop();
    box->Play();
    ASSERT_EQ(VoicesOf(a).size(), 1u);
    EXPECT_TRUE(VoicesOf(a)[0].loop);
    EXPECT_EQ(s->soundBoxes(), std::vector<PSoundBox*>{box});

    // Turns false once the object is destroyed. The box pointer itself must not be used after the
    // fade has ended.
    Ref<GameObject> boxObject(box->gameObject());
    box->FadeOutAndDestroy();
    EXPECT_TRUE(box->isDestroyAfterFadeOut());
    Run(0.1);
    box->mAudioSource->SetVolume(0.1f);  // turned down meanwhile: the fade never raises it
    Run(0.1);
    // A fade that simply wrote values falling evenly from 0.6 over half a second would put about
    // 0.36 here, louder than the 0.1 just set.
    EXPECT_LE(box->mAudioSource->volume(), 0.1f);
    Run(0.35);
    EXPECT_FALSE(boxObject);
    EXPECT_TRUE(VoicesOf(a).empty());
    EXPECT_TRUE(s->soundBoxes().empty());
}

class ButtonSoundTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        AudioClip::Register(std::string(SoundPaths::button), Clip("standard click", 0.2));
        // Lives until SetUp returns, so it covers both the placing and the frame in which the
        // manager starts.
        loglark_test::LogCapture quiet;  // the other sounds are missing here, and say so
        sm = SoundManager::Place();
        P::Ready();
        Application::Step();
    }
    SoundManager* sm = nullptr;
};

TEST_F(ButtonSoundTest, AButtonsOwnClipSoundsOnTheInterfaceChannelAfterEffectsAreMuted) {
    sm->ToggleMute();
    auto* go = GameObject::Create("button");
    auto* button = go->AddComponent<Button>();
    auto* sound = go->AddComponent<PButtonSound>();
    sound->clipClick = Clip("own click", 0.2);
    // No frame has run since the components were added, so the sound listens to the button from
    // AddComponent on.
    button->onClick.Invoke();
    ASSERT_EQ(VoicesOf(sound->clipClick).size(), 1u);
    EXPECT_GT(VoicesOf(sound->clipClick)[0].volume, 0.0f);
    EXPECT_FALSE(VoicesOf(sound->clipClick)[0].oneShot);  // the interface channel's own clip

    // Without a clip it is the standard click, which the effects mute silences.
    sound->clipClick = nullptr;
    sound->OnClick();
    // Muting does not refuse the sound: the voice exists, at volume 0.
    ASSERT_EQ(VoicesOf(sm->button.clip).size(), 1u);
    EXPECT_FLOAT_EQ(VoicesOf(sm->button.clip)[0].volume, 0.0f);

    // The interface channel follows its own service's mute.
    sound->clipClick = Clip("own click 2", 0.2);
    P::ins->SetMuteEffect(true);
    sound->OnClick();
    EXPECT_FLOAT_EQ(VoicesOf(sound->clipClick)[0].volume, 0.0f);
}

TEST_F(ButtonSoundTest, AGoneButtonSoundLeavesTheButtonWorking) {
    auto* go = GameObject::Create("button");
    auto* button = go->AddComponent<Button>();
    auto* sound = go->AddComponent<PButtonSound>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    DestroyImmediate(sound);
    // Had the destroyed sound left its listener behind, this click would reach it. With no clip of
    // its own it would ask for the standard click, which the last check looks for.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(VoicesOf(sm->button.clip).empty());
}

}  // namespace
}  // namespace loglark
