// The run's clock: days, hours and phases, and the separate sky clock DayNightController.

#include <cmath>

#include "engine/render/Light.h"
#include "game/world/DayNightController.h"
#include "game/world/GameDayNight.h"
#include "game/world/GameDeltaTime.h"
#include "tests/game/world/WorldTestSupport.h"

namespace world_test {
namespace {

// Drives two separate clocks and checks what each makes of its time. GameDayNight turns elapsed
// seconds into a day count, an hour from 0 to 23 and a phase, and announces phase changes through
// GameMessage, where the first fixture records them. DayNightController turns a fraction of a day
// into the sun's rotation, intensity and colour, read back from the Light. Tests about passing
// time run frames with Step, while tests of the mapping write the time field and call
// CalculateValues or UpdateSun directly.
class DayNightClockTest : public WorldTest {
protected:
    // The clock is returned idle, so a test decides when Play starts it. Each call adds another
    // subscriber to the phase message, so call it once per test, or every change is recorded
    // twice.
    GameDayNight* MakeClock(float oneDay) {
        auto* clock = GameObject::Create("GameDayNight")->AddComponent<GameDayNight>();
        clock->OneDay = oneDay;
        // The day is read at the moment of the announcement, so states[i] and days[i] belong
        // together. A full day ends with the pair Midnight and 2, which shows that the count goes
        // up before the new phase is announced.
        GameMessage::onChangedDayNightState.Add([this](DayNightState s) {
            states.push_back(s);
            days.push_back(GameDayNight::ins->dayCount);
        });
        return clock;
    }
    std::vector<DayNightState> states;
    std::vector<int> days;
};

TEST_F(DayNightClockTest, ADayEndsOnlyAFrameAfterItsLastMomentAndTheNextStartsAtMidnight) {
    // A day of one game-second in frames of 1/16 s: sixteen frames make exactly one day.
    GameDayNight* clock = MakeClock(1.0f);
    clock->Play();
    ASSERT_EQ(states, std::vector<DayNightState>{DayNightState::Midnight});
    Steps(16, 1.0 / 16.0);
    EXPECT_EQ(clock->mProcess, 1.0f);
    EXPECT_EQ(clock->dayCount, 1);
    EXPECT_EQ(clock->hour24, 23.0f);
    EXPECT_EQ(clock->persent, 1.0f);
    EXPECT_EQ(clock->dayNightState, DayNightState::Night);
    // The sixteenth frame brought the time to exactly 1.0, which still belongs to day 1 at hour
    // 23; this seventeenth frame rolls over to day 2.
    Step(1.0 / 16.0);
    EXPECT_EQ(clock->dayCount, 2);
    EXPECT_EQ(clock->mProcess, 0.0f);
    EXPECT_EQ(clock->hour24, 0.0f);
    EXPECT_EQ(clock->dayNightState, DayNightState::Midnight);
    const std::vector<DayNightState> day1 = {DayNightState::Midnight, DayNightState::Dawn,  DayNightState::Day,
                                             DayNightState::Dinner,   DayNightState::Night, DayNightState::Midnight};
    EXPECT_EQ(states, day1);
    EXPECT_EQ(days, (std::vector<int>{1, 1, 1, 1, 1, 2}));
}

TEST_F(DayNightClockTest, TheExcessOfTheFrameThatEndsADayIsDropped) {
    GameDayNight* clock = MakeClock(1.0f);
    clock->Play();
    // The step does not divide the day evenly: ten frames give 0.9375 and the eleventh overshoots,
    // so there is an excess to drop.
    Steps(10, 3.0 / 32.0);  // 0.9375
    EXPECT_EQ(clock->dayCount, 1);
    Step(3.0 / 32.0);  // 1.03125: the new day starts at 0, not at 0.03125
    EXPECT_EQ(clock->dayCount, 2);
    EXPECT_EQ(clock->mProcess, 0.0f);
    Step(3.0 / 32.0);
    EXPECT_EQ(clock->mProcess, 3.0f / 32.0f);
}

TEST_F(DayNightClockTest, PhasesFollowTheHourOfADayOfFortySeconds) {
    GameDayNight* clock = MakeClock(40.0f);
    struct Case {
        float seconds;
        DayNightState state;
    };
    // The hour is seconds / 40 * 23, and the phases change at hours 4, 7, 18 and 21. The rows sit
    // on both sides of each change: 6.95 s is hour 3.996, still Midnight, and 6.96 s is hour
    // 4.002, already Dawn.
    const Case cases[] = {
        {0.0f, DayNightState::Midnight}, {6.95f, DayNightState::Midnight}, {6.96f, DayNightState::Dawn},
        {12.17f, DayNightState::Dawn},   {12.18f, DayNightState::Day},     {31.30f, DayNightState::Day},
        {31.31f, DayNightState::Dinner}, {36.52f, DayNightState::Dinner},  {36.53f, DayNightState::Night},
        {40.0f, DayNightState::Night},
    };
    for (const Case& c : cases) {
        clock->mProcess = c.seconds;
        clock->CalculateValues();
        EXPECT_EQ(clock->dayNightState, c.state) << c.seconds << " s";
        EXPECT_NEAR(clock->hour24, c.seconds / 40.0f * 23.0f, 1e-5f);
    }
    // Past the end the hour stays at 23.
    clock->mProcess = 44.0f;
    clock->CalculateValues();
    EXPECT_EQ(clock->hour24, 23.0f);
}

TEST_F(DayNightClockTest, ThePhaseIsAnnouncedOnceAndTraced) {
    GameDayNight* clock = MakeClock(40.0f);
    clock->mProcess = 20.0f;
    // Half of 40 s is hour 11.5, in Day. Five calls leave one entry, because only a change of
    // phase is announced.
    for (int i = 0; i < 5; ++i) clock->CalculateValues();
    clock->dayCount = 3;
    clock->mProcess = 40.0f;
    clock->CalculateValues();
    clock->CalculateValues();
    EXPECT_EQ(states, (std::vector<DayNightState>{DayNightState::Day, DayNightState::Night}));
    const auto lines = TraceOf("daynight");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "daynight\tstate=Day\tday=1\thour=11.5");
    EXPECT_EQ(lines[1], "daynight\tstate=Night\tday=3\thour=23");
}

TEST_F(DayNightClockTest, PauseStopsTheClockAndResumeGoesOn) {
    GameDayNight* clock = MakeClock(1.0f);
    Steps(4, 1.0 / 16.0);
    EXPECT_EQ(clock->mProcess, 0.0f) << "idle until played";
    clock->Play();
    Steps(4, 1.0 / 16.0);
    clock->Pause();
    Steps(4, 1.0 / 16.0);
    EXPECT_EQ(clock->mProcess, 0.25f);
    clock->Resume();
    Steps(4, 1.0 / 16.0);
    EXPECT_EQ(clock->mProcess, 0.5f);
    // A new play starts day 1 at midnight again.
    clock->dayCount = 4;
    clock->Play();
    EXPECT_EQ(clock->dayCount, 1);
    EXPECT_EQ(clock->mProcess, 0.0f);
}

TEST_F(DayNightClockTest, GameTimeRunsDoubleWhileDashingAndStopsWithTheTimeScale) {
    EXPECT_EQ(GameDeltaTime::Of(0.25f, false), 0.25f);
    EXPECT_EQ(GameDeltaTime::Of(0.25f, true), 0.5f);
    EXPECT_EQ(GameDeltaTime::Of(0.0f, true), 0.0f);
    // No carrier: the scaled frame time as it is, and nothing while paused.
    GameDayNight* clock = MakeClock(10.0f);
    clock->Play();
    Steps(4, 1.0 / 16.0);
    EXPECT_EQ(GameDeltaTime::deltaTime(), 1.0f / 16.0f);
    Time::SetTimeScale(0.0f);
    Steps(4, 1.0 / 16.0);
    EXPECT_EQ(clock->mProcess, 0.25f);
    Time::SetTimeScale(1.0f);
}

// ---- DayNightController ----

class SkyClockTest : public WorldTest {
protected:
    // The sun's intensity has to be set before the first Step, in which Start runs, because the
    // controller scales the light from that initial value.
    DayNightController* MakeSky(float intensity) {
        BuildScope build;
        auto* go = GameObject::Create("Sky");
        sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->SetIntensity(intensity);
        auto* sky = go->AddComponent<DayNightController>();
        sky->sun = sun;
        return sky;
    }
    Light* sun = nullptr;
};

TEST_F(SkyClockTest, TheDayRunsAtItsMultiplierAndWrapsToZero) {
    DayNightController* sky = MakeSky(1.0f);
    sky->timeMultiplier = 2.0f;  // 120 s / 2: a day of 60 s
    Step(1.0 / 16.0);            // Start: 0.3; the first update moves it on
    const float after = 0.3f + (1.0f / 16.0f) / 60.0f;
    EXPECT_NEAR(sky->currentTimeOfDay, after, 1e-6f);
    // 0.7 of a day is 42 s: then the time reaches 1 and wraps to 0.
    int frames = 1;
    // 42 s at 16 frames a second is about 672 frames; the cap of 1000 ends the loop if the time
    // never wraps.
    while (sky->currentTimeOfDay > 0.0f && frames < 1000) {
        Step(1.0 / 16.0);
        ++frames;
    }
    EXPECT_NEAR(frames / 16.0, 42.0, 1.0 / 16.0 + 1e-9);
    EXPECT_EQ(sky->currentTimeOfDay, 0.0f);
}

TEST_F(SkyClockTest, TheSunTurnsBrightensAndDimsWithTheTimeOfDay) {
    DayNightController* sky = MakeSky(0.8f);
    Step(1.0 / 60.0);
    struct Case {
        float t;
        float pitch;   // local x rotation
        float factor;  // of the initial intensity
    };
    // The pitch is t * 360 - 90, so the sun is level at 0.25 and overhead at 0.5; 0.73 gives 262.8
    // - 90 = 172.8. The intensity factor rises over 0.23 to 0.25 and falls over 0.73 to 0.75.
    const Case cases[] = {
        {0.1f, -54.0f, 0.0f}, {0.23f, -7.2f, 0.0f},  {0.24f, -3.6f, 0.5f},  {0.25f, 0.0f, 1.0f},
        {0.5f, 90.0f, 1.0f},  {0.73f, 172.8f, 1.0f}, {0.74f, 176.4f, 0.5f}, {0.75f, 180.0f, 0.0f},
    };
    for (const Case& c : cases) {
        sky->currentTimeOfDay = c.t;
        sky->UpdateSun();
        EXPECT_NEAR(sun->intensity(), c.factor * 0.8f, 1e-4f) << c.t;
        // Directions are compared instead of angles, because one rotation can be written as
        // different Euler angles, notably with a pitch beyond 90 degrees.
        const Vector3 forward = sun->transform()->localRotation() * Vector3(0, 0, 1);
        const Vector3 expected = Euler(c.pitch, 0, 0) * Vector3(0, 0, 1);
        EXPECT_NEAR(glm::length(forward - expected), 0.0f, 1e-4f) << c.t;
    }
    // The base intensity is kept within 0.2 and 1.
    sky->currentTimeOfDay = 0.5f;
    sky->sunInitialIntensity = 3.0f;
    sky->UpdateSun();
    EXPECT_FLOAT_EQ(sun->intensity(), 1.0f);
    sky->sunInitialIntensity = 0.05f;
    sky->UpdateSun();
    EXPECT_FLOAT_EQ(sun->intensity(), 0.2f);
    // The limited value is written back to the field, not just applied to the light.
    EXPECT_FLOAT_EQ(sky->sunInitialIntensity, 0.2f);
}

TEST_F(SkyClockTest, EachPhaseBlendsFromTheColourItFoundAndTheNightLastsOverTheWrap) {
    DayNightController* sky = MakeSky(1.0f);
    sky->colorDawn = {1, 0, 0, 1};
    sky->colorDay = {0, 1, 0, 1};
    sky->colorDinner = {0, 0, 1, 1};
    sky->colorNight = {0, 0, 0, 1};
    sun->SetColor({1, 1, 1, 1});
    Step(1.0 / 60.0);  // Start: 0.3, dawn complete
    // The calls depend on their order: on entering a phase, UpdateSun keeps the light's current
    // colour in colorLast and blends from there, so each call builds on the one before.
    auto at = [&](float t) {
        sky->currentTimeOfDay = t;
        sky->UpdateSun();
        return sun->color();
    };
    EXPECT_EQ(sky->dayNightState, DayNightController::DayNight::Dawn);
    EXPECT_EQ(at(0.3f), sky->colorDawn);
    // Day: from the dawn colour to the day's over 0.3 .. 0.7.
    const Color mid = at(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.g, 0.5f, 1e-5f);
    EXPECT_EQ(sky->colorLast, sky->colorDawn);
    EXPECT_EQ(at(0.7f), sky->colorDay);
    EXPECT_EQ(at(0.8f), sky->colorDinner);
    const Color dusk = at(0.9f);
    // Night blends over 0.8 to 1.0, so 0.9 leaves half of the dinner blue and 0.999 leaves 0.005
    // of it.
    EXPECT_NEAR(dusk.b, 0.5f, 1e-5f);
    EXPECT_NEAR(at(0.999f).b, 0.005f, 1e-4f);
    // Past the wrap the night goes on: no jump back to the dusk colour.
    EXPECT_EQ(at(0.0f), sky->colorNight);
    EXPECT_EQ(at(0.15f), sky->colorNight);
    EXPECT_EQ(sky->dayNightState, DayNightController::DayNight::Night);
    // Dawn starts from the night it found.
    const Color dawn = at(0.25f);
    // Dawn blends over 0.2 to 0.3, so 0.25 is halfway from black to red.
    EXPECT_EQ(sky->colorLast, sky->colorNight);
    EXPECT_NEAR(dawn.r, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace world_test
