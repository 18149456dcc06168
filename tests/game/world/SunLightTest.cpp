// The sun follows the run's hour; the first day and a half are full daylight.

#include "engine/render/Light.h"
#include "game/world/GameDayNight.h"
#include "game/world/GameDirectionalLight.h"
#include "tests/game/world/WorldTestSupport.h"

namespace world_test {
namespace {

// Checks how GameDirectionalLight turns the clock's day and hour into the sun's intensity and
// colour. At writes both into a clock that is never played and runs one frame, after which the
// test reads the Light. Play has to come first: it stores the sun's current intensity, of which
// the later values are fractions. IsDayNightSkip, the rule for the full daylight at the start, is
// also tested on its own, without frames.
class SunLightTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        BuildScope build;
        clock = GameObject::Create("GameDayNight")->AddComponent<GameDayNight>();
        sun = GameObject::Create("Sun")->AddComponent<Light>();
        // At 0.8 the sun's own intensity can be told from the 1.0 of the full daylight.
        sun->SetIntensity(0.8f);
        light = GameObject::Create("GameDirectionalLight")->AddComponent<GameDirectionalLight>();
        light->sun = sun;
        light->colorDawn = {1, 0, 0, 1};
        light->colorDay = {0, 1, 0, 1};
        light->colorDinner = {0, 0, 1, 1};
        light->colorNight = {0.1f, 0.1f, 0.1f, 1};
    }

    // The light after one frame at that day and hour (the clock itself stands still).
    void At(int day, float hour) {
        clock->dayCount = day;
        clock->hour24 = hour;
        Step(1.0 / 60.0);
    }

    static void ExpectColor(const Color& got, const Color& want, const std::string& where) {
        EXPECT_NEAR(got.r, want.r, 1e-4f) << where;
        EXPECT_NEAR(got.g, want.g, 1e-4f) << where;
        EXPECT_NEAR(got.b, want.b, 1e-4f) << where;
    }

    GameDayNight* clock = nullptr;
    Light* sun = nullptr;
    GameDirectionalLight* light = nullptr;
};

TEST_F(SunLightTest, IdleUntilPlayedThenFollowsTheHourTable) {
    At(3, 1.0f);
    // Hour 1 of day 3 gives intensity 0 once played, so an unchanged 0.8 shows that the frame did
    // nothing.
    EXPECT_EQ(sun->intensity(), 0.8f) << "nothing before Play";
    light->Play();
    EXPECT_EQ(light->originalIntensity, 0.8f);
    EXPECT_EQ(light->gameDayNight.get(), clock);

    const Color night = light->colorNight, dawn = light->colorDawn, day = light->colorDay, dinner = light->colorDinner;
    struct Case {
        int day;
        float hour;
        float intensity;
        Color color;
    };
    // Sunset gives 0.8 * (1 - (hour - 16) / 6), so hour 19.5 leaves 0.333; sunrise gives 0.8 *
    // (hour - 2) / 4, so hour 3.5 gives 0.3. The rows run in order on one light: the night colour
    // at 22 and 22.5 is the one set at hour 20, since later hours leave the colour alone.
    const Case cases[] = {
        // The first day and day 2 up to hour 15: full daylight.
        {1, 0.0f, 1.0f, day},
        {1, 22.5f, 1.0f, day},
        {2, 3.0f, 1.0f, day},
        {2, 15.0f, 1.0f, day},
        // Just after: the sun's own intensity, still the day's colour.
        {2, 15.5f, 0.8f, day},
        // Sunset from hour 16 over six hours, with the dinner tint.
        {2, 16.5f, 0.8f * (1.0f - 0.5f / 6.0f), LerpColor(day, dinner, 0.5f)},
        {3, 19.5f, 0.8f * (1.0f - 3.5f / 6.0f), LerpColor(dinner, night, 0.5f)},
        {3, 20.0f, 0.8f * (1.0f - 4.0f / 6.0f), night},
        {3, 22.0f, 0.0f, night},
        {3, 22.5f, 0.0f, night},
        // Night, then sunrise from hour 2 over four hours.
        {3, 1.0f, 0.0f, night},
        {3, 2.0f, 0.0f, night},
        {3, 3.5f, 0.8f * 0.375f, LerpColor(night, dawn, 0.5f)},
        {3, 4.0f, 0.8f * 0.5f, dawn},
        {3, 6.5f, 0.8f, dawn},
        {3, 7.5f, 0.8f, LerpColor(dawn, day, 0.5f)},
        {3, 12.0f, 0.8f, day},
        {3, 17.0f, 0.8f * (1.0f - 1.0f / 6.0f), dinner},
    };
    for (const Case& c : cases) {
        At(c.day, c.hour);
        const std::string where = "day " + std::to_string(c.day) + " hour " + std::to_string(c.hour);
        EXPECT_NEAR(sun->intensity(), c.intensity, 1e-4f) << where;
        ExpectColor(sun->color(), c.color, where);
    }
}

TEST_F(SunLightTest, AboveHourTwentyTheColourIsLeftAsItIs) {
    light->Play();
    At(3, 20.0f);
    ExpectColor(sun->color(), light->colorNight, "hour 20");
    // A grey that differs from the night's 0.1, so a write at hour 20.5 would show.
    sun->SetColor({0.5f, 0.5f, 0.5f, 1});
    At(3, 20.5f);
    ExpectColor(sun->color(), {0.5f, 0.5f, 0.5f, 1}, "hour 20.5");
}

TEST_F(SunLightTest, TheDaylightSkipCoversDayOneAndDayTwoUpToHourFifteen) {
    struct Case {
        int day;
        float hour;
        bool skip;
    };
    const Case cases[] = {{1, 0.0f, true},  {1, 23.0f, true},   {2, 0.0f, true},
                          {2, 15.0f, true}, {2, 15.01f, false}, {3, 0.0f, false}};
    for (const Case& c : cases) {
        clock->dayCount = c.day;
        clock->hour24 = c.hour;
        EXPECT_EQ(GameDirectionalLight::IsDayNightSkip(), c.skip) << c.day << " " << c.hour;
    }
    // Removes the clock at once instead of at the end of a frame. The fixture's pointer dangles
    // from here on, so At must not be called again.
    DestroyImmediate(clock->gameObject());
    EXPECT_FALSE(GameDirectionalLight::IsDayNightSkip()) << "no clock, no skip";
}

}  // namespace
}  // namespace world_test
