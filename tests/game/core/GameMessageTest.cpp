/*
 * Checks the static event lists of GameMessage: which handlers a raise calls, in what order, and
 * what a removal takes away. Handlers append a line of text to the vector behind gCalls, and the
 * tests compare that vector with the expected trace. Handlers are added and removed on the lists
 * themselves, while raises go through the Event_ functions. Because the lists are static and
 * outlive a test, the fixture resets them on both sides of each one.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/Common.h"
#include "game/rules/GameMessage.h"
#include "tests/support/EngineFixture.h"

using namespace loglark;

namespace {

// Points at the running fixture's vector, so that plain structs and free functions can record
// without knowing the fixture. It is null between tests, so no handler may run then.
std::vector<std::string>* gCalls = nullptr;

// The name and the suffix put target and method into each line, so a trace shows exactly which
// pair was called.
struct Listener {
    std::string name;
    void OnInt(int n) { gCalls->push_back(name + ":" + std::to_string(n)); }
    void OnOther(int n) { gCalls->push_back(name + "/other:" + std::to_string(n)); }
    void OnNone() { gCalls->push_back(name + ":none"); }
};

// A handler added as &Base::OnInt on a Derived object has to record "derived:", which shows that
// the call goes through virtual dispatch.
struct Base {
    virtual ~Base() = default;
    virtual void OnInt(int n) { gCalls->push_back("base:" + std::to_string(n)); }
};
struct Derived : Base {
    void OnInt(int n) override { gCalls->push_back("derived:" + std::to_string(n)); }
};

// A component, so that it can be destroyed with its game object while its handler is still in a
// list.
class Subscriber : public Component {
public:
    void OnInt(int n) { gCalls->push_back("component:" + std::to_string(n)); }
};

void FreeHandler(int n) { gCalls->push_back("free:" + std::to_string(n)); }

class GameMessageTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameMessage::ResetAll();
        gCalls = &calls;
    }
    // Listeners are locals of the test body and are already gone here, while the lists may still
    // hold handlers for them. The reset drops those before anything else can raise.
    void TearDown() override {
        GameMessage::ResetAll();
        gCalls = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> calls;
    using V = std::vector<std::string>;
};

}  // namespace

TEST_F(GameMessageTest, NobodySubscribedStillRaises) {
    // The built-in handler is part of count(), so each count expected in these tests is one higher
    // than the number of subscribers.
    EXPECT_EQ(GameMessage::onChangedConcept.count(), 1u);  // the built-in empty handler
    GameMessage::Event_ChangedConcept(3);
    GameMessage::Event_ContinueGame();
    GameMessage::Event_ChangedDayNightState(DayNightState::Night);
    EXPECT_TRUE(calls.empty());
    // Removing what was never added changes nothing, the empty handler included.
    Listener a{"a"};
    GameMessage::onChangedConcept.Remove(&a, &Listener::OnInt);
    GameMessage::onChangedConcept.Remove(&FreeHandler);
    GameMessage::onChangedConcept.Remove(Multicast<int>::Token{12345});
    EXPECT_EQ(GameMessage::onChangedConcept.count(), 1u);
}

TEST_F(GameMessageTest, SubscribeAppendsAndUnsubscribeRemovesTheLastEqual) {
    Listener a{"a"}, b{"b"};
    auto& list = GameMessage::onChangedPlayerDist;
    list.Add(&a, &Listener::OnInt);
    list.Add(&b, &Listener::OnInt);
    list.Add(&a, &Listener::OnInt);  // twice: called twice
    GameMessage::Event_ChangedPlayerDist(1);
    EXPECT_EQ(calls, (V{"a:1", "b:1", "a:1"}));

    calls.clear();
    // The order before this is a, b, a. Taking the first a would leave b, a and the trace "b:2",
    // "a:2"; taking the last keeps a ahead of b.
    list.Remove(&a, &Listener::OnInt);  // the last a goes, the first stays before b
    GameMessage::Event_ChangedPlayerDist(2);
    EXPECT_EQ(calls, (V{"a:2", "b:2"}));

    calls.clear();
    list.Remove(&a, &Listener::OnInt);
    list.Remove(&a, &Listener::OnInt);  // none left: nothing happens
    GameMessage::Event_ChangedPlayerDist(3);
    EXPECT_EQ(calls, (V{"b:3"}));
    // The built-in handler and b: the surplus removal of a took neither.
    EXPECT_EQ(list.count(), 2u);
}

TEST_F(GameMessageTest, HandlerEqualityIsTargetAndMethod) {
    Listener a{"a"}, b{"b"};
    Derived d;
    auto& list = GameMessage::onPurchaseChar;
    list.Add(&a, &Listener::OnInt);
    list.Add(&a, &Listener::OnOther);
    list.Add(&b, &Listener::OnInt);
    list.Add(&d, &Base::OnInt);  // virtual: calls the override
    list.Add(&FreeHandler);
    // Lambdas cannot be compared with each other, so the token that Add returns is the only handle
    // for removing one.
    const auto token = list.Add([](int n) { gCalls->push_back("lambda:" + std::to_string(n)); });
    const auto sameBody = list.Add([](int n) { gCalls->push_back("lambda:" + std::to_string(n)); });
    EXPECT_NE(token, sameBody);

    // Wrong target or wrong method: nothing goes.
    Listener c{"c"};
    list.Remove(&c, &Listener::OnInt);
    list.Remove(&d, &Derived::OnInt);  // same function, other member-pointer type: not equal
    list.Remove(&b, &Listener::OnOther);
    GameMessage::Event_PurchaseChar(7);
    EXPECT_EQ(calls, (V{"a:7", "a/other:7", "b:7", "derived:7", "free:7", "lambda:7", "lambda:7"}));

    calls.clear();
    list.Remove(&a, &Listener::OnOther);
    list.Remove(&d, &Base::OnInt);
    list.Remove(&FreeHandler);
    list.Remove(token);
    // The other lambda has the same body and is still in the list, so a removal that matched more
    // loosely than by token would take it here.
    list.Remove(token);  // a token names one handler only
    GameMessage::Event_PurchaseChar(8);
    EXPECT_EQ(calls, (V{"a:8", "b:8", "lambda:8"}));
}

TEST_F(GameMessageTest, RaiseWalksTheListAsItStoodWhenItBegan) {
    Listener late{"late"}, victim{"victim"};
    auto& list = GameMessage::onLightItemAdded;
    // Declared before the handler so that the lambda can capture it by reference. It receives its
    // real value once Add returns, which is before the first raise.
    Multicast<int>::Token self = 0;
    bool changed = false;
    self = list.Add([&](int n) {
        gCalls->push_back("changer:" + std::to_string(n));
        // Keeps the edits to a single round: a second call would add late again.
        if (changed) return;
        changed = true;
        list.Add(&late, &Listener::OnInt);       // not in this raise
        list.Remove(&victim, &Listener::OnInt);  // still in this raise
        list.Remove(self);                       // itself, too
    });
    list.Add(&victim, &Listener::OnInt);
    // This raise walks the changer and then the victim, although the changer removes both on the
    // way. Afterwards only late is left beside the built-in handler, so raising 2 gives just
    // "late:2".
    GameMessage::Event_LightItemAdded(1);
    GameMessage::Event_LightItemAdded(2);
    EXPECT_EQ(calls, (V{"changer:1", "victim:1", "late:2"}));
}

TEST_F(GameMessageTest, DestroyedComponentIsSkippedNotCalled) {
    auto* go = GameObject::Create("sub");
    auto* sub = go->AddComponent<Subscriber>();
    auto& list = GameMessage::onAchievementComplete;
    list.Add(sub, &Subscriber::OnInt);
    GameMessage::Event_AchievementComplete(1);
    // Nothing unsubscribes the component first, so the raise itself has to notice that the target
    // is gone.
    DestroyImmediate(go);
    GameMessage::Event_AchievementComplete(2);
    EXPECT_EQ(calls, (V{"component:1"}));
    // The dead handler is dropped when the list next changes.
    Listener a{"a"};
    list.Add(&a, &Listener::OnInt);
    // The built-in handler and a; with the dead one kept, the count would be 3.
    EXPECT_EQ(list.count(), 2u);
}

// Each raise reaches its own list and no other.
TEST_F(GameMessageTest, EveryEventRaisesItsOwnList) {
    // Hides the different handler signatures (a number, no argument, an enum) behind two plain
    // functions, so one loop can drive every event. The function given to subscribe receives the
    // text that the handler builds from its argument.
    struct Wire {
        const char* name;
        std::function<void(std::function<void(std::string)>)> subscribe;
        std::function<void()> raise;
    };
    // Each raise that carries a number uses a different one, so a swapped list or a lost argument
    // changes the recorded text.
    const std::vector<Wire> wires = {
        {"PlayerDist",
         [](auto f) { GameMessage::onChangedPlayerDist.Add([f](int n) { f("PlayerDist" + std::to_string(n)); }); },
         [] { GameMessage::Event_ChangedPlayerDist(1); }},
        {"Concept", [](auto f) { GameMessage::onChangedConcept.Add([f](int n) { f("Concept" + std::to_string(n)); }); },
         [] { GameMessage::Event_ChangedConcept(2); }},
        {"ConceptReal",
         [](auto f) { GameMessage::onChangedConceptReal.Add([f](int n) { f("ConceptReal" + std::to_string(n)); }); },
         [] { GameMessage::Event_ChangedConceptReal(3); }},
        {"PurchaseChar",
         [](auto f) { GameMessage::onPurchaseChar.Add([f](int n) { f("PurchaseChar" + std::to_string(n)); }); },
         [] { GameMessage::Event_PurchaseChar(4); }},
        {"AppInstalled",
         [](auto f) {
             GameMessage::onAppInstalled_achieveId.Add([f](int n) { f("AppInstalled" + std::to_string(n)); });
         },
         [] { GameMessage::Event_AppInstalled_AchieveId(5); }},
        {"Continue", [](auto f) { GameMessage::onContinueGame.Add([f] { f("Continue"); }); },
         [] { GameMessage::Event_ContinueGame(); }},
        {"PurchaseInapp",
         [](auto f) { GameMessage::onPurchaseInapp.Add([f](int n) { f("PurchaseInapp" + std::to_string(n)); }); },
         [] { GameMessage::Event_PurchaseInapp(6); }},
        {"DayNight",
         [](auto f) {
             // The enum is recorded as its number, so the expected "DayNight5" also fixes Midnight
             // at 5.
             GameMessage::onChangedDayNightState.Add(
                 [f](DayNightState s) { f("DayNight" + std::to_string(static_cast<int>(s))); });
         },
         [] { GameMessage::Event_ChangedDayNightState(DayNightState::Midnight); }},
        {"LightItem",
         [](auto f) { GameMessage::onLightItemAdded.Add([f](int n) { f("LightItem" + std::to_string(n)); }); },
         [] { GameMessage::Event_LightItemAdded(7); }},
        {"AchieveDone",
         [](auto f) { GameMessage::onAchievementComplete.Add([f](int n) { f("AchieveDone" + std::to_string(n)); }); },
         [] { GameMessage::Event_AchievementComplete(8); }},
        {"CharGet",
         [](auto f) { GameMessage::onCharGetInAchieve.Add([f](int n) { f("CharGet" + std::to_string(n)); }); },
         [] { GameMessage::Event_CharGetInAchieve(9); }},
        {"ItemGet",
         [](auto f) { GameMessage::onItemGet_InAchieve.Add([f](int n) { f("ItemGet" + std::to_string(n)); }); },
         [] { GameMessage::Event_ItemGet_InAchieve(10); }},
    };
    // Paired with wires by index: a new wire needs its text at the same position here.
    const char* expected[] = {"PlayerDist1",   "Concept2",     "ConceptReal3",   "PurchaseChar4",
                              "AppInstalled5", "Continue",     "PurchaseInapp6", "DayNight5",
                              "LightItem7",    "AchieveDone8", "CharGet9",       "ItemGet10"};
    // All lists are subscribed before the first raise. An event that reached a second list would
    // therefore leave an extra line and fail the comparison with a single entry.
    for (const auto& w : wires) w.subscribe([this](std::string s) { calls.push_back(std::move(s)); });
    for (std::size_t i = 0; i < wires.size(); ++i) {
        calls.clear();
        wires[i].raise();
        EXPECT_EQ(calls, V{expected[i]}) << wires[i].name;
    }
    GameMessage::ResetAll();
    // With the handlers gone these raises add nothing, so calls still holds just "ItemGet10" from
    // the loop above.
    for (const auto& w : wires) w.raise();
    EXPECT_EQ(calls.size(), 1u);  // only the last raise before the reset
}
