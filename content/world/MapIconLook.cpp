#include "content/world/MapIconLook.h"

#include "content/world/LookKit.h"
#include "content/world/Painter.h"
#include "content/world/SkyLook.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace loglark_content {

using namespace engine;

namespace {

constexpr int kSize = 128;

std::string PathOf(int conceptId) { return "UI/MapIcon" + LookKit::Two(conceptId); }

std::shared_ptr<Sprite> Icon(int conceptId) {
    const SkyColors sky = SkyLook::ForConcept(conceptId);
    Painter p(kSize, kSize);
    p.Disc(64, 64, 62, LookKit::Shade(sky.sky, -0.35f));
    p.Disc(64, 64, 56, sky.sky);
    auto sprite = Sprite::FromTexture(p.ToTexture(PathOf(conceptId)), 200.0f);
    return sprite;
}

}  // namespace

void MapIconLook::Register() {
    for (int c = 1; c <= 10; ++c) Resources::Register<Sprite>(PathOf(c), [c] { return Icon(c); });
}

std::string MapIconLook::IconSprite(int conceptId) {
    LookKit::CheckConcept(conceptId, "MapIconLook");
    if (!Resources::Has<Sprite>(PathOf(conceptId))) Register();
    return PathOf(conceptId);
}

}  // namespace loglark_content
