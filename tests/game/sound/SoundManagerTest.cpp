/*
 * Checks the manager that plays the game's short sounds and its one music channel. Short sounds go
 * through PlaySound, which limits and scales the copies of each sound. Music moves between
 * Playing, Paused and Stopped, with fades laid over those states, so the state can already say
 * Stopped while the channel is still heard. The music and mute switches live in PlayerPrefs and
 * are announced through static events. Those events and conceptSource outlive a test, so whatever
 * a test hooks into them with its own locals must be taken out again.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/PlayerPrefs.h"
#include "game/rules/GameMessage.h"
#include "game/sound/BGMPrefab.h"
#include "game/sound/BGM_Player.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundPaths.h"
#include "tests/game/sound/SoundTestSupport.h"

namespace loglark {
namespace {

using loglark_test::SoundTest;

// Registers the short sounds at 1 s each, so that fractions of a clip read directly as seconds,
// and the tunes at 8 s, longer than the stretches over which a playing position is followed.
class SoundManagerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        for (std::string_view p : {SoundPaths::button, SoundPaths::coin, SoundPaths::rotateTrunk, SoundPaths::hitTrunk,
                                   SoundPaths::screenOut, SoundPaths::gameOver, SoundPaths::tick, SoundPaths::rewarded,
                                   SoundPaths::dash_run, SoundPaths::objectOut})
            AudioClip::Register(std::string(p), Clip(std::string(p), 1.0));
        AudioClip::Register(std::string(SoundPaths::title), Clip("title", 8.0));
        for (int c = 1; c <= 10; ++c) {
            const std::string path = SoundPaths::ConceptBgm(c);
            // The map tunes are registered as loaders, not as clips, so clipLoads shows when and
            // how often each is really fetched. The loader captures the fixture and may run only
            // while this test object lives.
            Resources::Register<AudioClip>(path, [this, path] {
                ++clipLoads[path];
                return Clip(path, 8.0);
            });
        }
    }
    // The manager as the game places it, started.
    SoundManager* Make() {
        // Place makes the manager or returns the existing one. The frame after it lets the manager
        // start, which is when a stored mute has to be in force.
        SoundManager* sm = SoundManager::Place();
        Application::Step();
        return sm;
    }
    // The single voice of the current music clip; paused and waiting voices count too. An ASSERT
    // cannot be used in a function that returns a value, so an empty result is reported by EXPECT
    // and answered with a default voice instead of indexing nothing.
    static SilentAudioDevice::Voice MusicVoice(SoundManager* sm) {
        auto v = VoicesOf(sm->audioMusic->clip());
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? SilentAudioDevice::Voice{} : v[0];
    }
    std::map<std::string, int> clipLoads;
};

// Copy n of a sound plays at scale / n: 1, 0.5, 0.33 and so on to 1/7, about 0.14. An eighth is
// dropped while seven slots are taken. A slot is freed after 0.7 of the clip, not at its end, so
// more than seven voices can sound at once.
TEST_F(SoundManagerTest, CopiesOfOneSoundAreLimitedScaledAndFreedAfterSevenTenthsOfTheClip) {
    SoundManager* sm = Make();
    for (int i = 0; i < 8; ++i) sm->PlaySound(sm->coin, true, 1.0f);
    auto copies = VoicesOf(sm->coin.clip);
    ASSERT_EQ(copies.size(), 7u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_TRUE(copies[i].oneShot);
        EXPECT_NEAR(copies[i].volume, 1.0f / static_cast<float>(i + 1), 1e-6) << "copy " << i + 1;
    }
    EXPECT_EQ(sm->coin.simultaneousPlayCount, 7);
    EXPECT_EQ(sm->tick.simultaneousPlayCount, 0);  // each sound counts its own copies

    // 39 frames, 0.65 s, still short of the 0.7 s at which the slots of a 1 s clip are freed. The
    // 0.1 s further down leads to 0.75 s, past it.
    Run(0.65);
    EXPECT_EQ(sm->coin.simultaneousPlayCount, 7);
    sm->PlaySound(sm->coin, true, 1.0f);
    EXPECT_EQ(VoicesOf(sm->coin.clip).size(), 7u);  // still full
    Run(0.1);
    EXPECT_EQ(sm->coin.simultaneousPlayCount, 0);
    sm->PlaySound(sm->coin, true, 1.0f);
    copies = VoicesOf(sm->coin.clip);
    ASSERT_EQ(copies.size(), 8u);  // the first seven still sound out their last 0.25 s
    // With the count back at 0 this is copy 1 again, at full scale, even though older copies are
    // still sounding.
    EXPECT_FLOAT_EQ(copies.back().volume, 1.0f);

    // Without auto scaling every copy plays at the given scale.
    sm->PlaySound(sm->tick, false, 0.5f);
    sm->PlaySound(sm->tick, false, 0.5f);
    for (const auto& v : VoicesOf(sm->tick.clip)) EXPECT_FLOAT_EQ(v.volume, 0.5f);
}

// The object hit plays objectOut, not hitTrunk. A click takes a slot like a direct PlaySound.
TEST_F(SoundManagerTest, ClickAndObjectHitAreTheirSounds) {
    SoundManager* sm = Make();
    sm->PlayClick();
    sm->PlayObjectHit();
    EXPECT_EQ(VoicesOf(sm->button.clip).size(), 1u);
    EXPECT_EQ(VoicesOf(sm->objectOut.clip).size(), 1u);
    EXPECT_EQ(sm->button.simultaneousPlayCount, 1);
}

TEST_F(SoundManagerTest, SlotsComeBackWhenTheManagerIsSwitchedOffMidSound) {
    SoundManager* sm = Make();
    sm->PlaySound(sm->coin);
    sm->PlaySound(sm->coin);
    // No frame runs between off and on, so the slots must be given back by the switching itself.
    // Otherwise these two copies could hold 2 of the 7 slots with nothing left to free them.
    sm->gameObject()->SetActive(false);
    sm->gameObject()->SetActive(true);
    EXPECT_EQ(sm->coin.simultaneousPlayCount, 0);
    sm->PlaySound(sm->coin);
    EXPECT_EQ(sm->coin.simultaneousPlayCount, 1);
}

TEST_F(SoundManagerTest, MusicFadesInOverTwoSecondsAndOutToAStopThatKeepsTheClip) {
    SoundManager* sm = Make();
    sm->PlayTitleMusic();
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Playing);
    EXPECT_TRUE(MusicVoice(sm).loop);
    EXPECT_FLOAT_EQ(sm->audioMusic->volume(), 0.0f);
    Run(1.0);
    const float mid = sm->audioMusic->volume();
    EXPECT_GT(mid, 0.5f);  // the default ease runs ahead of linear
    EXPECT_LT(mid, 1.0f);
    Run(1.1);
    EXPECT_FLOAT_EQ(sm->audioMusic->volume(), 1.0f);

    sm->StopMusic();
    // The state changes at once, while the channel plays on for the 2 s of the fade-out and only
    // then stops.
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Stopped);
    Run(1.0);
    EXPECT_TRUE(sm->audioMusic->isPlaying());
    EXPECT_LT(sm->audioMusic->volume(), 1.0f);
    Run(1.1);
    EXPECT_FALSE(sm->audioMusic->isPlaying());
    EXPECT_EQ(sm->audioMusic->clip(), sm->title.clip);
    // ResumeMusic acts on a paused tune. A stopped one keeps its clip but has to be started by a
    // Play call.
    sm->ResumeMusic();  // from Stopped: nothing
    EXPECT_FALSE(sm->audioMusic->isPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchedOffLeavesTheTitlePausedAndOnResumesItWhereItWas) {
    PlayerPrefs::SetInt(SoundManager::MUSIC_PREF_KEY, SoundManager::MUSIC_OFF);
    SoundManager* sm = Make();
    sm->PlayTitleMusic();
    // The tune is taken up although music is off: it holds the channel, paused at position 0, so
    // that switching on has something to resume.
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Paused);
    Run(1.0);
    EXPECT_TRUE(MusicVoice(sm).paused);
    EXPECT_DOUBLE_EQ(MusicVoice(sm).position, 0.0);

    std::vector<bool> told;
    // The event is static and the listener writes to a local vector, so it is removed before this
    // function returns.
    auto token = SoundManager::MusicStatusChanged.Add([&](bool on) { told.push_back(on); });
    sm->ToggleMusic();
    EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::MUSIC_PREF_KEY, -1), SoundManager::MUSIC_ON);
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Playing);
    EXPECT_FALSE(MusicVoice(sm).paused);
    Run(1.0);
    const double at = MusicVoice(sm).position;
    // One frame is about 0.017 s, so the tolerance allows for one frame more or less.
    EXPECT_NEAR(at, 1.0, 0.02);

    sm->ToggleMusic();
    EXPECT_TRUE(SoundManager::IsMusicOff());
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Paused);
    Run(3.0);
    // Not one sample moves on during 3 s of pause, hence the exact comparison.
    EXPECT_DOUBLE_EQ(MusicVoice(sm).position, at);
    sm->ToggleMusic();
    Run(0.5);
    EXPECT_NEAR(MusicVoice(sm).position, at + 0.5, 0.02);
    SoundManager::MusicStatusChanged.Remove(token);
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

TEST_F(SoundManagerTest, AStoppedTuneIsNotRestartedBySwitchingMusicOn) {
    SoundManager* sm = Make();
    sm->PlayTitleMusic();
    Run(2.0);
    sm->StopMusic();
    Run(1.0);  // still fading out
    sm->ToggleMusic();
    EXPECT_TRUE(SoundManager::IsMusicOff());
    // Stopped must not turn into Paused here: a paused tune is what switching music on resumes,
    // and the stopped one would come back.
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Stopped);
    EXPECT_FALSE(MusicVoice(sm).paused);  // the fade goes on: only the switch changed
    Run(1.1);
    EXPECT_FALSE(sm->audioMusic->isPlaying());
    sm->ToggleMusic();
    EXPECT_FALSE(SoundManager::IsMusicOff());
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Stopped);
    Run(0.5);
    EXPECT_FALSE(sm->audioMusic->isPlaying());
    sm->PlayTitleMusic();  // the next tune starts it
    EXPECT_TRUE(sm->audioMusic->isPlaying());
}

TEST_F(SoundManagerTest, PlayBGMLoadsTheConceptTuneOnceAndRestartsItWithAFadeIn) {
    SoundManager* sm = Make();
    int concept_ = 3;
    // Holds a reference to the local concept_, so it must be cleared before the test returns.
    SoundManager::conceptSource = [&] { return concept_; };
    sm->PlayBGM();
    EXPECT_EQ(sm->lastBgmId(), 3);
    EXPECT_EQ(clipLoads["BGM/BG03"], 1);
    EXPECT_EQ(sm->audioMusic->clip()->name(), "BGM/BG03");
    Run(2.5);
    EXPECT_NEAR(MusicVoice(sm).position, 2.5, 0.02);
    sm->PlayBGM();
    // The clip is kept after the first load. A second PlayBGM for the same map goes back to
    // position 0 and volume 0 without another fetch.
    EXPECT_EQ(clipLoads["BGM/BG03"], 1);
    EXPECT_DOUBLE_EQ(MusicVoice(sm).position, 0.0);
    EXPECT_FLOAT_EQ(sm->audioMusic->volume(), 0.0f);
    Run(0.5);
    EXPECT_GT(sm->audioMusic->volume(), 0.0f);

    concept_ = 10;
    sm->PlayBGM();
    EXPECT_EQ(sm->audioMusic->clip()->name(), "BGM/BG10");
    SoundManager::conceptSource = nullptr;
}

// The old tune begins its 2 s fade-out, but the new one takes over the channel after 1.5 s. What
// is left of the fade-out must not act on the new tune, which would otherwise be stopped half a
// second after it began.
TEST_F(SoundManagerTest, AConceptChangeFadesOutAndStartsTheNewTuneAfterOneAndAHalfSeconds) {
    SoundManager* sm = Make();
    sm->PlayBGM();  // no concept told yet: map 1
    EXPECT_EQ(sm->audioMusic->clip()->name(), "BGM/BG01");
    Run(3.0);
    GameMessage::Event_ChangedConcept(2);
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Stopped);
    Run(1.4);
    EXPECT_EQ(sm->audioMusic->clip()->name(), "BGM/BG01");
    EXPECT_LT(sm->audioMusic->volume(), 0.5f);
    // 1.6 s after the change, so the new tune is about 0.1 s into its fade-in.
    Run(0.2);
    EXPECT_EQ(sm->audioMusic->clip()->name(), "BGM/BG02");
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Playing);
    EXPECT_LT(sm->audioMusic->volume(), 0.3f);  // fading in
    Run(2.0);
    EXPECT_FLOAT_EQ(sm->audioMusic->volume(), 1.0f);

    // The end of the run cancels a pending start.
    GameMessage::Event_ChangedConcept(3);
    Run(0.5);
    sm->StopBGM();
    Run(3.0);
    EXPECT_EQ(sm->audioMusic->clip()->name(), "BGM/BG02");
    EXPECT_FALSE(sm->audioMusic->isPlaying());
    // The tune is fetched when it starts, not when the change is announced, so a cancelled start
    // loads nothing. count is used because operator[] would add the entry.
    EXPECT_EQ(clipLoads.count("BGM/BG03"), 0u);
}

// The map's tune is still being made (the workers had not reached it): the run starts at once,
// the music waits silently with its fade-in under way, and the tune sounds from its start as
// soon as it is made. Nothing waits for it.
TEST_F(SoundManagerTest, ATuneNotMadeYetStartsWhenItIsReadyWithoutHoldingTheFrame) {
    const auto pending = AudioClip::CreatePending("BGM/BG04");
    // Takes the place of the fixture's loader for this path and returns the very object that is
    // filled later.
    Resources::Register<AudioClip>("BGM/BG04", [pending] { return pending; });
    SoundManager* sm = Make();
    SoundManager::conceptSource = [] { return 4; };
    sm->PlayBGM();
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Playing);
    EXPECT_TRUE(sm->audioMusic->isPlaying());
    Run(0.5);
    EXPECT_TRUE(MusicVoice(sm).waiting);
    EXPECT_DOUBLE_EQ(MusicVoice(sm).position, 0.0);
    EXPECT_GT(sm->audioMusic->volume(), 0.0f) << "the fade-in goes on meanwhile";
    // Fills the clip the music voice already holds. The voice then runs from 0 without another
    // PlayBGM call.
    pending->Fill(std::move(*Clip("made", 8.0)));
    Run(1.0);
    EXPECT_FALSE(MusicVoice(sm).waiting);
    EXPECT_NEAR(MusicVoice(sm).position, 1.0, 0.05) << "from its beginning, once made";
    SoundManager::conceptSource = nullptr;
}

TEST_F(SoundManagerTest, AMissingMapTuneIsANamedError) {
    SoundManager* sm = Make();
    SoundManager::conceptSource = [] { return 12; };
    try {
        sm->PlayBGM();
        ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("BGM/BG12"), std::string::npos) << e.what();
    }
    SoundManager::conceptSource = nullptr;
    // The id is taken over only after the clip was found, so a failed load leaves it at its start
    // value.
    EXPECT_EQ(sm->lastBgmId(), -1);
    // With conceptSource cleared, PlayBGM falls back to map 1.
    sm->PlayBGM();  // and the next one still works
    EXPECT_EQ(sm->lastBgmId(), 1);
}

TEST_F(SoundManagerTest, MuteSilencesEffectsOnlyIsStoredAndTold) {
    SoundManager* sm = Make();
    sm->PlayTitleMusic();
    Run(2.1);
    std::vector<bool> told;
    auto token = SoundManager::MuteStatusChanged.Add([&](bool m) { told.push_back(m); });
    sm->ToggleMute();
    EXPECT_TRUE(SoundManager::IsMuted());
    EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::MUTE_PREF_KEY, -1), SoundManager::MUTED);
    sm->PlayClick();
    ASSERT_EQ(VoicesOf(sm->button.clip).size(), 1u);
    EXPECT_FLOAT_EQ(VoicesOf(sm->button.clip)[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(MusicVoice(sm).volume, 1.0f);
    EXPECT_FALSE(MusicVoice(sm).paused);
    sm->ToggleMute();
    EXPECT_FALSE(SoundManager::IsMuted());
    // This is the click started while muted: no frame has passed, and lifting the mute makes the
    // running voice audible again.
    EXPECT_GT(VoicesOf(sm->button.clip)[0].volume, 0.0f);
    SoundManager::MuteStatusChanged.Remove(token);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(SoundManagerTest, AStoredMuteIsAppliedWhenTheManagerStarts) {
    PlayerPrefs::SetInt(SoundManager::MUTE_PREF_KEY, SoundManager::MUTED);
    SoundManager* sm = Make();
    EXPECT_TRUE(sm->audioSource->mute());
    // The effects mute never reaches the music channel; music has its own switch.
    EXPECT_FALSE(sm->audioMusic->mute());
}

TEST_F(SoundManagerTest, OneInstanceKeptAcrossLoads) {
    SoundManager* sm = Make();
    EXPECT_EQ(SoundManager::Place(), sm);
    EXPECT_TRUE(sm->gameObject()->keptAcrossLoads());
    auto* extra = GameObject::Create("another")->AddComponent<SoundManager>();
    Ref<GameObject> extraObject(extra->gameObject());
    // The second component does not take over Instance even before the frame in which its object
    // is destroyed.
    EXPECT_EQ(SoundManager::Instance.get(), sm);
    Application::Step();
    EXPECT_FALSE(extraObject);
    EXPECT_EQ(SoundManager::Instance.get(), sm);
    // The first one still hears concept changes (the second one's end took nothing with it).
    GameMessage::Event_ChangedConcept(4);
    Run(1.6);
    EXPECT_EQ(sm->lastBgmId(), 4);

    // The destroyed manager must have left both Instance and the concept event; a listener left
    // behind would be called on a dead object by the next line.
    DestroyImmediate(sm->gameObject());
    EXPECT_FALSE(SoundManager::Instance);
    GameMessage::Event_ChangedConcept(5);  // no one left to answer
}

// Uses the plain SoundTest fixture, in which none of the clips are registered. The effect clips
// are looked up as the manager starts, the title when it is first played. A missing clip is logged
// and takes no slot.
TEST_F(SoundTest, PlacedWithoutItsClipsTheManagerNamesWhatIsMissingAndStaysQuiet) {
    loglark_test::LogCapture log;
    SoundManager* sm = SoundManager::Place();
    Application::Step();
    EXPECT_TRUE(log.Contains("Sound/coin"));
    EXPECT_FALSE(log.Contains("BGM/title"));  // taken when first played
    sm->PlaySound(sm->coin);
    sm->PlayTitleMusic();
    EXPECT_TRUE(log.Contains("BGM/title"));
    EXPECT_EQ(sm->coin.simultaneousPlayCount, 0);
    EXPECT_TRUE(device().voices().empty());
}

TEST_F(SoundManagerTest, TheShopPlayerStartsItsTuneWhenItsSceneStarts) {
    SoundManager* sm = Make();
    auto* player = GameObject::Create("BGM_Player")->AddComponent<BGM_Player>();
    // Set before the first frame, because the player starts its tune in that frame and not when it
    // is added.
    player->shopBGM.clip = Clip("shop", 4.0);
    EXPECT_FALSE(sm->audioMusic->isPlaying());
    Application::Step();
    EXPECT_EQ(sm->audioMusic->clip(), player->shopBGM.clip);
    EXPECT_EQ(sm->musicState, SoundManager::PlayingState::Playing);
}

}  // namespace
}  // namespace loglark
