// How well the obstacles read: a frame shaped like a run on each map, by day and by night, is
// drawn twice through the SDL/OpenGL backend (offscreen, 1280 x 720): once as the player sees
// it, once with every branch, trunk and other object in a flat colour of its own over black.
// The second frame says which pixels are branch, trunk, backdrop (sky) or something else; along
// every edge of a branch the colours just inside and just outside it are compared in CIELAB:
//   branch_dE      mean colour difference across a branch's edge (what the eye finds a shape by)
//   branch_dE_p20  the weakest fifth of those edges (a branch that is half lost shows here)
//   branch_dL      mean lightness difference across the edge
//   trunk_sky_dE   the same across the edge between a trunk and the backdrop, the reference
//                  (map 1's by day: branches should read at least as well as the trunk does)
// LOGLARK_CONTRAST_SHOTS=DIR also writes both frames of every case as PNG pictures there;
// LOGLARK_CONTRAST_FROM=DIR measures pictures written so (of an older build, say) instead of
// drawing.
//
// The camera stands where the game's stands at the start of a run (the rig 4 units behind the
// runner, the camera at its offset), not where the looks benchmark has it, so that branches are
// seen at the sizes and angles of play.

#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/characters/CharacterLook.h"
#include "content/items/LanternLook.h"
#include "content/world/BackdropLook.h"
#include "content/world/BranchLook.h"
#include "content/world/CoinLook.h"
#include "content/world/EffectLook.h"
#include "content/world/SkyLook.h"
#include "content/world/TrunkLook.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/images/PngWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Application.h"

namespace {

using namespace engine;
using namespace loglark_content;

constexpr int kWidth = 1280, kHeight = 720;

// The run's camera at the start of a run (the main scene's rig and offset).
constexpr Vector3 kEye{-4.0f + 2.6f, 3.7f, -8.6f};
constexpr Vector3 kEuler{16.0f, 22.0f, 0.0f};

std::unique_ptr<SdlBackend> MakeBackend() {
    SdlBackendOptions o;
    o.offscreen = true;
    o.audio = false;
    o.width = kWidth;
    o.height = kHeight;
    o.msaaSamples = 4;
    o.fixedStep = 1.0 / 60.0;
    return std::make_unique<SdlBackend>(o);
}

void BuildRun(int c, bool night) {
    BuildScope scope;
    const SkyColors sky = SkyLook::ForConcept(c);
    RenderSettings::SetAmbientLight(night ? sky.ambientNight : sky.ambientDay);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48, -35, 0});
    auto* light = sun->AddComponent<Light>(LightType::Directional);
    light->SetColor(night ? sky.sunNight : sky.sunDay);
    light->SetIntensity(night ? 0.0f : 1.0f);
    BranchLook::SetDaylight(night ? 0.0f : 1.0f);

    GameObject* camObject = GameObject::Create("GameCamera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition(kEye);
    camObject->transform()->SetEulerAngles(kEuler);
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetFieldOfView(44);
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(200.0f);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(SkyLook::SkyAt(sky, night ? 0.0f : 1.0f));
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->transform()->SetParent(camObject->transform(), false);
    BackdropLook::Build(c, backdrop);
    BackdropLook::FitToCamera(backdrop, *cam, 60.0f);

    GameObject* world = GameObject::Create("TrunkManager");
    const int variants = BranchLook::VariantCount(c);
    static const Vector3 pos[4] = {{0, 0, 0.5f}, {0, 0, -0.5f}, {0, 0.5f, 0}, {0, -0.5f, 0}};
    static const Vector3 rot[4] = {{0, 0, 0}, {180, 0, 0}, {270, 0, 0}, {90, 0, 0}};
    int variant = 0;
    for (int k = -4; k < 56; ++k) {
        GameObject* trunk = GameObject::Create("Trunk");
        trunk->transform()->SetParent(world->transform(), false);
        trunk->transform()->SetLocalPosition({static_cast<float>(k), 0, 0});
        TrunkLook::Build(c, trunk);
        if (k < 3 || k % 2 == 0) continue;
        // Every other trunk dressed: one, two or three branches on turning sides, or a coin.
        const int kind = (k / 2) % 5;
        if (kind == 4) {
            GameObject* coin = GameObject::Create("Coin");
            coin->transform()->SetParent(trunk->transform(), false);
            coin->transform()->SetLocalPosition({0, 1.5f, 0});
            CoinLook::BuildCoin(coin);
            continue;
        }
        for (int b = 0; b <= kind % 3; ++b) {
            const int side = (k / 2 + b) % 4;
            GameObject* branch = GameObject::Create("Branch");
            branch->transform()->SetParent(trunk->transform(), false);
            branch->transform()->SetLocalPosition(pos[side]);
            branch->transform()->SetLocalEulerAngles(rot[side]);
            BranchLook::Build(c, variant++ % variants, branch);
        }
    }
    GameObject* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({0, 0.5f, 0});
    CharacterLook::Build(1 + (c * 3) % CharacterLook::Count(), runner);
    GameObject* lantern = GameObject::Create("Lantern");
    lantern->transform()->SetParent(runner->transform(), false);
    lantern->transform()->SetLocalPosition({0.2f, 0.35f, -0.35f});
    LanternLook::Build(1 + c % LanternLook::Count(), lantern);
    lantern->SetActive(night);
}

enum Kind : std::uint8_t { Sky, Branch, Trunk, Other, Mixed };

bool Under(const GameObject* go, const char* name) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->name() == name) return true;
    return false;
}

// Every solid mesh drawn in a flat colour by what it is; the rest (sprites, particles, glows
// and beams that only tint what is behind them) is hidden.
void PaintMask() {
    auto flat = [](const Color& c) {
        auto m = Material::Create(ShaderKind::Unlit, "Mask");
        m->SetColor(c);
        return m;
    };
    const auto branch = flat({1, 0, 0, 1}), trunk = flat({0, 1, 0, 1}), other = flat({0, 0, 1, 1});
    const std::vector<RendererComponent*> renderers = RendererComponent::all();
    for (RendererComponent* r : renderers) {
        const auto& materials = r->sharedMaterials();
        const bool blended =
            std::any_of(materials.begin(), materials.end(), [](const auto& m) { return m && m->isBlended(); });
        if (!dynamic_cast<MeshRenderer*>(r) || blended) {
            r->SetEnabled(false);
            continue;
        }
        const GameObject* go = r->gameObject();
        const auto& m = Under(go, "Branch Grow") ? branch : (Under(go, "Coin") || !Under(go, "Trunk") ? other : trunk);
        r->SetSharedMaterials(
            std::vector<std::shared_ptr<Material>>(static_cast<std::size_t>(std::max(1, r->materialCount())), m));
    }
    if (Camera* cam = Camera::main()) cam->SetBackgroundColor({0, 0, 0, 1});
}

Kind KindOf(const std::uint8_t* p) {
    // The flat colours come out times the meshes' vertex colours: a kind is the one channel lit.
    const int r = p[0], g = p[1], b = p[2];
    auto is = [](int on, int off1, int off2) { return on > 12 && off1 < 6 && off2 < 6; };
    if (r < 6 && g < 6 && b < 6) return Sky;
    if (is(r, g, b)) return Branch;
    if (is(g, r, b)) return Trunk;
    if (is(b, r, g)) return Other;
    return Mixed;
}

struct Lab {
    double l, a, b;
};

Lab ToLab(const std::uint8_t* p) {
    auto lin = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = lin(p[0]), g = lin(p[1]), b = lin(p[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

struct EdgeContrast {
    double meanE = 0, p20E = 0, meanL = 0;
    int edges = 0;
};

// Across every edge between `inside` pixels and `outside` pixels (any kind but `inside` and
// Mixed when `outside` is Mixed): the mean colour of the inside's rim (within a pixel of the
// edge: where an outline is) against that of the outside within 2 pixels.
EdgeContrast Measure(const std::vector<std::uint8_t>& color, const std::vector<Kind>& kinds, Kind inside,
                     Kind outside) {
    std::vector<Lab> lab(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) lab[i] = ToLab(&color[i * 4]);
    auto isOut = [&](Kind k) { return outside == Mixed ? (k != inside && k != Mixed) : k == outside; };
    std::vector<double> es;
    double sumL = 0;
    for (int y = 3; y < kHeight - 3; ++y) {
        for (int x = 3; x < kWidth - 3; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
            if (kinds[i] != inside) continue;
            // An edge pixel: an outside pixel among its four neighbours, or one beyond a mixed one.
            bool edge = false;
            for (const int d : {1, -1, kWidth, -kWidth}) {
                const auto j = static_cast<std::ptrdiff_t>(i) + d;
                const auto j2 = j + d;
                if (isOut(kinds[static_cast<std::size_t>(j)]) ||
                    (kinds[static_cast<std::size_t>(j)] == Mixed && isOut(kinds[static_cast<std::size_t>(j2)])))
                    edge = true;
            }
            if (!edge) continue;
            Lab in{0, 0, 0}, out{0, 0, 0};
            int nIn = 0, nOut = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const std::size_t j = i + static_cast<std::size_t>(dy * kWidth + dx);
                    const bool rim = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
                    Lab* to = kinds[j] == inside ? (rim ? &in : nullptr) : (isOut(kinds[j]) ? &out : nullptr);
                    if (!to) continue;
                    to->l += lab[j].l, to->a += lab[j].a, to->b += lab[j].b;
                    ++(to == &in ? nIn : nOut);
                }
            }
            if (nIn == 0 || nOut == 0) continue;
            const double dl = in.l / nIn - out.l / nOut, da = in.a / nIn - out.a / nOut, db = in.b / nIn - out.b / nOut;
            es.push_back(std::sqrt(dl * dl + da * da + db * db));
            sumL += std::fabs(dl);
        }
    }
    EdgeContrast r;
    r.edges = static_cast<int>(es.size());
    if (es.empty()) return r;
    double sum = 0;
    for (double e : es) sum += e;
    r.meanE = sum / static_cast<double>(es.size());
    r.meanL = sumL / static_cast<double>(es.size());
    std::nth_element(es.begin(), es.begin() + static_cast<std::ptrdiff_t>(es.size() / 5), es.end());
    r.p20E = es[es.size() / 5];
    return r;
}

void Shot(const char* dir, const std::string& name, const std::vector<std::uint8_t>& rgba) {
    std::string why;
    if (!PngWriter::Write(std::string(dir) + "/" + name + ".png", kWidth, kHeight, rgba, why))
        std::fprintf(stderr, "contrast: %s\n", why.c_str());
}

bool Load(const std::string& path, std::vector<std::uint8_t>& rgba) {
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);  // back to the bottom-up rows of a read frame
    std::uint8_t* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    const bool fits = w == kWidth && h == kHeight;
    if (fits) rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return fits;
}

void BM_BranchContrast(benchmark::State& state) {
    const int c = static_cast<int>(state.range(0));
    const bool night = state.range(1) != 0;
    const std::string name = "contrast-map" + std::to_string(c) + (night ? "-night" : "-day");
    const char* from = std::getenv("LOGLARK_CONTRAST_FROM");
    EdgeContrast branch, trunk;
    for (auto _ : state) {
        std::vector<std::uint8_t> color, mask;
        if (from) {
            if (!Load(std::string(from) + "/" + name + ".png", color) ||
                !Load(std::string(from) + "/" + name + "-mask.png", mask)) {
                state.SkipWithError("no 1280 x 720 pictures of this case there");
                break;
            }
        } else {
            auto backend = MakeBackend();
            Application::Init(*backend);
            BuildRun(c, night);
            for (int i = 0; i < 30; ++i) Application::Step();
            int w = 0, h = 0;
            backend->ReadFrame(color, w, h);
            PaintMask();
            Application::Step();
            backend->ReadFrame(mask, w, h);
            Application::Shutdown();
            if (w != kWidth || h != kHeight) {
                state.SkipWithError("the frame is not 1280 x 720");
                break;
            }
            if (const char* dir = std::getenv("LOGLARK_CONTRAST_SHOTS")) {
                Shot(dir, name, color);
                Shot(dir, name + "-mask", mask);
            }
        }
        std::vector<Kind> kinds(static_cast<std::size_t>(kWidth) * kHeight);
        for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = KindOf(&mask[i * 4]);
        branch = Measure(color, kinds, Branch, Mixed);
        trunk = Measure(color, kinds, Trunk, Sky);
    }
    state.counters["branch_dE"] = branch.meanE;
    state.counters["branch_dE_p20"] = branch.p20E;
    state.counters["branch_dL"] = branch.meanL;
    state.counters["branch_edge_px"] = branch.edges;
    state.counters["trunk_sky_dE"] = trunk.meanE;
    state.counters["trunk_sky_dL"] = trunk.meanL;
    state.SetLabel(night ? "night" : "day");
}
BENCHMARK(BM_BranchContrast)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
