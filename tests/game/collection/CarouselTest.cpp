// The character and lantern carousels: where the line starts, what a drag, a flick, a tap, an
// arrow and the keys do, the glide and the spin, the buttons of every kind of locked model,
// buying, opening by ads and by another game, selecting, the looks of owned and locked models,
// and the rewards an unlock causes.

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/AddressOpener.h"
#include "engine/platform/InstalledApps.h"
#include "game/anim/ColorCatched.h"
#include "game/collection/CharacterScroller.h"
#include "game/collection/CharacterSelection_Char_Updater.h"
#include "game/collection/ItemScene.h"
#include "game/collection/ItemScroller.h"
#include "game/collection/ItemSelection_Item_Updater.h"
#include "game/data/Msg.h"
#include "game/flow/GameManager.h"
#include "game/progress/CharAdsOpenHelper.h"
#include "game/rules/Const.h"
#include "game/rules/PResult.h"
#include "tests/game/collection/CollectionTestSupport.h"

namespace collection_test {
namespace {

// Builds a character carousel in code and reads its state back through small helpers. The tests
// send drags, keys or button calls, run frames until the glide has ended, and then look at the
// centred figure, the visible buttons, the colours and the wallet.
class CharacterCarousel : public CollectionTest {
protected:
    // The carousel with its buttons and labels, made and laid out with character `selected`
    // stored as the current one.
    CharacterScroller* Make(int selected = 1) {
        // Stored before Initlize, because the line is laid out around the stored selection.
        CharacterManager::SetCurrentCharacterIndex(selected);
        auto* s = GameObject::Create("CharacterScroller")->AddComponent<CharacterScroller>();
        s->selectButon = Part("Select");
        s->unlockButton = Part("Unlock");
        s->unlockButtonDisable = Part("UnlockDisable");
        s->adsButton = Part("Ads");
        s->lockButton = Part("Lock");
        s->lock_download = Part("Download");
        s->achieveTitle = Part("AchieveTitle");
        s->lbName = Label("Name");
        s->lbCost = Label("Cost");
        s->lbCostDisable = Label("CostDisable");
        s->lbAdsCondition = Label("AdsCondition");
        s->textAchievementDesc = Label("AchieveDesc");
        auto* pulse = s->adsButton->AddComponent<SimpleAnim_Focusing>();
        // Showing the ads button must not start the pulse. The scale above 1 in the ads test then
        // comes from the counted ad.
        pulse->startWithEnable = false;
        pulse->myTn = s->adsButton->transform();
        s->animFocusingAds = pulse;
        // Called once the buttons and labels are assigned. The frame after it gives the scroller a
        // first update before a test reads anything.
        s->Initlize();
        Frame();
        return s;
    }
    // Reads the id from the model's own data, not from its place in the list, so the tests can
    // check that the two agree.
    static int Id(const Ref<GameObject>& model) { return model->GetComponent<Character>()->data.id; }
    static int CurrentId(const CharacterScroller* s) { return Id(s->currentCharacter); }
    // Looks at one renderer only. That is enough because the parts of a figure share one material.
    static Color ColourOf(const Ref<GameObject>& model) {
        return model->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->color();
    }
    // Glides to character `id` with the right key.
    void GoTo(CharacterScroller* s, int id) {
        // Moves to the right only: a lower id than the centred one returns at once, and an id
        // beyond the last figure would loop forever. From 1 to 3 it presses twice, and the 0.4 s
        // lets each glide end before the centred id is read again.
        while (CurrentId(s) < id) {
            Key(KeyCode::RightArrow);
            Run(0.4);
        }
    }
    // Which of the button group shows, as one word each.
    static std::string ShownButtons(const CharacterScroller* s) {
        // The words come in the order of the table below, separated by spaces, and an empty string
        // means none shows. Comparing with a single word such as "buy" therefore also proves that
        // the other five are hidden.
        std::string out;
        const std::pair<const char*, const Ref<GameObject>*> parts[] = {
            {"select", &s->selectButon}, {"buy", &s->unlockButton}, {"short", &s->unlockButtonDisable},
            {"ads", &s->adsButton},      {"lock", &s->lockButton},  {"download", &s->lock_download}};
        for (const auto& [name, go] : parts)
            if (Shown(*go)) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }
};

// A selection the table does not hold is the default character, as the run takes it.
TEST_F(CharacterCarousel, TheLineStartsAtTheSelectedCharacterOrTheDefault) {
    struct Case {
        int stored;
        int centred;
    };
    // 0, -3 and 99 are not in the table and fall back to 1. 9 is the last valid id and must be
    // kept.
    for (const Case c : {Case{1, 1}, Case{5, 5}, Case{0, 1}, Case{-3, 1}, Case{99, 1}, Case{9, 9}}) {
        SCOPED_TRACE(c.stored);
        CharacterScroller* s = Make(c.stored);
        ASSERT_EQ(s->listCharacter.size(), 9u);
        EXPECT_EQ(CurrentId(s), c.centred);
        for (std::size_t i = 0; i < s->listCharacter.size(); ++i) {
            const Transform* t = s->listCharacter[i]->transform();
            EXPECT_EQ(Id(s->listCharacter[i]), static_cast<int>(i) + 1) << "position i holds id i + 1";
            // Neighbours stand 3 apart. With 5 centred, the first figure is at 3 * (0 - 4) = -12
            // and the last at 12. The index is cast to int before the subtraction, since an
            // unsigned one would wrap around left of the centre.
            EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f * static_cast<float>(static_cast<int>(i) - (c.centred - 1)));
            const bool centre = static_cast<int>(i) == c.centred - 1;
            EXPECT_FLOAT_EQ(t->localScale().x, centre ? 1.5f : 1.0f);
            EXPECT_FLOAT_EQ(t->position().z, centre ? 2.0f : 0.0f) << "the centred one comes forward";
        }
        EXPECT_FLOAT_EQ(s->transform()->localPosition().y, -2.0f);
        // Removed at once, so that the next case does not run beside this line of figures.
        DestroyImmediate(s->gameObject());
    }
}

TEST_F(CharacterCarousel, OwnedFiguresKeepTheirColoursAndLockedOnesTakeTheLockColour) {
    CharacterScroller* s = Make();
    GameObject::Create("Updater")->AddComponent<CharacterSelection_Char_Updater>();
    Frame();
    EXPECT_EQ(ColourOf(s->listCharacter[0]), Colors::white);
    for (std::size_t i = 1; i < s->listCharacter.size(); ++i)
        EXPECT_EQ(ColourOf(s->listCharacter[i]), s->lockColor) << i;
    // Every part of a figure follows (they share its material), and only that figure.
    GameMessage::Event_CharGetInAchieve(4);
    // Id 4 stands at index 3. Its neighbour at index 2 is checked as well, to catch an event that
    // recolours more than its own figure.
    EXPECT_EQ(ColourOf(s->listCharacter[3]), Colors::white);
    EXPECT_EQ(ColourOf(s->listCharacter[2]), s->lockColor);
    EXPECT_EQ(ShownButtons(s), "select") << "the buttons are not refreshed by the updater";
}

TEST_F(CharacterCarousel, AFigureWithCaughtColoursGetsThemAndWhiteForMissingMaterials) {
    GameObject* go = MakeFigure(1);
    auto* r = go->GetComponentInChildren<MeshRenderer>();
    r->SetSharedMaterials({Material::Create(), Material::Create(), Material::Create()});
    auto* catched = r->gameObject()->AddComponent<ColorCatched>();
    // Indexes match material slots. Slot 1 is left out on purpose and is expected to turn white.
    catched->datas = {{0, Colors::red}, {2, Colors::blue}};
    // Locked first, so the unlock is tried on a renderer that has already been through the lock
    // colour.
    CharacterScroller::ChangeMaterialColor_Lock(r, Colors::black);
    CharacterScroller::ChangeMaterialColor_Unlock(r, Colors::white);
    EXPECT_EQ(r->sharedMaterials()[0]->color(), Colors::red);
    EXPECT_EQ(r->sharedMaterials()[1]->color(), Colors::white);
    EXPECT_EQ(r->sharedMaterials()[2]->color(), Colors::blue);
}

// The Drag arguments are the horizontal and vertical pixels of a step, the number of steps and,
// optionally, the frames held still before the release. The first three gestures must leave the
// line where it was. The run after a gesture gives an unwanted glide time to show itself.
TEST_F(CharacterCarousel, ADragMovesOnlyOnHorizontalStepsAndTheReleaseGlidesToTheNearest) {
    CharacterScroller* s = Make();
    const float start = s->listCharacter[0]->transform()->position().x;
    Drag(2.0f, 0.0f, 2);  // 4 pixels: under the step
    Run(0.5);
    EXPECT_FLOAT_EQ(s->listCharacter[0]->transform()->position().x, start);
    Drag(0.0f, 0.0f, 0);  // a tap
    EXPECT_FLOAT_EQ(s->listCharacter[0]->transform()->position().x, start);
    Drag(-20.0f, 40.0f, 6);  // more than 30 pixels up between steps
    Run(0.5);
    EXPECT_FLOAT_EQ(s->listCharacter[0]->transform()->position().x, start);
    EXPECT_EQ(CurrentId(s), 1);

    // Leftwards, held still before the release: the line moved left and the nearest centres.
    Drag(-30.0f, 2.0f, 6, 30);
    // Taken after the release and before the glide. The expected figure then does not depend on
    // how many pixels make up one space.
    const Ref<GameObject> nearest(s->FindCharacterNearestToCenter());
    Run(0.5);
    EXPECT_EQ(s->currentCharacter, nearest);
    EXPECT_NEAR(nearest->transform()->position().x, 0.0f, 1e-4f) << "it stands at the centre";
    EXPECT_FLOAT_EQ(nearest->transform()->localScale().x, 1.5f);
    // The enlargement has to leave the old centre too: one figure at 1.5, the others at 1.
    for (const Ref<GameObject>& m : s->listCharacter) {
        if (m == nearest) continue;
        EXPECT_FLOAT_EQ(m->transform()->localScale().x, 1.0f);
    }
}

TEST_F(CharacterCarousel, AFlickCarriesFurtherThanTheSameDragHeldStill) {
    auto landing = [this](int hold) {
        // Starts in the middle of nine figures. A drag to the left brings higher ids to the
        // centre, and from 5 there are four more to coast over.
        CharacterScroller* s = Make(5);
        Drag(-40.0f, 0.0f, 4, hold);
        Run(0.6);
        const int id = CurrentId(s);
        DestroyImmediate(s->gameObject());
        return id;
    };
    // Both runs drag 4 * 40 = 160 pixels and differ only in the 30 still frames before the
    // release, which take the speed away.
    const int held = landing(30);
    const int flicked = landing(0);
    EXPECT_GE(held, 5);
    EXPECT_GT(flicked, held) << "released moving, the line coasts on";
    EXPECT_LE(flicked, held + 2) << "but not without end";
}

TEST_F(CharacterCarousel, ReleasedHalfWayTheFirstInOrderIsCentred) {
    CharacterScroller* s = Make();
    // Shifted by half a space, figure 1 stands at -1.5 and figure 2 at 3 - 1.5 = 1.5. The
    // distances are equal, so the order in the list decides.
    for (const Ref<GameObject>& m : s->listCharacter) s->MoveAndScale(m->transform(), {-1.5f, 0, 0});
    EXPECT_EQ(s->FindCharacterNearestToCenter(), s->listCharacter[0].get());
    EXPECT_FLOAT_EQ(s->listCharacter[0]->transform()->localScale().x, 1.0f) << "half a space away: not enlarged";
}

TEST_F(CharacterCarousel, ArrowsAndKeysGlideOneFigureAndStopAtTheEnds) {
    // Begins one before the end, so the first press reaches the last figure and the second has
    // nowhere to go.
    CharacterScroller* s = Make(8);
    Key(KeyCode::RightArrow);
    Run(0.4);
    EXPECT_EQ(CurrentId(s), 9);
    Key(KeyCode::RightArrow);
    Run(0.4);
    EXPECT_EQ(CurrentId(s), 9) << "no figure beyond the last";
    s->Btn_Previous();
    Run(0.4);
    EXPECT_EQ(CurrentId(s), 8);
    EXPECT_NEAR(s->currentCharacter->transform()->position().x, 0.0f, 1e-4f);
}

TEST_F(CharacterCarousel, OnlyTheCentredOwnedFigureSpinsAndADragTurnsItBack) {
    CharacterScroller* s = Make();
    Transform* lark = s->listCharacter[0]->transform();
    const float before = lark->localEulerAngles().y;
    Run(0.5);
    EXPECT_TRUE(s->isCurrentCharacterRotating);
    // 0.5 s at 30 degrees a second is 15. Adding 360 keeps the difference positive when the angle
    // wraps: from 350 to 5 gives 5 - 350 + 360 = 15.
    EXPECT_NEAR(std::fmod(lark->localEulerAngles().y - before + 360.0f, 360.0f), 15.0f, 1.0f) << "30 a second";
    // A glide of nothing keeps the spin it has.
    const Coroutine spin = s->rotateCoroutine;
    // With the last and the present centre equal, the snap sees no change of figure. The same
    // coroutine handle afterwards shows that the spin was neither stopped nor started anew.
    s->lastCurrentCharacter = s->currentCharacter;
    s->StartCoroutine(s->SnapAndRotate(0.0f));
    Frame();
    EXPECT_EQ(s->rotateCoroutine, spin);

    // Dragged, it stops; let go where it was, it spins again.
    Drag(-8.0f, 0.0f, 2, 30);
    EXPECT_FALSE(s->isCurrentCharacterRotating);
    Run(0.5);
    EXPECT_EQ(CurrentId(s), 1);
    EXPECT_TRUE(s->isCurrentCharacterRotating);
    // Moved off the centre it turns back to its rest rotation; the locked one does not spin.
    Key(KeyCode::RightArrow);
    // Longer than a glide needs, because figure 1 also has to turn back to its rest rotation.
    Run(2.5);
    EXPECT_EQ(CurrentId(s), 2);
    EXPECT_FALSE(s->isCurrentCharacterRotating);
    // Adding 720 keeps the value positive before fmod. The smaller of rest and 360 - rest is then
    // the true distance, so 359.8 counts as 0.2 degrees off.
    const float rest = std::fmod(lark->localEulerAngles().y - s->originalRotation.y + 720.0f, 360.0f);
    EXPECT_LT(std::min(rest, 360.0f - rest), 0.5f);
}

TEST_F(CharacterCarousel, EachKindOfCharacterShowsItsButtons) {
    const std::filesystem::path apps = std::filesystem::temp_directory_path() / "loglark-carousel-apps.txt";
    // A list left by an earlier run could name the other game, and character 7 would then not be
    // offered as a download.
    std::filesystem::remove(apps);
    InstalledApps::SetListFile(apps);
    PlayerPrefs::SetInt(Const::CharAdsOpenKey(3), 1);
    // 120 coins cover the price of character 2, which is 100, but not the 500 of character 8.
    SetCoins(120);
    CharacterScroller* s = Make();
    struct Case {
        int id;
        const char* buttons;
        bool title;
    };
    // Ids must ascend: one carousel serves all the cases, and GoTo only moves to the right.
    const Case cases[] = {
        {1, "select", false},  {2, "buy", false},  // 100 of 120
        {3, "ads", false},     {4, "lock", true},  // an achievement's
        {5, "lock", false},                        // in-app: nothing opens it here
        {6, "lock", false},                        // no price: not free either
        {7, "download", true},                     // the other game's install
        {8, "short", false},                       // 500 of 120
        {9, "lock", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GoTo(s, c.id);
        ASSERT_EQ(CurrentId(s), c.id);
        EXPECT_EQ(ShownButtons(s), c.buttons);
        EXPECT_EQ(s->lbName->text(), Chart_Character::Get(c.id).Name());
        EXPECT_EQ(Shown(s->achieveTitle), c.title);
        if (c.title) {
            EXPECT_EQ(s->textAchievementDesc->text(),
                      Chart_Achievements::Get(Chart_Character::Get(c.id).achievement_id).Title());
        }
    }
    // GoTo cannot go back from 9, so the button does.
    s->Btn_Previous();
    Run(0.4);
    ASSERT_EQ(CurrentId(s), 8);
    EXPECT_EQ(s->lbCostDisable->text(), "500<size=40>C</size>");
    // Coins that come while it is centred make it affordable.
    SetCoins(600);
    // The scroller is not told about the new coins by the test. It has to notice them in its own
    // update, without the figure being centred again.
    Frame();
    EXPECT_EQ(ShownButtons(s), "buy");
    EXPECT_EQ(s->lbCost->text(), "500<size=40>C</size>");
}

TEST_F(CharacterCarousel, BuyingPaysOnceOpensSpinsAndShowsTheRewardItCaused) {
    SetCoins(120);
    CharacterScroller* s = Make();
    GoTo(s, 2);
    // Pays 120 - 100 = 20 and opens the figure in the same call: the buttons, colour and spin are
    // checked without a frame in between.
    s->UnlockButton();
    EXPECT_TRUE(CharacterManager::HasChar(2));
    EXPECT_EQ(wallet->DisplayCoin(), 20);
    EXPECT_EQ(ShownButtons(s), "select");
    EXPECT_EQ(ColourOf(s->currentCharacter), Colors::white);
    EXPECT_TRUE(s->isCurrentCharacterRotating);
    // The first purchase completed achievement 4: its coins wait for the reward box.
    ASSERT_TRUE(UiResultRewardBox::ins->isBroughtIn());
    EXPECT_EQ(UiResultRewardBox::ins->mRewardShowList,
              (std::vector<RewardEventData>{{RewardFromType::Achievements, 4, ItemType::Gold, 100}}));
    // The reward's 100 coins are held back from the displayed amount, which is why it still reads
    // 20 above.
    EXPECT_EQ(wallet->coinsHide(), 100);
    s->UnlockButton();
    EXPECT_EQ(wallet->DisplayCoin(), 20) << "owned: pressed again, nothing is paid";
}

TEST_F(CharacterCarousel, AStaleBuyButtonTakesNoCoinsThePlayerHasNot) {
    SetCoins(120);
    CharacterScroller* s = Make();
    GoTo(s, 2);
    ASSERT_EQ(ShownButtons(s), "buy");
    wallet->RemoveCoins(50);  // spent while the button stood
    // No frame has run since the coins went, so the buy button still shows. The press itself must
    // compare 70 coins with the price of 100; the buttons follow a frame later.
    s->UnlockButton();
    EXPECT_FALSE(CharacterManager::HasChar(2));
    EXPECT_EQ(wallet->DisplayCoin(), 70);
    Frame();
    EXPECT_EQ(ShownButtons(s), "short");
}

TEST_F(CharacterCarousel, AdsCountTowardsTheirCharacterAndTheLastOneOpensIt) {
    // The key holds the number of ads already counted, so the label starts at 1 of 3. Character 3
    // is also stored as the selection, which centres it although it is locked.
    PlayerPrefs::SetInt(Const::CharAdsOpenKey(3), 1);
    CharacterScroller* s = Make(3);
    EXPECT_EQ(s->lbAdsCondition->text(), "1/3");
    PResult skipped;
    skipped.SetFail(Msg::ADS_SKIPPED());
    s->Btn_CharacterForAds_Result(skipped);
    Run(0.5);
    EXPECT_TRUE(UiMsg::ins->isBroughtIn());
    EXPECT_EQ(UiMsg::ins->lbAsk->text(), Msg::ADS_SKIPPED());
    EXPECT_EQ(CharAdsOpenHelper::GetWatchCountEachCharacter(3), 1) << "a skipped ad counts nothing";
    // Closes the message, so the next result does not arrive underneath it.
    UiMsg::ins->BtnOk();
    Run(0.5);

    PResult watched;
    watched.SetSuccess();
    s->Btn_CharacterForAds_Result(watched);
    // A pulse takes 0.3 s up and 0.3 s down. After 0.5 s it is on its way back and still above 1.
    Run(0.5);
    EXPECT_EQ(CharAdsOpenHelper::GetWatchCountEachCharacter(3), 2);
    EXPECT_EQ(s->lbAdsCondition->text(), "2/3");
    EXPECT_GT(s->adsButton->transform()->localScale().x, 1.0f) << "the ads button pulses";
    EXPECT_FALSE(CharacterManager::HasChar(3));
    // Lets that pulse finish before the next ad is reported.
    Run(1.0);
    // The third ad meets the 3 required. The character opens from the result alone, with no
    // further button press.
    s->Btn_CharacterForAds_Result(watched);
    Run(0.5);
    EXPECT_EQ(CharAdsOpenHelper::GetWatchCountEachCharacter(3), 3);
    EXPECT_TRUE(CharacterManager::HasChar(3));
    EXPECT_EQ(ShownButtons(s), "select");
}

TEST_F(CharacterCarousel, TheDownloadButtonOpensTheStoreOrTheCharacter) {
    const std::filesystem::path apps = std::filesystem::temp_directory_path() / "loglark-carousel-apps2.txt";
    // Starts without a list, so the other game counts as not installed and the first press leads
    // to the store.
    std::filesystem::remove(apps);
    InstalledApps::SetListFile(apps);
    // The address is only recorded, which lets the test read it back.
    AddressOpener::SetMode(AddressOpener::Mode::Record);
    CharacterScroller* s = Make(7);
    s->Btn_DownLoad_Open();
    EXPECT_FALSE(CharacterManager::HasChar(7));
    ASSERT_FALSE(AddressOpener::recorded().empty());
    EXPECT_EQ(AddressOpener::recorded().back(), "market://details?id=quorvel.games.pipplo");
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before the next press reads it. A named stream could still be holding the text in its
    // buffer.
    std::ofstream(apps) << "quorvel.games.pipplo\n";
    s->Btn_DownLoad_Open();
    EXPECT_TRUE(CharacterManager::HasChar(7));
    EXPECT_EQ(ShownButtons(s), "select");
    EXPECT_TRUE(UiResultRewardBox::ins->isBroughtIn()) << "the install achievement's reward shows";
    std::filesystem::remove(apps);
}

TEST_F(CharacterCarousel, SelectingStoresTheCharacterAndGoesBackToMain) {
    // Ownership is stored before the carousel is made, so character 8 is already open when it is
    // reached.
    PlayerPrefs::SetInt(Const::CharHasKey(8), 1);
    CharacterScroller* s = Make(1);
    GoTo(s, 8);
    s->SelectButton();
    Frame();
    EXPECT_EQ(CharacterManager::CurrentCharacterIndex(), 8);
    EXPECT_EQ(mainLoads, 1);
    // A locked one cannot be selected.
    CharacterScroller* again = Make(1);
    GoTo(again, 2);
    again->SelectButton();
    Frame();
    EXPECT_EQ(CharacterManager::CurrentCharacterIndex(), 1);
    EXPECT_EQ(mainLoads, 1);
}

// ---- lanterns ----

class LanternCarousel : public CollectionTest {
protected:
    // Stores the selection first, then builds the carousel as the character one does, but also
    // adds the updater that answers unlock events. The visited flag is set because the lantern
    // scene goes straight back to main without it.
    ItemScroller* Make(int selected = 1) {
        GameManager::isVisitedScene = true;
        ItemManager::SetCurrentLightItemId(selected);
        auto* s = GameObject::Create("ItemScroller")->AddComponent<ItemScroller>();
        s->selectButon = Part("Select");
        s->unlockButton = Part("Unlock");
        s->unlockButtonDisable = Part("UnlockDisable");
        s->lockButton = Part("Lock");
        s->achieveTitle = Part("AchieveTitle");
        s->lbName = Label("Name");
        s->lbCost = Label("Cost");
        s->lbCostDisable = Label("CostDisable");
        s->textAchievementDesc = Label("AchieveDesc");
        s->Initlize();
        GameObject::Create("Updater")->AddComponent<ItemSelection_Item_Updater>();
        Frame();
        return s;
    }
    void TearDown() override {
        // The flag is static and outlives the test. Left on, it would make later tests believe
        // that main has been shown.
        GameManager::isVisitedScene = false;
        CollectionTest::TearDown();
    }
    // Lit and Unlit are separate children, so the tests check both: one on and the other off. The
    // result of Find is used directly, so a model has to contain both.
    static bool Lit(const Ref<GameObject>& model) {
        return model->transform()->Find("Lit")->gameObject()->activeSelf();
    }
    static bool Cold(const Ref<GameObject>& model) {
        return model->transform()->Find("Unlit")->gameObject()->activeSelf();
    }
};

TEST_F(LanternCarousel, LanternsStartAtTheSelectionLitWhenOwnedAndColdWhenLocked) {
    // Lantern 5 is at index 4. Index 0 is owned from the start, and 1 to 3 are locked.
    ItemScroller* s = Make(5);
    ASSERT_EQ(s->listLightItem.size(), 5u);
    EXPECT_EQ(s->currentCharacter, s->listLightItem[4]) << "the selection";
    EXPECT_FLOAT_EQ(s->listLightItem[4]->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(s->listLightItem[0]->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(s->transform()->localPosition().y, -3.0f);
    EXPECT_TRUE(Lit(s->listLightItem[0]) && !Cold(s->listLightItem[0]));
    for (int i : {1, 2, 3}) EXPECT_TRUE(!Lit(s->listLightItem[i]) && Cold(s->listLightItem[i])) << i;
    EXPECT_TRUE(Lit(s->listLightItem[4]) && !Cold(s->listLightItem[4])) << "without a switch: as made";
}

TEST_F(LanternCarousel, AnAchievementLightsOnlyItsLanternWhileTheCarouselIsOpen) {
    ItemScroller* s = Make();
    // Lantern 4 is at index 3. Only the event is sent, so the light must come from the updater,
    // not from a purchase.
    GameMessage::Event_ItemGet_InAchieve(4);
    EXPECT_TRUE(Lit(s->listLightItem[3]));
    EXPECT_TRUE(Cold(s->listLightItem[1]) && Cold(s->listLightItem[2]));
}

TEST_F(LanternCarousel, BuyingTheThirdLanternShowsTheLanternAchievementsReward) {
    SetCoins(500);
    // Lantern 2 is still locked but may be the stored selection, which puts it in the centre
    // without a key press.
    ItemScroller* s = Make(2);
    EXPECT_EQ(s->lbCost->text(), "150<size=40>C</size>");
    ASSERT_TRUE(Shown(s->unlockButton));
    // Costs 150, leaving 500 - 150 = 350, enough for lantern 3 at 300.
    s->Btn_Unlock_GoldItem();
    EXPECT_EQ(wallet->DisplayCoin(), 350);
    EXPECT_TRUE(Lit(s->listLightItem[1]));
    EXPECT_TRUE(Shown(s->selectButon) && !Shown(s->unlockButton));
    // Lanterns 1 and 2 are owned now, one short of the three the achievement asks for.
    EXPECT_FALSE(UiResultRewardBox::ins->isBroughtIn()) << "two lanterns owned: nothing completed";
    Key(KeyCode::RightArrow);
    Run(0.4);
    s->Btn_Unlock_GoldItem();  // the third: achievement 2 hands out lantern 4
    ASSERT_TRUE(UiResultRewardBox::ins->isBroughtIn());
    EXPECT_EQ(UiResultRewardBox::ins->mRewardShowList,
              (std::vector<RewardEventData>{{RewardFromType::Achievements, 2, ItemType::Item, 4}}));
    EXPECT_TRUE(Lit(s->listLightItem[3])) << "the reward's lantern lights at once";
    // Asks for the stored ownership as well, since the model could be lit without the lantern
    // being owned.
    EXPECT_TRUE(LightItem::IsUnlocked1(Chart_Item::Get(4)));
}

TEST_F(LanternCarousel, ButtonsByKindAndSelecting) {
    SetCoins(100);
    ItemScroller* s = Make(3);
    EXPECT_TRUE(Shown(s->unlockButtonDisable) && !Shown(s->unlockButton)) << "300 of 100";
    // The purchase is called directly although the short button shows. It must refuse and leave
    // the 100 coins alone.
    s->Btn_Unlock_GoldItem();
    EXPECT_EQ(wallet->DisplayCoin(), 100);
    // Moves on to lantern 4, which has no price here but an achievement, so the lock and its title
    // show instead of a buy button.
    Key(KeyCode::RightArrow);
    Run(0.4);
    EXPECT_TRUE(Shown(s->lockButton));
    EXPECT_TRUE(Shown(s->achieveTitle));
    EXPECT_EQ(s->textAchievementDesc->text(), Chart_Achievements::Get(2).Title());
    s->Btn_Select();
    Frame();
    EXPECT_EQ(mainLoads, 0) << "a locked lantern is not selected";
    // Each press must count from the target of the one before, not from the figure still in the
    // centre: 4 to 3, 2 and 1. Otherwise the three would end at lantern 3.
    for (int i = 0; i < 3; ++i) s->Btn_Previous();  // in one frame: one glide to the first
    Run(0.6);
    EXPECT_NEAR(s->listLightItem[0]->transform()->position().x, 0.0f, 1e-4f);
    s->Btn_Select();
    Frame();
    EXPECT_EQ(ItemManager::CurrentLightItemId(), 1);
    EXPECT_EQ(mainLoads, 1);
}

TEST_F(LanternCarousel, TheSceneGoesBackToMainAtOnceBeforeMainWasEverShown) {
    // Set here and not through Make, which would turn the flag on. The scene component is tested
    // alone, without a carousel.
    GameManager::isVisitedScene = false;
    GameObject::Create("ItemScene")->AddComponent<ItemScene>();
    Frame();
    Frame();
    EXPECT_EQ(mainLoads, 1);
}

}  // namespace
}  // namespace collection_test
