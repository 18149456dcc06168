// The anti-aliasing choice: measured once on a first start and stored, the stored level applied
// at every later start, the command line's level standing over it for one session, and the
// options window's setting cycling and storing it.

#include <optional>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/AntiAliasingProbe.h"
#include "engine/render/QualitySettings.h"
#include "game/data/Msg.h"
#include "game/ui/title/AntiAliasingChoice.h"
#include "game/ui/title/UiOption.h"
#include "game/util/Format.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

using engine::QualitySettings;
using loglark::AntiAliasingChoice;

// The stored level, the drawn level and the probe are all static state, so each test starts from
// an empty store in memory and from both classes reset, and resets the classes again before the
// base fixture is taken down.
class AntiAliasing : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        PlayerPrefs::OpenInMemory();
        QualitySettings::Reset();
        AntiAliasingChoice::Reset();
    }
    void TearDown() override {
        AntiAliasingChoice::Reset();
        QualitySettings::Reset();
        RunWindowTest::TearDown();
    }
    static bool Stored() { return PlayerPrefs::HasKey(AntiAliasingChoice::kPrefKey); }
    // Gives -1 when nothing is stored, which keeps that apart from a stored 0, the choice of no
    // anti-aliasing.
    static int StoredLevel() { return PlayerPrefs::GetInt(AntiAliasingChoice::kPrefKey, -1); }
    // Frames drawn after the level on trial, each costing what `cost` says of its level.
    template <class Cost>
    static void Frames(int n, Cost cost, bool inMainScene = true) {
        // n is an upper limit: the loop ends with the probe. The cost is noted before Frame is
        // called, and is asked for anew each time because the level on trial may have just
        // changed.
        for (int i = 0; i < n && AntiAliasingChoice::probing(); ++i) {
            QualitySettings::NoteFrameCost(cost(QualitySettings::antiAliasing()), false);
            AntiAliasingChoice::Frame(inMainScene);
        }
    }
    static constexpr double kFast = 0.008;  // fits the frame's budget
    static constexpr double kSlow = 0.030;
};

// The probe starts at 4 and steps down as long as the level is too slow. For the second case,
// 0.030 s at 4x rejects it, 0.008 s at 2x fits, and 2 is both drawn and stored.
TEST_F(AntiAliasing, AFirstStartMeasuresOnceAndStoresWhatKeepsTheFrameRate) {
    struct Case {
        const char* what;
        double at4, at2;
        int chosen;
    } cases[] = {
        {"fast at 4x", kFast, kFast, 4},
        {"slow at 4x, fast at 2x", kSlow, kFast, 2},
        {"slow with any samples", kSlow, kSlow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round needs an empty store again, since the level stored by the round before would
        // prevent a new probe.
        PlayerPrefs::OpenInMemory();
        QualitySettings::Reset();
        AntiAliasingChoice::Start(std::nullopt, true);
        ASSERT_TRUE(AntiAliasingChoice::probing());
        EXPECT_EQ(QualitySettings::antiAliasing(), 4) << "the most is tried first";
        auto cost = [&](int samples) { return samples == 4 ? c.at4 : samples == 2 ? c.at2 : kFast; };
        Frames(40, cost);
        EXPECT_FALSE(Stored()) << "nothing is stored before the probe is done";
        // A generous limit; the probe has to end by itself within these frames.
        Frames(1000, cost);
        ASSERT_FALSE(AntiAliasingChoice::probing());
        EXPECT_EQ(QualitySettings::antiAliasing(), c.chosen);
        EXPECT_EQ(StoredLevel(), c.chosen);

        // Stored once: later frames, slow as they may be, change neither.
        PlayerPrefs::SetInt(AntiAliasingChoice::kPrefKey, 2);
        for (int i = 0; i < 300; ++i) {
            QualitySettings::NoteFrameCost(kSlow, false);
            AntiAliasingChoice::Frame(true);
        }
        EXPECT_EQ(StoredLevel(), 2);
        EXPECT_EQ(QualitySettings::antiAliasing(), c.chosen);
    }
}

TEST_F(AntiAliasing, OnlyTheMainScenesTimedFramesCount) {
    AntiAliasingChoice::Start(std::nullopt, true);
    auto slow = [](int) { return kSlow; };
    // Slow frames outside the main scene neither lower the level nor end the probe.
    Frames(1000, slow, false);  // the logo, a collection
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    // A fixed step's frames are not measured (cost 0).
    Frames(1000, [](int) { return 0.0; });
    EXPECT_TRUE(AntiAliasingChoice::probing());
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    Frames(1000, slow);
    EXPECT_FALSE(AntiAliasingChoice::probing());
    EXPECT_EQ(StoredLevel(), 0);
}

// The command line comes first, then the stored level, and only without both may a probe run. The
// command line's level is not written back: with 2 stored and 4 given, 4 is drawn and the store
// still says 2, which the next plain start uses.
TEST_F(AntiAliasing, AStoredLevelIsAppliedAndTheCommandLineStandsOverIt) {
    struct Case {
        const char* what;
        // Level 0 is a real stored value and must be applied like the others, not read as nothing
        // stored.
        int stored;  // -1: none
        std::optional<int> commandLine;
        bool mayProbe;
        int drawn;  // -1: the backend's default
        bool probes;
    } cases[] = {
        {"stored 2", 2, std::nullopt, true, 2, false},
        {"stored off", 0, std::nullopt, true, 0, false},
        {"stored 2, a fixed step", 2, std::nullopt, false, 2, false},
        {"stored 2, --anti-aliasing 4", 2, 4, true, 4, false},
        {"stored 4, --anti-aliasing 0", 4, 0, true, 0, false},
        {"none stored, --anti-aliasing 2", -1, 2, true, 2, false},
        {"none stored, a fixed step", -1, std::nullopt, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::OpenInMemory();
        QualitySettings::Reset();
        if (c.stored >= 0) PlayerPrefs::SetInt(AntiAliasingChoice::kPrefKey, c.stored);
        AntiAliasingChoice::Start(c.commandLine, c.mayProbe);
        EXPECT_EQ(AntiAliasingChoice::probing(), c.probes);
        EXPECT_EQ(QualitySettings::antiAliasing(), c.drawn);
        EXPECT_EQ(StoredLevel(), c.stored) << "the store is left as it was";
    }
}

// The levels go round 4, 0, 2, 4, 0. A press during the probe has to end it, or its later result
// would replace the player's choice.
TEST_F(AntiAliasing, TheOptionCyclesTheLevelsStoresEachAndEndsAProbe) {
    AntiAliasingChoice::Start(std::nullopt, true);
    auto* options = Make<UiOption>(layout::BuildUiOption);
    options->In_BringIn();
    Run(0.5);
    EXPECT_EQ(options->lbAntiAliasing->text(), Format(Msg::AntiAliasing_X(), "4×"));
    options->Btn_AntiAliasing();
    EXPECT_FALSE(AntiAliasingChoice::probing()) << "the player chose";
    const struct {
        int level;
        std::string name;
    } expected[] = {{0, Msg::AntiAliasing_Off()}, {2, "2×"}, {4, "4×"}, {0, Msg::AntiAliasing_Off()}};
    // The first entry checks the press made above, so the loop presses only from the second entry
    // on.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) options->Btn_AntiAliasing();
        EXPECT_EQ(QualitySettings::antiAliasing(), expected[i].level);
        EXPECT_EQ(StoredLevel(), expected[i].level);
        EXPECT_EQ(options->lbAntiAliasing->text(), Format(Msg::AntiAliasing_X(), expected[i].name));
    }
    // The next start draws with it.
    QualitySettings::Reset();
    // Probing is allowed, yet none starts: the stored 0 counts as a choice made.
    AntiAliasingChoice::Start(std::nullopt, true);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    EXPECT_FALSE(AntiAliasingChoice::probing());
}

}  // namespace
}  // namespace window_test
