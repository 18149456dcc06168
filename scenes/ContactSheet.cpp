/*
 * Builds display scenes that lay out characters, lanterns, maps, signs and logos so that their
 * looks can be compared side by side. RegisterContactSheets ties scene names to builder functions,
 * which do their work when such a scene is loaded. A typical builder sets the light, makes a
 * camera and a backdrop, places the models, and then projects world points through that camera to
 * put name labels on an overlay canvas. The camera must therefore have its final projection before
 * the backdrop is fitted and the labels are placed. Ambient light and the branches' daylight are
 * shared settings, so the map builders set them before they build their panels.
 */
#include "scenes/ContactSheet.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "content/characters/CharacterLook.h"
#include "content/items/LanternLook.h"
#include "content/world/BackdropLook.h"
#include "content/world/BranchLook.h"
#include "content/world/CoinLook.h"
#include "content/world/EffectLook.h"
#include "content/world/LookKit.h"
#include "content/world/MapIconLook.h"
#include "content/world/MeshBuilder.h"
#include "content/world/Painter.h"
#include "content/world/SkyLook.h"
#include "content/world/TrunkLook.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace loglark {

namespace {

using namespace engine;
using loglark_content::LookKit;
using loglark_content::WorldMetrics;

// The English names of the language table, by id (the sheet shows the names players see).
std::map<int, std::string> EnglishNames() {
    // Reads rows of the form id, tab, text. When the table cannot be loaded the map stays empty
    // and the callers fall back to numbered names; rows that do not fit are passed over one at a
    // time, so one bad row does not cost the others.
    std::map<int, std::string> names;
    const auto text = Resources::TryLoadText("Chart/lng_en");
    if (!text) return names;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        // A row without a tab has no text, and one that starts with a tab has no id.
        if (tab == std::string::npos || tab == 0) continue;
        try {
            // `used` tells how many characters stoi read. For "12a" it is 2 while the tab is at 3,
            // so the row is skipped instead of being taken as id 12. Text that is no number, or
            // one too large for an int, throws and is skipped by the empty catch.
            std::size_t used = 0;
            const int id = std::stoi(line.substr(0, tab), &used);
            if (used != tab) continue;
            std::string value = line.substr(tab + 1);
            // getline splits at the newline alone, so a table with Windows line ends would leave a
            // carriage return at the end of each name.
            if (!value.empty() && value.back() == '\r') value.pop_back();
            // When an id occurs twice, the later row wins.
            names[id] = value;
        } catch (...) {
        }
    }
    return names;
}

// The fallback is for an id that is absent. An id whose text is empty counts as found and gives an
// empty label.
std::string NameOf(const std::map<int, std::string>& names, int id, const std::string& fallback) {
    auto it = names.find(id);
    return it != names.end() ? it->second : fallback;
}

// The object is created with a RectTransform from the start, because the labels and pictures
// placed under it are laid out relative to that rectangle.
GameObject* OverlayCanvas() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Labels");
    go->AddComponent<Canvas>();
    return go;
}

// A label centred at a screen position (pixels, from the bottom-left).
void Label(GameObject* canvas, const std::string& text, const Vector2& at, int size, const Color& color,
           float width = 200.0f) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Label " + text);
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // Both anchors sit in the bottom-left corner, so the anchored position counts from there, as
    // the points from WorldToScreenPoint do. The centred pivot puts the middle of the text on that
    // point.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // The box is 1.6 times the font size high, 22.4 for size 14, which leaves room for ascenders
    // and descenders.
    rt->SetSizeDelta({width, static_cast<float>(size) * 1.6f});
    rt->SetAnchoredPosition(at);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(color);
}

// The view direction is `target - eye`, so the two points must differ. The camera starts in
// perspective and clears to a plain colour; callers change the projection or the screen rectangle
// afterwards.
Camera* MakeCamera(const std::string& name, const Vector3& eye, const Vector3& target, float fov, const Color& clear,
                   bool mainCamera) {
    GameObject* go = GameObject::Create(name);
    // Pass true for one camera of a scene, so that a search by this tag has a single answer.
    if (mainCamera) go->SetTag("MainCamera");
    go->transform()->SetPosition(eye);
    go->transform()->SetRotation(LookRotation(target - eye));
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(fov);
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(400.0f);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(clear);
    return cam;
}

// A directional light has no falloff, so its angles matter and its position is left alone.
Light* MakeSun(const Color& color, float intensity, const Vector3& euler = {42.0f, -35.0f, 0.0f}) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(euler);
    auto* light = sun->AddComponent<Light>(LightType::Directional);
    light->SetColor(color);
    light->SetIntensity(intensity);
    return light;
}

// A plain painted sheet behind the figures: warm at the top, a night band for the lanterns.
void SheetBackdrop(const Camera& camera, float distance, float nightFrom) {
    // The night colours reach up to `nightFrom`, a fraction of the sheet's height, and change to
    // the warm ones within 0.04 around it. For 0.24 the change runs from 0.22 to 0.26, which looks
    // like an edge rather than a fade.
    auto tex = [nightFrom] {
        loglark_content::Painter p(64, 256);
        p.VerticalGradient({{0.0f, LookKit::Hex(0x1C2348)},
                            {nightFrom - 0.02f, LookKit::Hex(0x2A3566)},
                            {nightFrom + 0.02f, LookKit::Hex(0xF7EAD2)},
                            {1.0f, LookKit::Hex(0xFFF7EA)}});
        return p.ToTexture("Sheet Backdrop");
    }();
    GameObject* go = GameObject::Create("Sheet Backdrop");
    // The sheet hangs on the camera and stays square to it, even where the camera looks down at a
    // slant.
    go->transform()->SetParent(camera.transform(), false);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::FromTexture(tex, 1.0f));
    // An orthographic view has the same height at any distance, twice the orthographic size: 5.55
    // gives 11.1. A perspective view grows with the distance. The camera's mode and size must be
    // final here, as the sheet is fitted once.
    const float h = camera.orthographic() ? camera.orthographicSize() * 2.0f
                                          : 2.0f * distance * exact::Tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    go->transform()->SetLocalPosition({0, 0, distance});
    // The sprite is 64 x 256 units at one pixel per unit, so dividing by those numbers brings it
    // to the size of the view. The 2% on top hides the sheet's edges.
    go->transform()->SetLocalScale({h * camera.aspect() / 64.0f * 1.02f, h / 256.0f * 1.02f, 1});
}

// Position, turn and size go on the root, and the look is built beneath or on it, so the poses of
// the animation do not disturb the layout.
GameObject* Figure(int id, const Vector3& at, float scale, float yaw) {
    GameObject* root = GameObject::Create("Character " + LookKit::Two(id));
    root->transform()->SetPosition(at);
    root->transform()->SetEulerAngles({0, yaw, 0});
    root->transform()->SetLocalScale({scale, scale, scale});
    loglark_content::CharacterLook::Build(id, root);
    if (auto* animator = root->GetComponent<Animator>()) {
        // Starts the idle animation at a different phase depending on the id: 1 begins at 1/7 of
        // the cycle, 7 at 0, and 8 at 1/7 again. Neighbours in a row therefore do not move in
        // step.
        animator->Play(loglark_content::CharacterLook::kIdleState, -1, static_cast<float>(id % 7) / 7.0f);
    }
    return root;
}

// Shows the whole cast and the lanterns on one sheet. An orthographic camera is used so that
// figures at the edge have the same size and angle as those in the middle.
void BuildFigures() {
    BuildScope scope;
    const auto names = EnglishNames();
    RenderSettings::SetAmbientLight(LookKit::Hex(0x9AA4B8));
    RenderSettings::SetAmbientIntensity(1.0f);
    MakeSun(LookKit::Hex(0xFFF4E0), 1.0f, {35.0f, -30.0f, 0.0f});
    // An orthographic view a little from above: eleven columns of four rows, lanterns below.
    const float cols = 11, dx = 1.7f, dy = 1.95f;
    // The field of view given here has no effect once the camera is switched to orthographic
    // below; the half height of 5.55 decides what fits.
    Camera* cam = MakeCamera("Main Camera", {0, 2.2f, -20}, {0, 0.0f, 0}, 30, LookKit::Hex(0xFFF7EA), true);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5.55f);
    // Must follow the two orthographic settings, which SheetBackdrop reads. The night band ends at
    // 0.24 of the height; the lanterns stand at about 0.04 and the fourth row of figures at about
    // 0.25.
    SheetBackdrop(*cam, 60.0f, 0.24f);
    GameObject* canvas = OverlayCanvas();
    const int count = loglark_content::CharacterLook::Count();
    for (int i = 0; i < count; ++i) {
        const int col = i % static_cast<int>(cols), row = i / static_cast<int>(cols);
        // Centres the columns on x = 0: column 0 lies at (0 - 5) * 1.7 = -8.5 and column 10 at
        // 8.5. The rows go down from 3.05 in steps of 1.95, so the fourth is at -2.8.
        const Vector3 at((static_cast<float>(col) - (cols - 1) * 0.5f) * dx, 3.05f - static_cast<float>(row) * dy, 0);
        Figure(i + 1, at, 1.0f, 60.0f);
        // The label hangs under the feet: the point is taken slightly below them in the world and
        // then lowered by 8 pixels.
        const Vector3 s = cam->WorldToScreenPoint(at + Vector3(0, -0.12f, 0));
        // The loop counts from 0, while characters count from 1 and their names start at id 1001,
        // so i = 0 is character 1 with name 1001.
        Label(canvas, NameOf(names, 1001 + i, "Character " + std::to_string(i + 1)), {s.x, s.y - 8}, 14,
              LookKit::Hex(0x4A3A2A), 120);
    }
    for (int i = 0; i < loglark_content::LanternLook::Count(); ++i) {
        // The 5.5 centres a row of twelve: the first stands at -8.25 and the twelfth at 8.25.
        // Another number of lanterns would need another middle.
        const Vector3 at((static_cast<float>(i) - 5.5f) * 1.5f, -5.1f, 0);
        GameObject* root = GameObject::Create("Lantern " + LookKit::Two(i + 1));
        root->transform()->SetPosition(at);
        root->transform()->SetEulerAngles({0, 25, 0});
        root->transform()->SetLocalScale({1.8f, 1.8f, 1.8f});
        loglark_content::LanternLook::BuildForUI(i + 1, root);
        const Vector3 s = cam->WorldToScreenPoint(at + Vector3(0, -0.1f, 0));
        Label(canvas, NameOf(names, 2001 + i, "Lantern " + std::to_string(i + 1)), {s.x, s.y - 8}, 12,
              LookKit::Hex(0xE8ECFF), 104);
    }
}

// Eight characters large, as the carousel's centre shows them.
void BuildFigurePage(int page) {
    // `page` counts from 0. Page 2 shows the ids 2 * 8 + 1 = 17 to 24.
    BuildScope scope;
    const auto names = EnglishNames();
    RenderSettings::SetAmbientLight(LookKit::Hex(0x9AA4B8));
    RenderSettings::SetAmbientIntensity(1.0f);
    MakeSun(LookKit::Hex(0xFFF4E0), 1.0f, {30.0f, -40.0f, 0.0f});
    Camera* cam = MakeCamera("Main Camera", {0, 1.6f, -12}, {0, 0.75f, 0}, 34, LookKit::Hex(0xFFF7EA), true);
    SheetBackdrop(*cam, 40.0f, 0.0f);
    GameObject* canvas = OverlayCanvas();
    for (int k = 0; k < 8; ++k) {
        const int id = page * 8 + k + 1;
        // The last page may be partly filled, and a page beyond the cast shows no figures at all.
        if (id > loglark_content::CharacterLook::Count()) break;
        const int col = k % 4, row = k / 4;
        // Four columns at x = -4.5, -1.5, 1.5 and 4.5, in two rows with the feet at 1.55 and -1.2.
        const Vector3 at((static_cast<float>(col) - 1.5f) * 3.0f, 1.55f - static_cast<float>(row) * 2.75f, 0);
        // The turn alternates between 50 and 70 degrees, so neighbouring figures are seen from
        // slightly different sides.
        Figure(id, at, 1.75f, 50.0f + 20.0f * static_cast<float>(k % 2));
        const Vector3 s = cam->WorldToScreenPoint(at);
        Label(canvas, NameOf(names, 1000 + id, "Character " + std::to_string(id)), {s.x, s.y - 14}, 22,
              LookKit::Hex(0x4A3A2A), 240);
    }
}

// The lanterns large, lit, as the lantern carousel shows them.
void BuildLanterns() {
    // The sun is bluish and at half strength and the ambient light is dark, which lets the
    // lanterns' own glow show.
    BuildScope scope;
    const auto names = EnglishNames();
    RenderSettings::SetAmbientLight(LookKit::Hex(0x3A4468));
    MakeSun(LookKit::Hex(0xB8C4FF), 0.5f, {30.0f, -40.0f, 0.0f});
    Camera* cam = MakeCamera("Main Camera", {0, 1.2f, -10}, {0, 0.6f, 0}, 34, LookKit::Hex(0x1C2348), true);
    SheetBackdrop(*cam, 40.0f, 1.0f);
    GameObject* canvas = OverlayCanvas();
    for (int i = 0; i < loglark_content::LanternLook::Count(); ++i) {
        const int col = i % 6, row = i / 6;
        // Six columns from x = -4.375 to 4.375; the second row is 2.6 units lower, so lantern 7
        // stands under lantern 1.
        const Vector3 at((static_cast<float>(col) - 2.5f) * 1.75f, 1.35f - static_cast<float>(row) * 2.6f, 0);
        GameObject* root = GameObject::Create("Lantern " + LookKit::Two(i + 1));
        root->transform()->SetPosition(at);
        root->transform()->SetEulerAngles({0, 25, 0});
        root->transform()->SetLocalScale({2.8f, 2.8f, 2.8f});
        loglark_content::LanternLook::BuildForUI(i + 1, root);
        const Vector3 s = cam->WorldToScreenPoint(at + Vector3(0, -0.15f, 0));
        Label(canvas, NameOf(names, 2001 + i, "Lantern " + std::to_string(i + 1)), {s.x, s.y - 10}, 18,
              LookKit::Hex(0xE8ECFF), 200);
    }
}

// A short stretch of one map dressed as a run dresses it, with a runner on top.
void Stretch(int conceptId, const Vector3& origin, bool night, int character) {
    // Everything but the runner hangs on this object, so moving the world to `origin` moves the
    // trunks with their branches and coins.
    GameObject* world = GameObject::Create("World " + LookKit::Two(conceptId));
    world->transform()->SetPosition(origin);
    // One piece of dressing: the trunk it hangs on, the side, and which branch shape to use. For
    // coins the variant is not read.
    struct Dress {
        int trunk;
        int side;  // 0 forward (+z), 1 back (-z), 2 up, 3 down, 4 coin up, 5 dash coin up
        int variant;
    };
    // An entry such as {6, 1, 2} puts branch variant 2 on the back of trunk 6. Trunk numbers must
    // lie between -6 and 18, the range of the loop below; an entry outside it would simply not
    // appear.
    static const Dress dressing[] = {{3, 2, 0},  {3, 3, 1},  {5, 4, 0},  {6, 0, 1},  {6, 1, 2},  {8, 2, 1}, {9, 5, 0},
                                     {11, 2, 2}, {11, 0, 0}, {11, 3, 1}, {13, 1, 0}, {14, 2, 0}, {15, 4, 0}};
    // Maps may have fewer shapes than the table asks for, so variants are wrapped: with two
    // shapes, variant 2 becomes 0. The count must not be zero.
    const int variants = loglark_content::BranchLook::VariantCount(conceptId);
    // The trunks are one unit apart, from six behind the runner at x = 0 to eighteen ahead, so the
    // line runs on past the picture.
    for (int k = -6; k <= 18; ++k) {
        GameObject* trunk = GameObject::Create("Trunk");
        trunk->transform()->SetParent(world->transform(), false);
        trunk->transform()->SetLocalPosition({static_cast<float>(k), 0, 0});
        loglark_content::TrunkLook::Build(conceptId, trunk);
        for (const Dress& d : dressing) {
            // The search goes on after a match, because one trunk can carry several pieces: trunk
            // 11 has three.
            if (d.trunk != k) continue;
            // Both tables are indexed by `side` and belong together. The first moves the piece
            // half a unit off the trunk's axis, the second turns its +z the same way outward: 270
            // degrees about x points it up, 90 degrees down. Coins have sides 4 and 5 and must not
            // reach these four-entry tables.
            static const Vector3 pos[4] = {{0, 0, 0.5f}, {0, 0, -0.5f}, {0, 0.5f, 0}, {0, -0.5f, 0}};
            static const Vector3 rot[4] = {{0, 0, 0}, {180, 0, 0}, {270, 0, 0}, {90, 0, 0}};
            GameObject* g = GameObject::Create("Dressing");
            g->transform()->SetParent(trunk->transform(), false);
            if (d.side <= 3) {
                g->transform()->SetLocalPosition(pos[d.side]);
                g->transform()->SetLocalEulerAngles(rot[d.side]);
                loglark_content::BranchLook::Build(conceptId, d.variant % variants, g);
            } else {
                // Coins float above the line and keep their own upright pose.
                g->transform()->SetLocalPosition({0, 1.5f, 0});
                if (d.side == 4)
                    loglark_content::CoinLook::BuildCoin(g);
                else
                    loglark_content::CoinLook::BuildDashCoin(g);
            }
        }
    }
    GameObject* runner = GameObject::Create("Runner");
    // The runner is not a child of `world`, so `origin` is added here. The trunk's radius lifts
    // the feet from the axis to the surface.
    runner->transform()->SetPosition(origin + Vector3(0, WorldMetrics::kTrunkRadius, 0));
    loglark_content::CharacterLook::Build(character, runner);
    if (night) {
        // The holder hangs on the runner, so its small offset is measured from the runner's feet
        // and moves along with them.
        GameObject* holder = GameObject::Create("Lantern");
        holder->transform()->SetParent(runner->transform(), false);
        holder->transform()->SetLocalPosition({0.18f, 0.32f, -0.32f});
        // Picks a lantern from 1 to 12 by the map: map 1 gets 6, map 2 gets 11, map 3 gets 4. As 5
        // and 12 share no factor, the ten maps get ten different lanterns.
        loglark_content::LanternLook::Build(1 + (conceptId * 5) % 12, holder);
    }
}

// The game camera's place as the run has it: in front of the line, above and behind the
// runner, looking down a little and along the run.
constexpr Vector3 kEyeFromRunner{-1.5f, 4.8f, -11.5f};
// Pitch 17 looks down at the line and yaw 20 turns the view towards +x, the way the run goes.
constexpr Vector3 kGameCameraEuler{17.0f, 20.0f, 0.0f};
constexpr float kGameCameraFov = 44.0f;

// Builds one map with its own camera and backdrop, so several can share the screen. `rect` is the
// part of the screen in fractions, `depth` the camera's place in the drawing order, and `close`
// picks the nearer view. Lighting is left to the caller.
void MapPanel(int conceptId, const Vector3& origin, const Rect& rect, bool night, float depth, bool close) {
    // Steps through the cast by fours so that the maps show different runners: map 1 takes
    // character 1, map 2 takes 5. The remainder keeps the number within the cast.
    Stretch(conceptId, origin, night, 1 + ((conceptId - 1) * 4) % loglark_content::CharacterLook::Count());
    const auto sky = loglark_content::SkyLook::ForConcept(conceptId);
    // The small panels look closer, at the runner and the first branches.
    const Vector3 eye = close ? Vector3(1.2f, 2.6f, -7.0f) : kEyeFromRunner;
    // Depth 0 also marks the main camera, so each sheet must give that depth to one panel. Eye and
    // target both include `origin`, which gives every panel the same view of its own world.
    Camera* cam = MakeCamera("Camera " + LookKit::Two(conceptId), origin + eye, origin + Vector3(4.2f, 0.3f, 0.0f),
                             close ? 38.0f : kGameCameraFov,
                             night ? loglark_content::SkyLook::SkyAt(sky, 0.0f) : sky.sky, depth == 0.0f);
    // The full view takes the fixed angles of the run's camera in place of the direction computed
    // from the target.
    if (!close) cam->transform()->SetEulerAngles(kGameCameraEuler);
    // The rectangle is set before FitToCamera gets the camera, since the shape of the view follows
    // from it.
    cam->SetRect(rect);
    cam->SetDepth(depth);
    GameObject* backdrop = GameObject::Create("Backdrop " + LookKit::Two(conceptId));
    backdrop->transform()->SetParent(cam->transform(), false);
    loglark_content::BackdropLook::Build(conceptId, backdrop);
    loglark_content::BackdropLook::FitToCamera(backdrop, *cam, 60.0f);
}

void BuildMaps(bool night) {
    BuildScope scope;
    // Lights are shared by the panels: an average day (or night) of the maps.
    Color ambient(0, 0, 0, 1), sunColor(0, 0, 0, 1);
    for (int c = 1; c <= 10; ++c) {
        const auto sky = loglark_content::SkyLook::ForConcept(c);
        // A tenth of each of the ten maps adds up to their average.
        ambient += (night ? sky.ambientNight : sky.ambientDay) * 0.1f;
        sunColor += (night ? sky.sunNight : sky.sunDay) * 0.1f;
    }
    // The sums start with alpha 1 and the loop adds to alpha as well, so the colours are rebuilt
    // with alpha 1.
    RenderSettings::SetAmbientLight(Color(ambient.r, ambient.g, ambient.b, 1));
    RenderSettings::SetAmbientIntensity(1.0f);
    // At night the intensity is 0, so the sun adds no light and its averaged colour does not show.
    MakeSun(Color(sunColor.r, sunColor.g, sunColor.b, 1), night ? 0.0f : 1.0f);
    // Branches get the same day or night value as the lights, set before any panel builds them.
    loglark_content::BranchLook::SetDaylight(night ? 0.0f : 1.0f);
    GameObject* canvas = OverlayCanvas();
    const auto names = EnglishNames();
    for (int c = 1; c <= 10; ++c) {
        // Four a row, the last two in the middle.
        const int col = (c - 1) % 4, row = (c - 1) / 4;
        // Rows are counted from 0, so row 2 holds maps 9 and 10. The shift of a quarter puts them
        // at x = 0.25 and 0.5, in the middle of the four places.
        const float x = static_cast<float>(col) * 0.25f + (row == 2 ? 0.25f : 0.0f);
        // The rectangle counts from the bottom of the screen, so row 0 gets y = 0.667 + 0.003 and
        // row 2 gets 0.003. A width of 0.246 in a place of 0.25 leaves a thin gap between
        // neighbours.
        const Rect rect(x + 0.002f, 2.0f / 3.0f - static_cast<float>(row) / 3.0f + 0.003f, 0.246f,
                        1.0f / 3.0f - 0.006f);
        // The worlds stand 300 units apart along x, far more than the 25 units of a stretch, so
        // they do not run into each other. Depths go from 0 to 9, which makes map 1's camera the
        // main one.
        MapPanel(c, {static_cast<float>(c) * 300.0f, 0, 0}, rect, night, static_cast<float>(c - 1), true);
        // Turns the panel's fractions into pixels: centred on its width and 14 pixels below its
        // upper edge. Map names start at id 100.
        Label(canvas, NameOf(names, 99 + c, "Map " + std::to_string(c)),
              {(rect.x + rect.width * 0.5f) * static_cast<float>(Screen::width()),
               (rect.y + rect.height) * static_cast<float>(Screen::height()) - 14},
              15, Color(1, 1, 1, 1), 240);
    }
}

// One map over the whole screen in the run's own view, lit by its own colours instead of the
// average, and without a label.
void BuildMap(int conceptId, bool night) {
    BuildScope scope;
    const auto sky = loglark_content::SkyLook::ForConcept(conceptId);
    RenderSettings::SetAmbientLight(night ? sky.ambientNight : sky.ambientDay);
    RenderSettings::SetAmbientIntensity(1.0f);
    MakeSun(night ? sky.sunNight : sky.sunDay, night ? 0.0f : 1.0f);
    loglark_content::BranchLook::SetDaylight(night ? 0.0f : 1.0f);
    MapPanel(conceptId, {0, 0, 0}, Rect(0, 0, 1, 1), night, 0.0f, false);
}

}  // namespace

// The map icons, and every sign and effect caught in the middle of its animation.
void BuildSigns() {
    // The upper part of the screen holds the map icons, placed in pixels on the canvas; the signs
    // and coins below are world objects seen by the camera.
    BuildScope scope;
    RenderSettings::SetAmbientLight(LookKit::Hex(0x9AA4B8));
    MakeSun(LookKit::Hex(0xFFF4E0), 1.0f);
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, 30, LookKit::Hex(0x6A8AB8), true);
    // The dark part reaches 0.45 of the height. The signs at y = -0.6 lie at about 0.39 and the
    // coins lower still, so they stand on the dark part and the icons at 0.8 on the light one.
    SheetBackdrop(*cam, 40.0f, 0.45f);
    GameObject* canvas = OverlayCanvas();
    const auto names = EnglishNames();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (int c = 1; c <= 10; ++c) {
        GameObject* icon = GameObject::CreateWith<RectTransform>("Icon");
        icon->transform()->SetParent(canvas->transform(), false);
        auto* rt = static_cast<RectTransform*>(icon->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({96, 96});
        // Ten icons spread by fractions of the width, from 0.07 for map 1 to about 0.93 for map
        // 10, so the row fits any width wide enough for them.
        const Vector2 at(w * (0.07f + 0.0955f * static_cast<float>(c - 1)), h * 0.8f);
        rt->SetAnchoredPosition(at);
        icon->AddComponent<Image>()->SetSprite(Resources::Load<Sprite>(loglark_content::MapIconLook::IconSprite(c)));
        Label(canvas, NameOf(names, 99 + c, "Map " + std::to_string(c)), at - Vector2(0, 64), 13,
              LookKit::Hex(0x3A2A22), 120);
    }
    using loglark_content::EffectLook;
    // Pairs a caption with the function that builds the sign, so that one loop can handle four
    // different builders.
    struct Sign {
        const char* name;
        GameObject* (*build)(GameObject*);
    };
    const Sign signs[] = {{"Wet", &EffectLook::BuildWetSign},
                          {"Joy", &EffectLook::BuildJoySign},
                          {"Slow", &EffectLook::BuildSlowWarning},
                          {"Dead", &EffectLook::BuildDeadSign}};
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create(signs[i].name);
        // Signs stand 1.3 units apart, from x = -3.9 to 0; the triggered ones below go on from 1.5
        // with the same spacing.
        go->transform()->SetPosition({-3.9f + 1.3f * static_cast<float>(i), -0.6f, 0});
        signs[i].build(go);
        // The caption is tied to a point 0.6 units under the sign and projected, so it stays
        // beneath it at any resolution.
        const Vector3 s = cam->WorldToScreenPoint(go->transform()->position() + Vector3(0, -0.6f, 0));
        Label(canvas, signs[i].name, {s.x, s.y}, 14, LookKit::Hex(0xE8ECFF), 120);
    }
    const char* triggers[] = {"eff_change", "eff_coinget", "eff_morning"};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create(triggers[i]);
        go->transform()->SetPosition({1.5f + 1.3f * static_cast<float>(i), -0.6f, 0});
        // The first effect has a builder of its own. The other two come from one builder, and the
        // trigger chosen below decides which of them plays.
        Animator* a = i == 0 ? EffectLook::BuildChangeSign(go) : EffectLook::BuildCoinAndMorningSign(go);
        a->SetTrigger(triggers[i]);
        const Vector3 s = cam->WorldToScreenPoint(go->transform()->position() + Vector3(0, -0.6f, 0));
        Label(canvas, triggers[i], {s.x, s.y}, 14, LookKit::Hex(0xE8ECFF), 120);
    }
    // The pick-ups and a coin burst.
    GameObject* coin = GameObject::Create("Coin");
    coin->transform()->SetPosition({-2.0f, -2.3f, 0});
    loglark_content::CoinLook::BuildCoin(coin);
    GameObject* dash = GameObject::Create("Dash Coin");
    dash->transform()->SetPosition({0.0f, -2.3f, 0});
    loglark_content::CoinLook::BuildDashCoin(dash);
    GameObject* burst = GameObject::Create("Burst");
    burst->transform()->SetPosition({2.0f, -2.3f, 0});
    // The burst is started by hand here, since this scene has no pick-up that would set it off.
    loglark_content::CoinLook::BuildCoinBurst(burst)->Play();
}

// The studio's logo and the game's, over a day sky with clouds and over a night sky, at
// the sizes the logo and title screens show them.
void BuildLogos() {
    BuildScope scope;
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, 30, LookKit::Hex(0x8FD3F5), true);
    // One sheet holds both skies: night up to 0.49 of the height and day from 0.51, with a short
    // blend between them. The seven clouds have their centres at heights 200 to 228 of 256, well
    // inside the day part.
    auto sky = [] {
        loglark_content::Painter p(256, 256);
        p.VerticalGradient({{0.0f, LookKit::Hex(0x101830)},
                            {0.49f, LookKit::Hex(0x1C2348)},
                            {0.51f, LookKit::Hex(0x8FD3F5)},
                            {1.0f, LookKit::Hex(0xCFEFFF)}});
        for (int i = 0; i < 7; ++i)
            p.Ellipse(30.0f + 36.0f * static_cast<float>(i), 200.0f + 14.0f * static_cast<float>(i % 3), 30, 16,
                      Color(1, 1, 1, 1), 4.0f);
        return p.ToTexture("Logo Sheet Sky");
    }();
    GameObject* back = GameObject::Create("Sky");
    back->transform()->SetParent(cam->transform(), false);
    back->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(sky, 1.0f));
    // The 15 is half of the field of view of 30 given to MakeCamera, and 40 is the sheet's
    // distance; a change to either must be made here too. The height comes to about 21.4 units.
    const float h = 2.0f * 40.0f * exact::Tan(15.0f * Mathf::Deg2Rad);
    back->transform()->SetLocalPosition({0, 0, 40});
    back->transform()->SetLocalScale({h * cam->aspect() / 256.0f * 1.02f, h / 256.0f * 1.02f, 1});
    GameObject* canvas = OverlayCanvas();
    const float w = static_cast<float>(Screen::width()), hh = static_cast<float>(Screen::height());
    // The path serves both as the object's name and as the sprite to load. Places are in pixels
    // from the bottom-left corner, sizes are fixed and do not follow the screen.
    auto picture = [&](const char* path, const Vector2& at, const Vector2& size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(path);
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        go->AddComponent<Image>()->SetSprite(Resources::Load<Sprite>(path));
    };
    // Each logo is placed twice, half a screen apart: the copy at 0.76 lies over the day sky, the
    // one at 0.26 over the night.
    picture("UI/TitleLogo", {w * 0.62f, hh * 0.76f}, {700, 200});
    picture("UI/TitleLogo", {w * 0.62f, hh * 0.26f}, {700, 200});
    picture("UI/StudioLogo", {w * 0.16f, hh * 0.75f}, {384, 288});
    picture("UI/StudioLogo", {w * 0.16f, hh * 0.25f}, {384, 288});
}

// Only stores the builders under their names; no object is made until one of the scenes is loaded.
void RegisterContactSheets() {
    SceneManager::RegisterScene("logos", &BuildLogos);
    SceneManager::RegisterScene("signs", &BuildSigns);
    SceneManager::RegisterScene("lanterns", &BuildLanterns);
    SceneManager::RegisterScene("figures", &BuildFigures);
    // Names count from 1 and pages from 0, so "figures1" opens page 0. Six pages of eight have
    // room for 48 characters. `page` is captured by value, because the builder runs after this
    // loop has ended.
    for (int page = 0; page < 6; ++page)
        SceneManager::RegisterScene("figures" + std::to_string(page + 1), [page] { BuildFigurePage(page); });
    SceneManager::RegisterScene("maps", [] { BuildMaps(false); });
    SceneManager::RegisterScene("maps-night", [] { BuildMaps(true); });
    // Each map gets a day scene and a night scene that differ in the flag passed to BuildMap. `c`
    // is copied into both builders for the same reason as `page`.
    for (int c = 1; c <= 10; ++c) {
        SceneManager::RegisterScene("map" + LookKit::Two(c), [c] { BuildMap(c, false); });
        SceneManager::RegisterScene("map" + LookKit::Two(c) + "-night", [c] { BuildMap(c, true); });
    }
}

}  // namespace loglark
