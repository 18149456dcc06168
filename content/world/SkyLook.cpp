#include "content/world/SkyLook.h"

#include "content/world/LookKit.h"

namespace loglark_content {

using namespace engine;

namespace {

struct SkyRow {
    unsigned sky, fog, dawn, day, dinner, night, ambientDay, ambientNight;
};

// Per map: sky, haze, the sun at dawn / day / dinner / night, ambient by day and by night.
constexpr SkyRow kRows[10] = {
    {0x8FD3F5, 0xCFEFD8, 0xFFB27A, 0xFFF4DC, 0xFF9A5C, 0x5A6CC8, 0x8A9AB0, 0x1E2A4A},  // woods
    {0x7FD8F0, 0xD8F6F4, 0xFFB08A, 0xFFF6E0, 0xFF8A5A, 0x5866C0, 0x8FA4B4, 0x1C2850},  // island
    {0xF2C98A, 0xF8E4C0, 0xFFB070, 0xFFF0D0, 0xFF8C4A, 0x6A64B8, 0xA89A88, 0x2A2444},  // dunes
    {0xA8DCC8, 0xDDF2E0, 0xFFC090, 0xFFF6E4, 0xFFA070, 0x5A70B8, 0x8AA8A0, 0x1C2C40},  // bamboo
    {0xA8CCF0, 0xE6F2FA, 0xFFC4B0, 0xF4F8FF, 0xFFA890, 0x6080D8, 0x98A8C0, 0x1E2C58},  // fjord
    {0x6A3A48, 0xB86A50, 0xFF9A60, 0xFFD6B0, 0xFF7A40, 0x8A4A70, 0x8A6A6A, 0x2C1420},  // volcano
    {0x9AB8A8, 0xC8D8C8, 0xE8B890, 0xEEF2E0, 0xD8A080, 0x4E6A90, 0x849888, 0x18283A},  // marsh
    {0xF4C8D8, 0xFFF0F0, 0xFFC0A8, 0xFFF8F0, 0xFFA898, 0x7A6AC8, 0xB0A4B8, 0x262450},  // temple
    {0x2E2A50, 0x5A4A80, 0xC890E0, 0xD8D0FF, 0xB080E0, 0x4A3A9A, 0x6A6290, 0x180F38},  // caverns
    {0x3A3A78, 0x8A7AB0, 0xFFA8A0, 0xF0E8FF, 0xE890B8, 0x5A4AB0, 0x8880A8, 0x1A1640},  // ruins
};

}  // namespace

SkyColors SkyLook::ForConcept(int conceptId) {
    LookKit::CheckConcept(conceptId, "SkyLook");
    const SkyRow& r = kRows[conceptId - 1];
    return {LookKit::Hex(r.sky),    LookKit::Hex(r.fog),   LookKit::Hex(r.dawn),       LookKit::Hex(r.day),
            LookKit::Hex(r.dinner), LookKit::Hex(r.night), LookKit::Hex(r.ambientDay), LookKit::Hex(r.ambientNight)};
}

Color SkyLook::AmbientAt(const SkyColors& colors, float daylight) {
    return LerpColor(colors.ambientNight, colors.ambientDay, Mathf::Clamp01(daylight));
}

Color SkyLook::SkyAt(const SkyColors& colors, float daylight) {
    const Color night = colors.ambientNight * 0.8f;
    Color c = LerpColor(Color(night.r, night.g, night.b, 1), colors.sky, Mathf::Clamp01(daylight));
    c.a = 1.0f;
    return c;
}

}  // namespace loglark_content
