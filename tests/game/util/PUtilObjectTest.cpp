// Random choices and the object / transform helpers, on a fresh world and a seeded generator.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "game/util/PUtil.h"
#include "tests/support/EngineFixture.h"

using namespace loglark;

namespace {

// Exercises the random pickers, prefab instancing, transform placement, tree walks and callback
// helpers of PUtil on live engine objects. The two empty components differ only by type, which is
// all that CreateObject and FindRoot can search by. Tests that compare draws put the generator
// back to a known seed and replay it, so an extra draw anywhere between the two runs would break
// them. The tree tests all start from the same small hierarchy with one inactive branch. The
// callback test at the end needs no world and runs without the fixture.
class Marker : public Component {};
// No object here carries this type, so asking CreateObject for it has to end in null.
class Unused : public Component {};

class PUtilWorld : public loglark_test::EngineTest {
protected:
    // root > (a > a1), (b [inactive] > b1)
    struct Tree {
        GameObject *root, *a, *a1, *b, *b1;
    };
    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // The shape gives the walks two branches of equal depth, one active and one not, so a search
    // that skips inactive objects can be told from one that simply stops too early.
    static Tree MakeTree() {
        Tree t{};
        t.root = GameObject::Create("root");
        t.a = Child("a", t.root);
        t.a1 = Child("a1", t.a);
        t.b = Child("b", t.root);
        t.b1 = Child("b1", t.b);
        // Only b is switched off. b1 keeps its own active flag and is hidden through its parent,
        // which is why TreeWalks can bring it back by activating b alone.
        t.b->SetActive(false);
        return t;
    }
    // Comparing names instead of pointers makes a failed check print the order that was walked.
    static std::vector<std::string> Names(const std::vector<Transform*>& ts) {
        std::vector<std::string> n;
        for (auto* t : ts) n.push_back(t->name());
        return n;
    }
};

}  // namespace

TEST_F(PUtilWorld, ChancesFollowTheirOdds) {
    constexpr int kDraws = 20000;
    // The helpers share one signature, so a plain function pointer lets a single loop cover all
    // three scales.
    const struct {
        bool (*chance)(int);
        int v;
        // The limits are wide enough for a fair generator: 25 in 100 gives 5000 hits on average
        // with a deviation of about 61, so 4600 to 5400 is more than six deviations each way.
        // Where both limits are equal, at no chance or full chance, the count must be exact.
        int lo, hi;  // hits expected among kDraws
    } cases[] = {
        {&PUtil::IsChance100, 0, 0, 0},
        {&PUtil::IsChance100, 100, kDraws, kDraws},
        {&PUtil::IsChance100, 25, 4600, 5400},
        {&PUtil::IsChance1000, 1, 5, 45},
        {&PUtil::IsChance1000, 1000, kDraws, kDraws},
        {&PUtil::IsChance10000, 5000, 9600, 10400},
        {&PUtil::IsChance10000, -1, 0, 0},
    };
    for (const auto& c : cases) {
        int hits = 0;
        for (int i = 0; i < kDraws; ++i) hits += c.chance(c.v) ? 1 : 0;
        EXPECT_GE(hits, c.lo) << c.v;
        EXPECT_LE(hits, c.hi) << c.v;
    }
}

TEST_F(PUtilWorld, GrabIndexDrawsByWeight) {
    // The running sums are 0, 5, 5 and r lies in 0..4. The pick is the first index whose sum is
    // above r, so index 0 is passed over and index 1 is always taken.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(PUtil::GrabIndex(std::vector<int>{0, 5, 0}), 1);
    EXPECT_EQ(PUtil::GrabIndex(std::vector<int>{0, 0, 0}), 0);
    // An empty list gives 0, the same as a list whose first entry wins, so a caller has to check
    // for emptiness before using the result as an index.
    EXPECT_EQ(PUtil::GrabIndex(std::vector<int>{}), 0);
    const int last[] = {0, 0, 3};
    EXPECT_EQ(PUtil::GrabIndex(last), 2);  // an array works as well as a list

    const std::vector<int> weights{1, 2, 7, 0};
    std::array<int, 4> seen{};
    constexpr int kDraws = 100000;
    // The running sums are 1, 3, 10, 10: r = 0 picks index 0, 1 and 2 pick index 1, 3 to 9 pick
    // index 2, and nothing is left for the zero weight at index 3.
    for (int i = 0; i < kDraws; ++i) ++seen[static_cast<std::size_t>(PUtil::GrabIndex(weights))];
    // The margin is 1000 hits. The deviation of these counts is below 150, so a correct draw stays
    // well inside it.
    EXPECT_NEAR(seen[0], kDraws * 0.1, kDraws * 0.01);
    EXPECT_NEAR(seen[1], kDraws * 0.2, kDraws * 0.01);
    EXPECT_NEAR(seen[2], kDraws * 0.7, kDraws * 0.01);
    EXPECT_EQ(seen[3], 0);

    // The same seed gives the same draws.
    Random::InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(PUtil::GrabIndex(weights));
    Random::InitState(99);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(PUtil::GrabIndex(weights), first[static_cast<std::size_t>(i)]);
}

// Weights a table can hold that no draw can honour, and the results they give without throwing.
TEST_F(PUtilWorld, GrabIndexOfOddWeights) {
    struct Case {
        std::vector<int> weights;
        std::set<int> results;  // every index the draws may give
        bool draws;             // whether the generator is used at all
    };
    const Case cases[] = {
        {{3, -1}, {0}, true},                // running sums 3, 2: r < 3 at once
        {{-1, 5}, {1}, true},                // a negative weight is never drawn
        {{1, -1, 1}, {0}, true},             // sums 1, 0, 1, total 1: only r = 0, found at index 0
        {{-4, 2, 9}, {2}, true},             // sums -4, -2, 7: r in 0..6 always falls on index 2
        {{-5}, {0}, false},                  // total below 0: no draw, 0
        {{5, -5}, {0}, false},               // total 0: no draw, 0
        {{INT_MAX, INT_MAX}, {0, 1}, true},  // beyond the int range: a wider draw, both halves
    };
    for (const auto& c : cases) {
        // Each row starts from the same seed, so its result does not depend on the rows before it.
        Random::InitState(7);
        std::set<int> got;
        for (int i = 0; i < 400; ++i) got.insert(PUtil::GrabIndex(c.weights));
        // Comparing whole sets checks both directions: no index outside the list may turn up, and
        // each listed one must turn up within the 400 draws.
        EXPECT_EQ(got, c.results) << testing::PrintToString(c.weights);
        Random::InitState(7);
        // This is the first number after the seed. The same seed is then set again and one
        // GrabIndex runs before the next number is read: if that number still equals this one, the
        // generator was not touched.
        const int drawn = Random::Range(0, 1 << 30);
        Random::InitState(7);
        (void)PUtil::GrabIndex(c.weights);
        EXPECT_EQ(Random::Range(0, 1 << 30) != drawn, c.draws) << testing::PrintToString(c.weights);
    }
}

TEST_F(PUtilWorld, UniformPicksAndRandomStrings) {
    const std::vector<std::string> list{"x", "y", "z"};
    std::array<int, 3> seen{};
    // The list holds three consecutive letters, so subtracting 'x' turns a pick into a slot from 0
    // to 2.
    for (int i = 0; i < 30000; ++i) ++seen[static_cast<std::size_t>(PUtil::GrabRnd(list)[0] - 'x')];
    for (int n : seen) EXPECT_NEAR(n, 10000, 500);
    // Nothing to choose from: the empty string, and the generator is left alone.
    Random::InitState(5);
    // Remembers what the generator would give next, so that the pick from an empty list can be
    // shown to use up no number.
    const int next = Random::Range(0, 1 << 30);
    Random::InitState(5);
    EXPECT_EQ(PUtil::GrabRnd(std::vector<std::string>{}), "");
    EXPECT_EQ(Random::Range(0, 1 << 30), next);

    const std::string s = PUtil::RankdomString(20000);
    ASSERT_EQ(s.size(), 20000u);
    std::set<char> chars(s.begin(), s.end());
    // The count and the range check below belong together: 26 letters and 10 digits make 36, so 36
    // different characters within those ranges must be the full set. With about 555 expected of
    // each, a missing one is no accident.
    EXPECT_EQ(chars.size(), 36u);  // every letter and digit turns up, nothing else
    for (char c : chars) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << c;
    EXPECT_EQ(PUtil::RankdomString(0), "");
    EXPECT_EQ(PUtil::RankdomString(-3), "");
}

TEST_F(PUtilWorld, FindValue) {
    const std::vector<int> arry{10, 20, 30};
    // The result is the index of the first entry not below v: 25 stops at 30, index 2. A value
    // above every entry, such as 40, falls back to the last index, and only an empty list gives
    // -1.
    const struct { int v, index; } cases[] = {{25, 2}, {40, 2}, {5, 0}, {10, 0}, {20, 1}, {30, 2}, {INT_MIN, 0}};
    for (const auto& c : cases) EXPECT_EQ(PUtil::FindValue(arry, c.v), c.index) << c.v;
    EXPECT_EQ(PUtil::FindValue(std::vector<int>{}, 1), -1);
}

TEST_F(PUtilWorld, InstancesFromResources) {
    Resources::RegisterPrefab("Test/Thing", [] {
        GameObject* go = GameObject::Create("Thing");
        go->AddComponent<Marker>();
        // Position and scale differ from the defaults, so the checks can tell an overload that
        // keeps the prefab's placement from one that resets it.
        go->transform()->SetLocalPosition({1, 2, 3});
        go->transform()->SetLocalScale({2, 2, 2});
        Child("part", go);
        return go;
    });
    GameObject* parent = GameObject::Create("parent");
    // With the parent at x = 10, keeping the world position on attachment would show up below as a
    // local x of -9 instead of 1.
    parent->transform()->SetPosition({10, 0, 0});

    GameObject* plain = PUtil::InstanceGameObject("Test/Thing");
    EXPECT_EQ(plain->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(plain->transform()->childCount(), 1);

    GameObject* under = PUtil::InstanceGameObject("Test/Thing", parent->transform());
    EXPECT_EQ(under->transform()->parent(), parent->transform());
    EXPECT_EQ(under->transform()->localPosition(), Vector3(1, 2, 3));  // local placement kept

    const Prefab& prefab = Resources::LoadPrefab("Test/Thing");
    // Given the prefab itself and no placement, the instance is reset to position zero and scale
    // one, while the overload that takes a path keeps the prefab's values. Swapping one call for
    // the other therefore moves and rescales the object.
    GameObject* reset = PUtil::InstanceGameObject(prefab);
    EXPECT_EQ(reset->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(reset->transform()->localScale(), Vector3(1, 1, 1));

    GameObject* placed = PUtil::InstanceGameObject(prefab, Vector3(5, 6, 7), Euler(0, 90, 0));
    EXPECT_NEAR(glm::distance(placed->transform()->position(), Vector3(5, 6, 7)), 0.0f, 1e-5f);
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 90.0f, 1e-3f);

    EXPECT_EQ(PUtil::InstanceGameObject(prefab, parent->transform())->transform()->parent(), parent->transform());

    Marker* m = PUtil::CreateObject<Marker>(prefab, Vector3(-1, -2, -3));
    // An assertion that ends the test, because the next line goes through the pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(glm::distance(m->transform()->position(), Vector3(-1, -2, -3)), 0.0f, 1e-5f);
    EXPECT_EQ(PUtil::CreateObject<Unused>(prefab, Vector3()), nullptr);

    // The exception is caught by hand because its text is checked too: it has to name the path
    // that was asked for.
    try {
        PUtil::InstanceGameObject("Test/Missing");
        ADD_FAILURE() << "no error for a missing resource";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Test/Missing"), std::string::npos);
    }
}

TEST_F(PUtilWorld, TransformPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // Parent and child both get scales other than one, so a SetParent that kept the child's own or
    // its world scale would fail the check for a local scale of one.
    parent->transform()->SetLocalScale({3, 3, 3});
    GameObject* go = GameObject::Create("go");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetLocalScale({5, 5, 5});

    PUtil::SetParent(go->transform(), parent->transform());
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_NEAR(go->transform()->position().x, 10.0f, 1e-5f);

    go->transform()->SetLocalPosition({4, 5, 6});
    PUtil::LocalPositionZ_Zero(go->transform());
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 5, 0));
    PUtil::InitTransform(go->transform(), nullptr);  // back to the root
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));

    // The depth is the size of z with the fraction cut off: -3.7 gives 3 and 2.9 gives 2, where
    // rounding would give 4 and 3.
    go->transform()->SetLocalPosition({0, 0, -3.7f});
    EXPECT_EQ(PUtil::UGUI_GetDepth(go->transform()), 3);
    go->transform()->SetLocalPosition({0, 0, 2.9f});
    EXPECT_EQ(PUtil::UGUI_GetDepth(go->transform()), 2);

    // Rotating toward a target turns the object's up toward it, in x and y only.
    go->transform()->SetPosition({1, 1, 0});
    // The direction in the plane is (1, 0), so up must become the x axis. If the target's z of 5
    // counted, up.x would drop to about 0.2.
    PUtil::RotateTo(go->transform(), Vector3(2, 1, 5));
    const Vector3 up = go->transform()->up();
    EXPECT_NEAR(up.x, 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    EXPECT_NEAR(up.z, 0.0f, 1e-5f);

    // Null objects are passed over.
    PUtil::InitTransform(nullptr);
    PUtil::SetParent(nullptr, parent->transform());
    PUtil::LocalPositionZ_Zero(nullptr);
    PUtil::RotateTo(nullptr, Vector3());
    PUtil::SetActive(nullptr, true);
    PUtil::ChangeLayer(nullptr, 5);
    PUtil::DestroyChild(nullptr);
    EXPECT_EQ(PUtil::UGUI_GetDepth(nullptr), 0);
    EXPECT_TRUE(PUtil::GetAllChildTransfom(nullptr).empty());
    EXPECT_EQ(PUtil::FindByName(nullptr, "x", true), nullptr);
}

TEST_F(PUtilWorld, TreeWalks) {
    const Tree t = MakeTree();
    using V = std::vector<std::string>;
    // The walk lists the start first, then each child followed by its own subtree, and it includes
    // inactive objects. Callers that search the list rely on this order to get the first match.
    const auto all = PUtil::GetAllChildTransfom(t.root->transform());
    EXPECT_EQ(Names(all), (V{"root", "a", "a1", "b", "b1"}));
    EXPECT_EQ(PUtil::FindByName(all, "b1"), t.b1->transform());
    EXPECT_EQ(PUtil::FindByName(all, "B1"), nullptr);  // exact names only
    EXPECT_EQ(PUtil::FindByName(t.root->transform(), "a1", false), t.a1->transform());
    EXPECT_EQ(PUtil::FindByName(t.root->transform(), "b1", false), nullptr);  // under an inactive one
    EXPECT_EQ(PUtil::FindByName(t.root->transform(), "b", false), nullptr);
    EXPECT_EQ(PUtil::FindByName(t.root->transform(), "b1", true), t.b1->transform());
    // The start object is itself a candidate, so a search for b from b finds it.
    EXPECT_EQ(PUtil::FindByName(t.b->transform(), "b", true), t.b->transform());

    PUtil::ChangeLayer(t.root, 5);
    // The list was gathered before the change and holds the inactive branch as well, so this shows
    // that the layer reaches hidden objects too.
    for (auto* tr : all) EXPECT_EQ(tr->gameObject()->layer(), 5) << tr->name();

    PUtil::SetActive(t.b, true);
    EXPECT_TRUE(t.b1->activeInHierarchy());
    PUtil::SetActive(t.b, true);  // already so: nothing changes
    EXPECT_TRUE(t.b->activeSelf());
    PUtil::SetActive(t.a, false);
    EXPECT_FALSE(t.a1->activeInHierarchy());
}

TEST_F(PUtilWorld, FindRootSkipsTheTopOfTheTree) {
    const Tree t = MakeTree();
    Marker* onA = t.a->AddComponent<Marker>();
    // The search climbs from the given transform, which counts itself, and stops short of the
    // object without a parent. From a1 it reaches a and finds the marker there.
    EXPECT_EQ(PUtil::FindRoot<Marker>(t.a1->transform()), onA);
    EXPECT_EQ(PUtil::FindRoot<Marker>(t.a->transform()), onA);
    EXPECT_EQ(PUtil::FindRoot<Marker>(t.b1->transform()), nullptr);
    // The root gets its marker only now, so the search from b1 that failed above is repeated with
    // something to find at the top, and it still has to come back empty.
    t.root->AddComponent<Marker>();
    EXPECT_EQ(PUtil::FindRoot<Marker>(t.b1->transform()), nullptr);  // the root is not searched
    EXPECT_EQ(PUtil::FindRoot<Marker>(t.root->transform()), nullptr);
    EXPECT_EQ(PUtil::FindRoot<Marker>(nullptr), nullptr);
}

TEST_F(PUtilWorld, DestroyChildEndsEveryChildAtOnce) {
    const Tree t = MakeTree();
    // The references are taken before the destruction because they turn false once their object is
    // gone, which the plain pointers in the tree cannot show. No frame is stepped before the
    // checks, so the children must end within the call.
    Ref<GameObject> a = t.a, a1 = t.a1, b = t.b, b1 = t.b1;
    PUtil::DestroyChild(t.root);
    EXPECT_EQ(t.root->transform()->childCount(), 0);
    EXPECT_FALSE(a);
    EXPECT_FALSE(a1);
    EXPECT_FALSE(b);  // inactive ones too
    EXPECT_FALSE(b1);
    EXPECT_TRUE(t.root->IsAlive());
    PUtil::DestroyChild(t.root);  // nothing left: nothing happens
}

TEST(PUtilToss, CallsOnlyWhenSet) {
    // Each callback adds its own power of ten, 1 + 10 + 100 + 1000 = 1111, so a callback that is
    // skipped or run twice shows in its own digit.
    int calls = 0;
    std::string seen;
    PUtil::Toss(std::function<void()>([&] { ++calls; }));
    PUtil::Toss(std::function<void(bool)>([&](bool b) { calls += b ? 10 : 0; }), true);
    PUtil::Toss(std::function<void(int)>([&](int v) { calls += v; }), 100);
    PUtil::Toss(std::function<void(std::string, int)>([&](std::string s, int v) { seen = s + std::to_string(v); }), "k",
                7);
    PUtil::Toss(std::function<void(double)>([&](double d) { calls += static_cast<int>(d); }), 1000.0);
    EXPECT_EQ(calls, 1111);
    EXPECT_EQ(seen, "k7");
    // Empty callbacks: nothing, no failure.
    PUtil::Toss(std::function<void()>());
    PUtil::Toss(std::function<void(bool)>(), true);
    PUtil::Toss(std::function<void(int)>(), 1);
    PUtil::Toss(std::function<void(std::string, int)>(), "x", 1);
    PUtil::Toss(std::function<void(double)>(), 1.0);
}
