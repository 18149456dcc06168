/*
 * Builds a scene that steps through a fixed list of pages, each a title and a function that brings
 * in one or two windows. BuildGallery creates the backdrop, the windows and the captions; the
 * controller's Start then fills the page list and shows the first page. Each page change goes
 * through Show, which starts a coroutine that dismisses the present windows, waits if one was up,
 * and runs the page's function. An answer goes into the caption, which forgets it at the next
 * page, and into a list that lasts until the scene is built again.
 */
#include "scenes/WindowGallery.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Common.h"
#include "game/data/Msg.h"
#include "game/progress/ContinueCost.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/PUiBase.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/frame/UiLook.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"
#include "game/util/Format.h"
#include "game/util/PUtil.h"

namespace loglark {

namespace {

// Real seconds a page stays before the next one comes by itself.
constexpr float kPageSeconds = 3.0f;
// Real seconds between dismissing one page's windows and bringing in the next ones.
constexpr float kChangeSeconds = 0.3f;

// BuildGallery instantiates each of these once. A window added here also belongs in Windows(), or
// a page change will not dismiss it.
const char* const kWindowPaths[] = {
    "PUI/UiMsg",
    "PUI/UiSimpleAsk_AdsForContinue",
    "PUI/UiSimpleAsk_CoinForContinue",
    "PUI/UiSimpleAsk_FreePresent",
    "PUI/UiSimpleAsk_FreeCoin",
    "PUI/UiSimpleAsk_FreePresentNext",
};

// A function-local static, so the list exists from its first use and outlives the scene and its
// controller.
std::vector<std::string>& Answers() {
    static std::vector<std::string> answers;
    return answers;
}

// Sets the whole local position, so a window reused at another height, as the free coin offer is
// at -106 and 24, keeps nothing of its former place.
void Place(PUiBase* window, float y) { window->transform()->SetLocalPosition({0.0f, y, 0.0f}); }

class WindowGalleryController : public Component {
public:
    Ref<Text> caption;
    Ref<Text> hint;

    // The pages must be built before Show(0): the coroutine and UpdateCaption both index mPages.
    void Start() override {
        PUi::Ready();
        PBackKey::Ready();
        // The back key with no window up asks what the game asks at that point.
        PBackKey::Ins->SetOnQuit([this] {
            if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::ASK_EXIT_APP(), [this](AskResult r) { Answered(r); });
        });
        // A price of four digits shows how the bar takes a long number.
        ContinueCost::mContinueCost = 1250;
        BuildPages();
        Show(0);
    }

    // The price and the time scale are global and outlive the scene. Left while paused, the
    // gallery would hand the next scene a stopped clock.
    void OnDestroy() override {
        ContinueCost::Reset();
        Time::SetTimeScale(1.0f);
    }

    // A step by hand returns early, so the pause key and the page timer are not looked at in that
    // frame. If both directions go down together, left wins because it is tested last.
    void Update() override {
        int step = 0;
        if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::Space)) step = 1;
        if (Input::GetKeyDown(KeyCode::LeftArrow)) step = -1;
        if (step != 0) {
            // Nothing clears this again: the first step by hand ends the automatic paging for this
            // controller.
            mManual = true;
            // Adding the size keeps the sum from going negative. With 8 pages, left from page 0
            // gives (0 - 1 + 8) % 8 = 7, and right from page 7 gives (7 + 1 + 8) % 8 = 0.
            Show((mPage + step + static_cast<int>(mPages.size())) % static_cast<int>(mPages.size()));
            return;
        }
        if (Input::GetKeyDown(KeyCode::P)) {
            Time::SetTimeScale(Time::timeScale() == 0.0f ? 1.0f : 0.0f);
            UpdateCaption();
        }
        // Measured on the unscaled clock, so the pages move on even while the game is paused.
        if (!mManual && Time::unscaledTime() - mShownAt >= kPageSeconds)
            Show((mPage + 1) % static_cast<int>(mPages.size()));
    }

private:
    // The function brings windows in and leaves putting them away to Co_Show at the next page
    // change.
    struct Page {
        std::string title;
        std::function<void()> show;
    };

    void BuildPages() {
        // Looks the box up at each call rather than keeping a pointer, so a page uses the instance
        // that is current when it is shown.
        auto msg = [] { return UiMsg::ins.get(); };
        mPages = {
            {"Message box: information", [msg] { msg()->In_BringIn(Msg::ADS_NOT_READY(), nullptr); }},
            {"Message box: question",
             [this, msg] { msg()->In_BringIn(Msg::ASK_EXIT_APP(), [this](AskResult r) { Answered(r); }); }},
            {"Message box: not enough coins",
             [this, msg] { msg()->In_BringIn_AskShop([this](AskResult r) { Answered(r); }); }},
            {"Message box: coins granted",
             [msg] { msg()->In_BringIn(Format(Msg::GAIN_COIN_X(), PUtil::ToMoney(1500)), nullptr); }},
            {"Continue offers (first life)",
             [] {
                 Place(UiSimpleAsk_AdsForContinue::ins, -215.5f);
                 UiSimpleAsk_AdsForContinue::ins->In_BringIn([] {});
                 Place(UiSimpleAsk_CoinForContinue::ins, -353.0f);
                 UiSimpleAsk_CoinForContinue::ins->In_BringIn([] {});
             }},
            {"Result offers",
             [] {
                 Place(UiSimpleAsk_FreePresent::ins, 24.0f);
                 // Taking the offer disables its own button. The callback finds the window through
                 // its static instance, so it captures nothing.
                 UiSimpleAsk_FreePresent::ins->In_BringIn([] { UiSimpleAsk_FreePresent::ins->DisableBtn(); });
                 Place(UiSimpleAsk_FreeCoin::ins, -106.0f);
                 UiSimpleAsk_FreeCoin::ins->In_BringIn([] { UiSimpleAsk_FreeCoin::ins->DisableBtn(); });
             }},
            {"Result offers: used, next present",
             [] {
                 // The coin offer moves up to the place the present had on the page before, and
                 // the next-present window takes the lower one.
                 Place(UiSimpleAsk_FreeCoin::ins, 24.0f);
                 UiSimpleAsk_FreeCoin::ins->In_BringIn([] {});
                 UiSimpleAsk_FreeCoin::ins->DisableBtn();
                 Place(UiSimpleAsk_FreePresentNext::ins, -106.0f);
                 UiSimpleAsk_FreePresentNext::ins->In_BringIn();
             }},
            {"While the game is paused",
             [msg] {
                 // Stopped before the box comes in, so that its whole entrance runs under a paused
                 // clock. Co_Show sets the scale back to 1 at the next change.
                 Time::SetTimeScale(0.0f);
                 msg()->In_BringIn(Msg::ASK_EXIT_APP(), nullptr);
             }},
        };
    }

    void Show(int page) {
        mPage = page;
        // The page's time counts from here, so the change is taken out of it: after another page,
        // the windows have about 3.0 - 0.3 = 2.7 seconds.
        mShownAt = static_cast<float>(Time::unscaledTime());
        // Without this, quick steps would leave several changes waiting side by side, and each
        // would bring in its page over the others.
        StopAllCoroutines();
        StartCoroutine(Co_Show(page));
    }

    Routine Co_Show(int page) {
        Time::SetTimeScale(1.0f);
        bool anyShown = false;
        for (PUiBase* w : Windows()) {
            // Read before the dismissal, so it tells whether a window was up when the change
            // began.
            anyShown = anyShown || w->isBroughtIn();
            w->In_DissMiss();
        }
        UpdateCaption();
        // With nothing to clear away, the page follows at once.
        if (anyShown) co_await WaitForSecondsRealtime(kChangeSeconds);
        // Answers of the windows just put away belong to the page before.
        mAnswer.clear();
        mPages[static_cast<std::size_t>(page)].show();
        // The page's function may have stopped the clock and the old answer is gone, so the line
        // written before the wait is out of date.
        UpdateCaption();
    }

    // Skips instances that are not there, so Co_Show needs no null test.
    static std::vector<PUiBase*> Windows() {
        std::vector<PUiBase*> all;
        for (PUiBase* w :
             std::initializer_list<PUiBase*>{UiMsg::ins.get(), UiSimpleAsk_AdsForContinue::ins.get(),
                                             UiSimpleAsk_CoinForContinue::ins.get(), UiSimpleAsk_FreePresent::ins.get(),
                                             UiSimpleAsk_FreeCoin::ins.get(), UiSimpleAsk_FreePresentNext::ins.get()})
            if (w) all.push_back(w);
        return all;
    }

    // The result's number picks the name, so the names must keep the order of AskResult, and a new
    // result needs one here.
    void Answered(AskResult r) {
        static const char* const names[] = {"Null", "Yes", "No", "Cancel"};
        mAnswer = std::string("answer: ") + names[static_cast<int>(r)];
        Answers().emplace_back(names[static_cast<int>(r)]);
        UpdateCaption();
    }

    // Does nothing without a caption. Pages are counted from 1 for the reader: page 0 of 8 shows
    // as "1/8".
    void UpdateCaption() {
        if (!caption) return;
        std::string line = std::to_string(mPage + 1) + "/" + std::to_string(mPages.size()) + "  " +
                           mPages[static_cast<std::size_t>(mPage)].title;
        if (Time::timeScale() == 0.0f) line += "  (game paused)";
        if (!mAnswer.empty()) line += "  -  " + mAnswer;
        caption->SetText(line);
    }

    std::vector<Page> mPages;
    int mPage = 0;
    float mShownAt = 0.0f;
    bool mManual = false;
    std::string mAnswer;
};

// A plain stand-in for the game behind the windows: sky, grass, the line of trunks seen from
// the side, the coin counter.
void BuildBackdrop(Camera* gameCam) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Backdrop");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(gameCam);
    canvas->SetPlaneDistance(10.0f);
    go->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    Transform* t = go->transform();
    // The anchors run from the left edge to the right at mid height, so width 0 means the full
    // width, and y counts from the middle.
    auto band = [t](const char* name, float height, float y, Color color) {
        RectTransform* rt = UiLook::Rect(name, t, {0, height});
        rt->SetAnchors({0, 0.5f}, {1, 0.5f});
        rt->SetAnchoredPosition({0, y});
        rt->gameObject()->AddComponent<Image>()->SetColor(color);
    };
    band("Grass", 260, -230, {0.44f, 0.70f, 0.36f, 1});
    band("Trunk", 96, -120, {0.55f, 0.36f, 0.22f, 1});
    band("TrunkLight", 18, -90, {0.66f, 0.46f, 0.29f, 1});
    for (int i = 0; i < 10; ++i) {
        // Starts half a step in from -640, so the ten joints lie evenly about the middle: -576,
        // -448 and so on up to 576.
        const float x = -640.0f + 64.0f + 128.0f * static_cast<float>(i);
        UiLook::Picture("Joint", t, "", {0.45f, 0.29f, 0.17f, 1}, {10, 96}, {x, -120});
    }
    UiLook::Picture("Coin", t, UiLook::kSpriteCoin, UiLook::kCoin, {64, 64}, {590, 318});
    Text* coins = UiLook::Label("Coins", t, {240, 70}, {430, 318}, 44, UiLook::kTextLight, TextAnchor::MiddleRight);
    coins->SetText("12,480");
    coins->SetFontStyle(FontStyle::Bold);
}

void BuildGallery() {
    Answers().clear();
    GameObject* camObject = GameObject::Create("GameCamera");
    camObject->SetTag("MainCamera");
    auto* gameCam = camObject->AddComponent<Camera>();
    gameCam->SetClearFlags(CameraClearFlags::SolidColor);
    gameCam->SetBackgroundColor({0.49f, 0.76f, 0.95f, 1.0f});
    BuildBackdrop(gameCam);

    GameObject* ui = PUtil::InstanceGameObject("PUI/UiRoot");
    Transform* root = ui->transform()->Find("Canvas");
    // The root has to exist first, because the windows are made as children of its Canvas.
    for (const char* path : kWindowPaths) PUtil::InstanceGameObject(path, root);

    // The caption sits above everything, blinds included.
    GameObject* top = GameObject::CreateWith<RectTransform>("Caption");
    auto* overlay = top->AddComponent<Canvas>();
    overlay->SetSortingOrder(100);
    top->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    auto* controller = top->AddComponent<WindowGalleryController>();
    Text* caption =
        UiLook::Label("Title", top->transform(), {1200, 50}, {0, 330}, 30, UiLook::kTextLight, TextAnchor::MiddleLeft);
    caption->SetFontStyle(FontStyle::Bold);
    controller->caption = caption;
    Text* hint =
        UiLook::Label("Hint", top->transform(), {1200, 40}, {0, 292}, 22, {1, 1, 1, 0.8f}, TextAnchor::MiddleLeft);
    hint->SetText("Left / Right: pages    P: pause the game    Esc: back key    tap outside a box: back blind");
    controller->hint = hint;
}

}  // namespace

void RegisterWindowGallery() { SceneManager::RegisterScene("windows", BuildGallery); }

// Hands out the live list, not a copy: it grows with each answer and empties when the scene is
// rebuilt.
const std::vector<std::string>& WindowGalleryAnswers() { return Answers(); }

}  // namespace loglark
