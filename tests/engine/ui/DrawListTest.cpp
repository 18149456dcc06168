/*
 * Checks what the graphics of a canvas put into its draw list: the order of the items, their
 * corners, texture rectangles and colours. A test builds a small hierarchy, changes one property
 * at a time, and lets UiSystem::Layout() bring the lists up to date before it looks at them. The
 * Drawn and OnlyItem helpers run that pass themselves; tests that read drawList() directly must
 * call it first. Rects given to MakeAt are x, y, width and height from the canvas's bottom-left
 * corner, so expected corners can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

class DrawListTest : public UiTest {
protected:
    // The names of the objects drawn, canvas by canvas in draw order.
    static std::vector<std::string> Drawn() {
        UiSystem::Layout();
        std::vector<std::string> names;
        for (const Canvas* c : UiSystem::canvasesInDrawOrder())
            for (const auto& item : c->drawList()) names.push_back(item.graphic->name());
        return names;
    }
    // Lays out the canvas and returns its single item. The reference points into the canvas's own
    // list, which the next layout may rebuild, so read it before laying out again.
    static const UiDrawItem& OnlyItem(const Canvas* c) {
        UiSystem::Layout();
        EXPECT_EQ(c->drawList().size(), 1u);
        return c->drawList()[0];
    }
    // rect is in texture pixels, and border runs left, bottom, right, top. The sprite shares
    // ownership of a texture made just for it, so the texture lives at least as long as the
    // sprite.
    static std::shared_ptr<Sprite> MakeSprite(int texW, int texH, Rect rect, Vector4 border = {0, 0, 0, 0}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>("atlas", texW, texH);
        sprite->rect = rect;
        sprite->border = border;
        return sprite;
    }
};

TEST_F(DrawListTest, OrderFollowsCanvasesThenHierarchy) {
    Canvas* top = MakeCanvas("top", 5);
    // Made second but with the lower sorting order, 0 against 5, so its bg is drawn first.
    Canvas* back = MakeCanvas("back", 0);
    auto* a = MakeAt<Image>("a", top, {0, 0, 10, 10});
    MakeAt<Image>("a.child", top, {0, 0, 5, 5}, a->rectTransform());
    MakeAt<Image>("b", top, {0, 0, 10, 10});
    MakeAt<Image>("bg", back, {0, 0, 10, 10});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"bg", "a", "a.child", "b"}));

    // Sibling order is draw order: the first sibling goes to the back.
    top->rectTransform()->Find("b")->SetAsFirstSibling();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"bg", "b", "a", "a.child"}));

    // Hidden objects, disabled graphics and disabled canvases draw nothing.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"bg", "b"}));
    a->gameObject()->SetActive(true);
    // Disabling the component hides only a itself, while deactivating its object also took a.child
    // away.
    a->SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"bg", "b", "a.child"}));
    back->SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "a.child"}));
    // The disabled canvas's own list is emptied too; it does not just drop out of the draw order.
    EXPECT_EQ(back->drawList().size(), 0u);
}

TEST_F(DrawListTest, OverridingCanvasesSortOnTheirOwn) {
    Canvas* root = MakeCanvas("root");
    auto* popup = MakeAt<Image>("popup", root, {0, 0, 10, 10});
    MakeAt<Image>("after", root, {0, 0, 10, 10});
    auto* nested = popup->gameObject()->AddComponent<Canvas>();
    // Without overrideSorting the nested canvas draws in its root's order.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"popup", "after"}));
    // popup already belongs to the nearest canvas, the one on its own object, even while it is
    // drawn in the root's order.
    EXPECT_EQ(popup->canvas(), nested);
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"after", "popup"}));
    // popup is the first and only graphic in the nested canvas's list, and that canvas now comes
    // second, after the root.
    EXPECT_EQ(popup->depth(), 0);
    EXPECT_EQ(nested->renderOrder(), 1);
}

TEST_F(DrawListTest, CanvasGroupsMultiplyAlphaDownTheTree) {
    Canvas* canvas = MakeCanvas();
    auto* outer = MakeAt<Image>("outer", canvas, {0, 0, 100, 100});
    auto* inner = MakeAt<Image>("inner", canvas, {10, 10, 20, 20}, outer->rectTransform());
    inner->SetColor({1, 0, 0, 0.8f});
    auto* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.5f);
    UiSystem::Layout();
    ASSERT_EQ(canvas->drawList().size(), 2u);
    EXPECT_FLOAT_EQ(canvas->drawList()[0].color.a, 0.5f);
    // The groups multiply to 0.5 * 0.5 = 0.25, and inner's own 0.8 brings the drawn alpha to 0.2.
    // StateOf leaves the graphic's colour out, so it gives 0.25.
    EXPECT_FLOAT_EQ(canvas->drawList()[1].color.a, 0.8f * 0.25f);
    EXPECT_EQ(CanvasGroup::StateOf(inner->gameObject()).alpha, 0.25f);

    // This cuts the chain at g2: only its own 0.5 is left, and inner is drawn at 0.8 * 0.5 = 0.4.
    g2->SetIgnoreParentGroups(true);
    UiSystem::Layout();
    EXPECT_FLOAT_EQ(canvas->drawList()[1].color.a, 0.8f * 0.5f);
    EXPECT_EQ(CanvasGroup::StateOf(inner->gameObject()).alpha, 0.5f);

    // A disabled group counts for nothing; a group at 0 hides its whole subtree.
    g2->SetIgnoreParentGroups(false);
    g2->SetEnabled(false);
    g1->SetAlpha(0);
    // Graphics under a group at 0 get no item at all, not an item with zero alpha.
    EXPECT_TRUE(Drawn().empty());
    g1->SetAlpha(1);
    UiSystem::Layout();
    EXPECT_FLOAT_EQ(canvas->drawList()[1].color.a, 0.8f);
    // Alpha stays within 0..1.
    g1->SetAlpha(3);
    EXPECT_EQ(g1->alpha(), 1.0f);
}

TEST_F(DrawListTest, SimpleImageDrawsItsSpriteOverTheRect) {
    Canvas* canvas = MakeCanvas();
    auto* img = MakeAt<Image>("img", canvas, {100, 200, 300, 100});
    // Without a sprite: a plain quad of its colour.
    img->SetColor({0, 1, 0, 1});
    const UiDrawItem& plain = OnlyItem(canvas);
    EXPECT_EQ(plain.texture, nullptr);
    EXPECT_EQ(plain.color, Color(0, 1, 0, 1));
    // Corners run bottom-left, top-left, top-right, bottom-right.
    ExpectVec(plain.corners[0], {100, 200, 0});
    ExpectVec(plain.corners[1], {100, 300, 0});
    ExpectVec(plain.corners[2], {400, 300, 0});
    ExpectVec(plain.corners[3], {400, 200, 0});

    // A 64 x 32 sprite at (64, 0) in a 256 x 128 atlas.
    img->SetSprite(MakeSprite(256, 128, {64, 0, 64, 32}));
    const UiDrawItem& sprite = OnlyItem(canvas);
    EXPECT_EQ(sprite.texture, img->sprite()->texture.get());
    // Sprite pixels over atlas size: 64 / 256 = 0.25 for x and width, 32 / 128 = 0.25 for height.
    EXPECT_EQ(sprite.uv, Rect(0.25f, 0, 0.25f, 0.25f));

    // Keeping the sprite's 2:1 shape in the 3:1 rect: 200 wide, centred.
    img->SetPreserveAspect(true);
    const UiDrawItem& fitted = OnlyItem(canvas);
    // At the full height of 100 a 2:1 shape is 200 wide. The spare 100 is split into 50 on each
    // side, so x runs from 150 to 350.
    ExpectVec(fitted.corners[0], {150, 200, 0});
    ExpectVec(fitted.corners[2], {350, 300, 0});

    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().width, 64.0f);
    EXPECT_EQ(img->rectTransform()->rect().height, 32.0f);
    EXPECT_EQ(img->preferredWidth(), 64.0f);
    // A sprite made for 200 pixels a unit is half as big in canvas units.
    img->sprite()->pixelsPerUnit = 200;
    // The sprite's field was changed in place, and the preferred size follows without setting the
    // sprite again or laying out.
    EXPECT_EQ(img->preferredWidth(), 32.0f);
}

TEST_F(DrawListTest, SlicedImageKeepsItsBorders) {
    Canvas* canvas = MakeCanvas();
    auto* img = MakeAt<Image>("panel", canvas, {0, 0, 200, 100});
    // A 40 x 40 sprite filling its texture, borders 10 left, 5 bottom, 10 right, 15 top.
    img->SetSprite(MakeSprite(40, 40, {0, 0, 40, 40}, {10, 5, 10, 15}));
    img->SetType(Image::Type::Sliced);
    UiSystem::Layout();
    const auto& items = canvas->drawList().items();
    // Fatal on purpose, because pieces 4 and 8 are read by index below.
    ASSERT_EQ(items.size(), 9u);
    // Bottom-left corner piece: 10 x 5, the sprite's corner.
    ExpectVec(items[0].corners[0], {0, 0, 0});
    ExpectVec(items[0].corners[2], {10, 5, 0});
    EXPECT_EQ(items[0].uv, Rect(0, 0, 0.25f, 0.125f));
    // Middle: everything between the borders, the middle of the sprite.
    ExpectVec(items[4].corners[0], {10, 5, 0});
    // The right border ends the middle at 200 - 10 = 190 and the top border at 100 - 15 = 85.
    ExpectVec(items[4].corners[2], {190, 85, 0});
    EXPECT_NEAR(items[4].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(items[4].uv.width, 0.5f, 1e-6f);
    // The bottom border takes 5 / 40 = 0.125 of the sprite and the top one 15 / 40 = 0.375, which
    // leaves half its height.
    EXPECT_NEAR(items[4].uv.height, 1.0f - 0.125f - 0.375f, 1e-6f);
    // Top-right corner piece.
    ExpectVec(items[8].corners[0], {190, 85, 0});
    ExpectVec(items[8].corners[2], {200, 100, 0});

    EXPECT_EQ(img->preferredWidth(), 20.0f);  // a sliced image asks for its borders only
    // Bottom 5 plus top 15.
    EXPECT_EQ(img->preferredHeight(), 20.0f);
    img->SetFillCenter(false);
    UiSystem::Layout();
    EXPECT_EQ(canvas->drawList().size(), 8u);

    // Borders wider than the rect shrink so that they meet.
    img->rectTransform()->SetSizeDelta({10, 100});
    UiSystem::Layout();
    const auto& narrow = canvas->drawList().items();
    ASSERT_FALSE(narrow.empty());
    // Left and right borders want 20 units in a width of 10, so each is halved to 5. The height of
    // 100 has room for 5 + 15, so the bottom border keeps its full 5: the axes shrink separately.
    ExpectVec(narrow[0].corners[2], {5, 5, 0});
}

TEST_F(DrawListTest, FilledImageCutsFromItsOrigin) {
    Canvas* canvas = MakeCanvas();
    auto* img = MakeAt<Image>("bar", canvas, {0, 0, 200, 20});
    img->SetSprite(MakeSprite(100, 10, {0, 0, 100, 10}));
    img->SetType(Image::Type::Filled);
    img->SetFillAmount(0.25f);
    // bl and tr are the bottom-left and top-right corners of the part still drawn, and uv is the
    // part of the texture shown there.
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        Vector3 bl, tr;
        Rect uv;
    };
    // A quarter of 200 is 50, and a quarter of 20 is 5. The texture is cut by the same share from
    // the same side, so the picture is cropped, not squeezed: Right keeps x from 150 to 200 and u
    // from 0.75 to 1.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, {0, 0, 0}, {50, 20, 0}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, {150, 0, 0}, {200, 20, 0}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, {0, 0, 0}, {200, 5, 0}, {0, 0, 1, 0.25f}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Top, {0, 15, 0}, {200, 20, 0}, {0, 0.75f, 1, 0.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 2 + static_cast<int>(c.origin));
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        const UiDrawItem& item = OnlyItem(canvas);
        ExpectVec(item.corners[0], c.bl);
        ExpectVec(item.corners[2], c.tr);
        EXPECT_EQ(item.uv, c.uv);
    }
    img->SetFillAmount(-1);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    // An amount below 0 is held at 0, and an empty fill adds no item.
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(DrawListTest, RawImageDrawsItsTextureRectangle) {
    Canvas* canvas = MakeCanvas();
    auto* raw = MakeAt<RawImage>("pattern", canvas, {0, 0, 1280, 720});
    auto tex = std::make_shared<Texture>("pattern", 64, 64);
    raw->SetTexture(tex);
    raw->SetUvRect({0.5f, 0.25f, 4, 2});
    const UiDrawItem& item = OnlyItem(canvas);
    EXPECT_EQ(item.kind, UiDrawKind::RawImage);
    EXPECT_EQ(item.texture, tex.get());
    EXPECT_EQ(item.uv, Rect(0.5f, 0.25f, 4, 2));

    // Scrolled far along a repeating texture: the same picture, with the offset kept small.
    tex->wrapMode = WrapMode::Repeat;
    raw->SetUvRect({1000.25f, -3.5f, 4, 2});
    const UiDrawItem& scrolled = OnlyItem(canvas);
    // Whole repeats are dropped by rounding down: 1000.25 - 1000 = 0.25 and -3.5 + 4 = 0.5. The
    // width of 4 must stay, as it sets how many repeats are shown.
    EXPECT_NEAR(scrolled.uv.x, 0.25f, 1e-4f);
    EXPECT_NEAR(scrolled.uv.y, 0.5f, 1e-4f);
    EXPECT_EQ(scrolled.uv.width, 4.0f);
    // A clamped texture is not wrapped.
    tex->wrapMode = WrapMode::Clamp;
    EXPECT_NEAR(OnlyItem(canvas).uv.x, 1000.25f, 1e-2f);

    raw->SetUvRect({0, 0, 0.5f, 1});
    raw->SetNativeSize();
    // The native size counts only the part shown: half of 64 pixels across and all 64 up.
    EXPECT_EQ(raw->rectTransform()->rect().width, 32.0f);
    EXPECT_EQ(raw->rectTransform()->rect().height, 64.0f);
}

TEST_F(DrawListTest, ElementsOfAPlainTransformAreRefused) {
    // Capturing starts before the Image is added, so a message logged by AddComponent is caught.
    loglark_test::LogCapture log;
    Canvas* canvas = MakeCanvas();
    GameObject* plain = GameObject::Create("plain");
    plain->transform()->SetParent(canvas->transform(), false);
    plain->AddComponent<Image>();
    EXPECT_TRUE(log.Contains("'plain'"));
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
