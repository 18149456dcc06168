// The trunk line's generator, run frame by frame over thousands of trunks with small fixture
// templates: which trunks are dressed, forced branches, the three-branch rule, the side of the
// last branch, dash coins and branch variants, read back from the trace it writes.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "game/flow/GameManager.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/DashCoinCounter.h"
#include "game/rules/GameObjectPack.h"
#include "game/rules/TrunkController.h"
#include "game/runner/PlayerController.h"
#include "game/util/GameTrace.h"
#include "game/world/ConceptManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using namespace loglark;

// One "trunk" line of the trace, split into its fields.
struct TrunkLine {
    std::map<std::string, std::string> f;
    // Gives an empty string for an absent key. Going through find keeps the lookup const and adds
    // no entry, which the map's own operator[] would do.
    std::string operator[](const std::string& k) const {
        auto it = f.find(k);
        return it == f.end() ? "" : it->second;
    }
    // std::stoi throws on an empty string, so a missing field ends the test with an error and is
    // not read as 0.
    int Int(const std::string& k) const { return std::stoi((*this)[k]); }
    // Reads a comma-separated field: "0,2" gives {0, 2}, while "-" and an absent field both give
    // an empty list.
    std::vector<int> List(const std::string& k) const {
        std::vector<int> out;
        const std::string v = (*this)[k];
        if (v == "-" || v.empty()) return out;
        std::stringstream ss(v);
        std::string item;
        while (std::getline(ss, item, ',')) out.push_back(std::stoi(item));
        return out;
    }
};

// Splits each trace line at its tabs: a frame, an event name, then key=value pairs. Lines of other
// events are dropped and the frame is not kept, so the result holds the trunks in the order they
// were written.
std::vector<TrunkLine> TrunkLines(const std::string& trace) {
    std::vector<TrunkLine> out;
    std::stringstream ss(trace);
    std::string line;
    while (std::getline(ss, line)) {
        std::stringstream ls(line);
        std::string frame, event, kv;
        std::getline(ls, frame, '\t');
        std::getline(ls, event, '\t');
        if (event != "trunk") continue;
        TrunkLine t;
        while (std::getline(ls, kv, '\t')) {
            // The split is at the first '=', so a value may hold further ones. Without any '=', eq
            // is npos and eq + 1 wraps to 0, which stores the whole field under itself as key.
            const auto eq = kv.find('=');
            t.f[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        out.push_back(std::move(t));
    }
    return out;
}

// A search backwards from position 0 can match only at the very start, so this is a prefix test
// that takes Branch1, Branch2 and Branch3 alike.
bool IsBranch(const std::string& type) { return type.rfind("Branch", 0) == 0; }

// Holds one generated world and the trace it writes. SetUp registers the templates, Start builds
// the managers and launches the generator, and Run advances it; Start must come after SetUp
// because it loads the templates by name.
class WorldGeneration : public loglark_test::EngineTest {
protected:
    static constexpr int kVariants = 3;

    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::OpenInMemory();
        Application::Init(backend);
        // Some tests call TearDown and SetUp again on the same fixture object, so without this the
        // lines of the case before would be read as part of the next one.
        trace.clear();
        GameTrace::CaptureTo(&trace);
        Resources::RegisterPrefab("T/Trunk", [] {
            GameObject* go = GameObject::Create("Trunk");
            go->AddComponent<TrunkController>();
            return go;
        });
        for (int v = 0; v < kVariants; ++v)
            Resources::RegisterPrefab("T/Branch" + std::to_string(v), [v] {
                // v is captured by value because the template function is kept and may be called
                // after the loop variable is gone.
                GameObject* go = GameObject::Create("Branch" + std::to_string(v));
                go->SetTag("Branch");
                return go;
            });
        Resources::RegisterPrefab("T/Coin", [] {
            GameObject* go = GameObject::Create("Coin");
            go->SetTag("Gold");
            return go;
        });
        Resources::RegisterPrefab("T/DashCoin", [] {
            GameObject* go = GameObject::Create("DashCoin");
            go->SetTag("DashCoin");
            go->AddComponent<DashCoinCounter>();
            return go;
        });
    }

    void TearDown() override {
        // The capture holds a pointer to the trace member, so it is taken back before the fixture
        // and its string are destroyed.
        GameTrace::CaptureTo(nullptr);
        Application::Shutdown();
        PlayerPrefs::Close();
        EngineTest::TearDown();
    }

    // A world root in PLAY with a runner that runs, generating on every frame.
    void Start(int concept_, int level, std::uint64_t seed) {
        // Seeding comes before the managers are built and the generator runs, so a given seed
        // repeats the same line of trunks.
        Random::InitState(seed);
        GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        concepts = GameObject::Create("ConceptManager")->AddComponent<ConceptManager>();

        GameObject* runnerObject = GameObject::Create("Runner");
        runnerObject->SetActive(false);  // a runner that only holds its flags
        runner = runnerObject->AddComponent<PlayerController>();
        runner->isPlayerRunning = true;
        runner->touchDisable = false;

        GameObject* root = GameObject::Create("TrunkManager");
        gm = root->AddComponent<GameManager>();
        // A state other than the first one: the manager's start then skips the title.
        gm->mFsm.currentState = State::GameOver;
        gm->playerController = runner;
        // About a billion trunks, far above the few thousand frames a test runs, so the limit does
        // not stop the generator unless a test lowers it.
        gm->maxNumberOfTrunk = 1 << 30;
        // One trunk template and one branch pack for each of the concepts 1 to 10. The lists count
        // from 0, so concept 1 uses pack 0. The packs are separate objects, so a test can shrink
        // one without touching the others.
        for (int c = 0; c < 10; ++c) {
            gm->trunkPrefabs.push_back(Resources::LoadPrefab("T/Trunk"));
            auto* pack = GameObject::Create("Pack")->AddComponent<GameObjectPack>();
            for (int v = 0; v < kVariants; ++v)
                pack->items.push_back(Resources::LoadPrefab("T/Branch" + std::to_string(v)));
            gm->branchPackAll.emplace_back(pack);
        }
        gm->coin = Resources::LoadPrefab("T/Coin");
        gm->m_dashCoin = Resources::LoadPrefab("T/DashCoin");
        // One frame lets the manager start while its state is still GameOver. Concept, level and
        // PLAY are set after it, and the generator is then started by hand, so its first trunks
        // already follow the wanted settings.
        Application::Step();
        concepts->SetConcept_NoEvent(concept_);
        gm->SetStartDifficulty(level);
        gm->mFsm.currentState = State::PLAY;
        gm->StartCoroutine(gm->RandomTrunkAndBranch());
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Application::Step();
    }

    HeadlessBackend backend{1280, 720};
    std::string trace;
    // Filled by Start, so a test has to call it before using these pointers, and again after each
    // repeated SetUp.
    GameManager* gm = nullptr;
    PlayerController* runner = nullptr;
    ConceptManager* concepts = nullptr;
};

TEST_F(WorldGeneration, OneTrunkInThreeIsDressedOnTheFirstMapsAndOneInTwoLater) {
    struct Case {
        int concept_;
        int every;
    };
    for (const Case c : {Case{1, 3}, Case{3, 3}, Case{4, 2}, Case{10, 2}}) {
        SCOPED_TRACE(c.concept_);
        // The framework has already run SetUp once, so each case first closes the open world and
        // then builds a fresh one. The last world is closed by the framework's own TearDown.
        TearDown();
        SetUp();
        Start(c.concept_, c.concept_, 11);
        Run(300);
        const auto lines = TrunkLines(trace);
        // One trunk grows per frame, so 300 frames give close to 300 lines; the margin of ten
        // allows for frames at the start that add none.
        ASSERT_GE(lines.size(), 290u);
        for (const TrunkLine& t : lines) {
            const int count = t.Int("count");
            // The trunk's own count decides, not chance: trunk 9 is dressed where every is 3 (9 %
            // 3 == 0) but stays bare where it is 2 (9 % 2 == 1).
            EXPECT_EQ(t.Int("dressed"), count % c.every == 0 ? 1 : 0) << "trunk " << count;
            EXPECT_EQ(t.Int("concept"), c.concept_);
        }
    }
}

// The rules every dressing step keeps, over a long line at each difficulty.
TEST_F(WorldGeneration, DressingRulesHoldOverThousandsOfTrunks) {
    for (int level : {1, 4, 8, 12}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        // There are ten concepts but the levels go on, so level 12 runs on concept 10. The seed
        // differs per level, for instance 1004 for level 4.
        Start(level <= 10 ? level : 10, level, 1000 + static_cast<std::uint64_t>(level));
        Run(6000);
        const auto lines = TrunkLines(trace);
        // These variables rebuild the generator's memory from the trace alone, so each rule is
        // checked against what was really placed and not against the manager's own fields.
        int withoutBranch = 0;
        std::string previousType;
        int lastBranchSide = 0;  // the generator starts as if the last branch stood forward
        // No variant has the number -1, so the first branch of the line passes the repeat check
        // whatever it is.
        int lastVariant = -1;
        int steps = 0, forcedSteps = 0, threes = 0;
        for (const TrunkLine& t : lines) {
            // Bare trunks are no steps: they neither add to the run without a branch nor separate
            // two three-branch steps.
            if (t.Int("dressed") == 0) continue;
            ++steps;
            const std::string type = t["type"];
            EXPECT_EQ(t.Int("level"), level);
            // Four steps in a row without a branch force one on the fifth.
            EXPECT_EQ(t.Int("forced"), withoutBranch >= 4 ? 1 : 0) << "step " << steps;
            if (t.Int("forced") == 1) {
                ++forcedSteps;
                EXPECT_TRUE(IsBranch(type)) << type;
            }
            // Never two three-branch steps in a row.
            if (type == "Branch3") {
                ++threes;
                EXPECT_NE(previousType, "Branch3") << "step " << steps;
            }
            // Sides and variants are parallel lists for a branch step, one entry per branch. A
            // coin step has a side but no variant.
            const std::vector<int> sides = t.List("sides");
            const std::vector<int> variants = t.List("variant");
            // What the step places never stands where the last branch stood.
            for (int side : sides) EXPECT_NE(side, lastBranchSide) << type << " at step " << steps;
            // The number in the type name is the number of sides filled; a coin takes one side,
            // and a step of another type places nothing.
            const std::size_t expectedSides = type == "Branch1"   ? 1
                                              : type == "Branch2" ? 2
                                              : type == "Branch3" ? 3
                                              : type == "Gold"    ? 1
                                                                  : 0;
            EXPECT_EQ(sides.size(), expectedSides) << type;
            if (IsBranch(type)) {
                EXPECT_EQ(variants.size(), sides.size());
                for (int v : variants) {
                    // lastVariant outlives the step, so the check covers neighbours inside one
                    // step as well as the last branch of one step and the first of the next, even
                    // with coin steps between them.
                    EXPECT_NE(v, lastVariant) << "a variant used twice in a row";
                    lastVariant = v;
                }
                // Only branch steps move this side. After a branch on side 2 and a coin on side 1,
                // the next branch must still keep off side 2. Of several branches, the one listed
                // last counts.
                lastBranchSide = sides.back();
                withoutBranch = 0;
            } else {
                EXPECT_TRUE(variants.empty());
                // Coin steps count as steps without a branch just like empty ones, so four coins
                // in a row also force a branch.
                ++withoutBranch;
            }
            // Recorded for each dressed step, whatever its type, so Branch3, Gold, Branch3 is
            // allowed while Branch3, Branch3 is not.
            previousType = type;
        }
        // At worst one trunk in three is dressed, so 6000 frames give about 2000 steps; the bound
        // leaves room for one less.
        EXPECT_GE(steps, 1999);
        EXPECT_GT(forcedSteps, 0);
        // The weight for three branches is 0 below level 4 and 2 at level 4, so of the levels run
        // here only level 1 must show none.
        if (level >= 4)
            EXPECT_GT(threes, 0);
        else
            EXPECT_EQ(threes, 0);
    }
}

// Two branch variants alternate; a single one is used every time.
TEST_F(WorldGeneration, BranchVariantsNeverRepeatUnlessThereIsOnlyOne) {
    Start(1, 1, 5);
    // Concept 1 draws from pack 0. With one item left there is no other variant to change to, so
    // the rule against repeats has to give way and each branch reports variant 0.
    gm->branchPackAll[0]->items.resize(1);
    Run(900);
    for (const TrunkLine& t : TrunkLines(trace))
        for (int v : t.List("variant")) EXPECT_EQ(v, 0);
}

TEST_F(WorldGeneration, DashCoinsWaitForTheScoreAndForTheLastOneToGo) {
    Start(1, 1, 21);
    Run(3000);
    int dashes = 0;
    for (const TrunkLine& t : TrunkLines(trace)) dashes += t["dash"] == "1";
    EXPECT_EQ(dashes, 0) << "score 0 never exceeds the last dash coin's score by more than 15";

    // Past the mark, about half of the coin steps give a dash coin while none is alive.
    trace.clear();
    // 16 is the lowest score that passes, since the last dash coin's score is still 0 and the
    // score must exceed 0 + 15.
    ScoreManager::Instance->SetScore_NoEvent(16);
    int coins = 0;
    // Stepped frame by frame instead of through Run, because a second dash coin that came and went
    // between two looks would not show in the final count.
    for (int frame = 0; frame < 6000; ++frame) {
        Application::Step();
        // The dash coins stay on the line: no second one may come.
        if (DashCoinCounter::count > 1) FAIL() << "two dash coins alive";
    }
    for (const TrunkLine& t : TrunkLines(trace)) {
        if (t["type"] != "Gold") continue;
        ++coins;
        dashes += t["dash"] == "1";
    }
    EXPECT_EQ(dashes, 1) << "the first dash coin stays alive, so no other follows";
    // The score at which the dash coin was made becomes the new mark, so the next one needs more
    // than 16 + 15 = 31.
    EXPECT_EQ(gm->m_lastScore_makeDashCoin, 16);
    EXPECT_GT(coins, 20);

    // Once it is gone and the score has moved on by more than 15 again, they come back.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("DashCoin")) DestroyImmediate(go);
    // The count has to drop with the destruction itself, before another frame runs, or the
    // generator would still see a living dash coin.
    EXPECT_EQ(DashCoinCounter::count, 0);
    ScoreManager::Instance->SetScore_NoEvent(31);
    trace.clear();
    Run(600);
    int more = 0;
    for (const TrunkLine& t : TrunkLines(trace)) more += t["dash"] == "1";
    EXPECT_EQ(more, 0) << "31 is not more than 16 + 15";
    // 32 is the first score above 31. The trace is not cleared here, so the sum below reads the
    // 600 earlier frames again; they add 0, as just checked.
    ScoreManager::Instance->SetScore_NoEvent(32);
    Run(6000);
    for (const TrunkLine& t : TrunkLines(trace)) more += t["dash"] == "1";
    // The new dash coin is left alive in its turn and holds back all others for the rest of the
    // 6000 frames.
    EXPECT_EQ(more, 1);
}

TEST_F(WorldGeneration, NothingGrowsWhileTheRunnerWaitsOrTheLineRolls) {
    Start(1, 1, 3);
    Run(10);
    const std::size_t before = gm->listTrunk.size();
    // Each of the three conditions is tried alone for ten frames, with the other two back at their
    // running values, so that each must be enough to hold the generator.
    runner->isRotatingTrunk = true;
    Run(10);
    runner->isRotatingTrunk = false;
    runner->touchDisable = true;
    Run(10);
    runner->touchDisable = false;
    runner->isPlayerRunning = false;
    Run(10);
    EXPECT_EQ(gm->listTrunk.size(), before);
    runner->isPlayerRunning = true;
    // Room for exactly five more trunks and twenty frames to grow them: the line must resume after
    // the waits and then stop at the limit.
    gm->maxNumberOfTrunk = static_cast<int>(before) + 5;
    Run(20);
    EXPECT_EQ(gm->listTrunk.size(), before + 5) << "never more than maxNumberOfTrunk";
    // Leaving play ends the generator.
    gm->mFsm.currentState = State::GameOver;
    // The limit is lifted first, so that only the state can hold the line back. Five frames
    // outside PLAY let the coroutine see the change and end; returning to PLAY must not revive it,
    // because nothing starts it again.
    gm->maxNumberOfTrunk = 1 << 30;
    Run(5);
    gm->mFsm.currentState = State::PLAY;
    Run(20);
    EXPECT_EQ(gm->listTrunk.size(), before + 5);
}

// The weights of each level and the forced draw at level 1.
TEST(Difficulty, WeightsByLevelAndForcedSteps) {
    // This test has no fixture, so it clears the engine itself, before and after, to neither
    // inherit nor leave objects.
    loglark_test::ResetEngine();
    GameObject* go = GameObject::Create("TrunkManager");
    // Made inactive before the component is added: the manager is used here for its difficulty
    // methods alone, without a running game.
    go->SetActive(false);
    auto* gm = go->AddComponent<GameManager>();
    struct Row {
        int level;
        float one, two, three;
    };
    // The rows sit where the weights change: 4 brings in three branches, 5 and 7 share one set, 8
    // raises two branches to 15, 11 raises three to 7, and 40 shows that the last set has no upper
    // end.
    for (const Row r : {Row{0, 25, 1, 0}, Row{1, 25, 1, 0}, Row{2, 22, 5, 0}, Row{3, 20, 10, 0}, Row{4, 20, 10, 2},
                        Row{5, 20, 12.5f, 5}, Row{7, 20, 12.5f, 5}, Row{8, 20, 15, 5}, Row{10, 20, 15, 5},
                        Row{11, 20, 15, 7}, Row{40, 20, 15, 7}}) {
        gm->SetStartDifficulty(r.level);
        EXPECT_EQ(gm->coinFrequency, 5) << r.level;
        EXPECT_EQ(gm->oneBranchFrequency, r.one) << r.level;
        EXPECT_EQ(gm->twoBranchFrequency, r.two) << r.level;
        EXPECT_EQ(gm->threeBranchFrequency, r.three) << r.level;
    }
    // The level only rises during a run.
    gm->SetStartDifficulty(5);
    // A lower level than the current one is ignored: level and weights both stay at 5's values,
    // whereas SetStartDifficulty below may go back down to 1.
    gm->ChangeDifficulty(2);
    EXPECT_EQ(gm->m_lastDifficulty, 5);
    EXPECT_EQ(gm->twoBranchFrequency, 12.5f);

    gm->SetStartDifficulty(1);
    Random::InitState(99);
    int one = 0, two = 0, other = 0;
    for (int i = 0; i < 26000; ++i) {
        gm->m_makeCount = i;
        // A forced draw leaves out coins and empty steps, so at level 1 only the weights 25 and 1
        // remain and their sum of 26 is the whole range.
        switch (gm->CalNextProbabilityObject(true)) {
            case GameManager::ObjectType::Branch1: ++one; break;
            case GameManager::ObjectType::Branch2: ++two; break;
            default: ++other;
        }
    }
    EXPECT_EQ(other, 0);
    // 26000 draws at 1 in 26 give 1000 on average with a standard deviation of about 31, so 150 is
    // wide enough for chance yet would catch a wrong weight.
    EXPECT_NEAR(two, 1000, 150) << "one in 26 forced steps gives two branches at level 1";
    EXPECT_EQ(one + two, 26000);
    loglark_test::ResetEngine();
}

TEST(StartScore, TwoDaysOfPointsPerMap) {
    loglark_test::ResetEngine();
    GameObject* go = GameObject::Create("TrunkManager");
    go->SetActive(false);
    auto* gm = go->AddComponent<GameManager>();
    // The four values follow 80 points for each map after the first: map 1 gives 0 and map 10
    // gives 9 * 80 = 720.
    EXPECT_EQ(gm->Cal_StartScoreByMap(1), 0);
    EXPECT_EQ(gm->Cal_StartScoreByMap(2), 80);
    EXPECT_EQ(gm->Cal_StartScoreByMap(3), 160);
    EXPECT_EQ(gm->Cal_StartScoreByMap(10), 720);
    loglark_test::ResetEngine();
}

}  // namespace
