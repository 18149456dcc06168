/*
 * Looks up a map's fixed palette and blends it by daylight. ForConcept turns one table row into a
 * SkyColors, which callers pass to AmbientAt and SkyAt; nothing is stored between calls.
 */
#include "content/world/SkyLook.h"

#include "content/world/LookKit.h"

namespace loglark_content {

using namespace engine;

namespace {

// Packed 0xRRGGBB values; the rows are filled by position, so the field order must match the
// columns of kRows.
struct SkyRow {
    unsigned sky, fog, dawn, day, dinner, night, ambientDay, ambientNight;
};

// Per map: sky, haze, the sun at dawn / day / dinner / night, ambient by day and by night.
constexpr SkyRow kRows[10] = {
    {0x8FD3F5, 0xCFEFD8, 0xFFB27A, 0xF4EAD4, 0xFF9A5C, 0x4A5CB0, 0x6A7688, 0x1C2644},  // woods
    {0x7FD8F0, 0xD8F6F4, 0xFFB08A, 0xF6EEDA, 0xFF8A5A, 0x4856A8, 0x6E7C88, 0x1A2448},  // island
    {0xF2C98A, 0xF8E4C0, 0xFFB070, 0xF6E6C8, 0xFF8C4A, 0x5A54A0, 0x847868, 0x26203E},  // dunes
    {0xA8DCC8, 0xDDF2E0, 0xFFC090, 0xF2EEDC, 0xFFA070, 0x4A60A0, 0x6A827C, 0x1A283A},  // bamboo
    {0xA8CCF0, 0xE6F2FA, 0xFFC4B0, 0xEEF2FA, 0xFFA890, 0x5070C0, 0x76849C, 0x1C2A50},  // fjord
    {0x6A3A48, 0xB86A50, 0xFF9A60, 0xF6D2B0, 0xFF7A40, 0x7A4064, 0x6E5656, 0x2A121E},  // volcano
    {0x9AB8A8, 0xC8D8C8, 0xE8B890, 0xE6EADA, 0xD8A080, 0x445E84, 0x66786C, 0x162434},  // marsh
    {0xF4C8D8, 0xFFF0F0, 0xFFC0A8, 0xF8F0E8, 0xFFA898, 0x6A5CB0, 0x88808E, 0x222048},  // temple
    {0x2E2A50, 0x5A4A80, 0xC890E0, 0xD0C8F4, 0xB080E0, 0x42348A, 0x585078, 0x170E34},  // caverns
    {0x3A3A78, 0x8A7AB0, 0xFFA8A0, 0xE8E0F6, 0xE890B8, 0x4E42A0, 0x6C6688, 0x18143A},  // ruins
};

}  // namespace

SkyColors SkyLook::ForConcept(int conceptId) {
    LookKit::CheckConcept(conceptId, "SkyLook");
    // Map ids start at 1 and rows at 0, so map 10 reads row 9. The check above has to come first,
    // or id 0 would index before the table.
    const SkyRow& r = kRows[conceptId - 1];
    return {LookKit::Hex(r.sky),    LookKit::Hex(r.fog),   LookKit::Hex(r.dawn),       LookKit::Hex(r.day),
            LookKit::Hex(r.dinner), LookKit::Hex(r.night), LookKit::Hex(r.ambientDay), LookKit::Hex(r.ambientNight)};
}

Color SkyLook::AmbientAt(const SkyColors& colors, float daylight) {
    // Clamping holds the result between the two ambients: 1.2 gives the day colour, -0.1 the night
    // one.
    return LerpColor(colors.ambientNight, colors.ambientDay, Mathf::Clamp01(daylight));
}

Color SkyLook::SkyAt(const SkyColors& colors, float daylight) {
    // The table has no night sky, so it is derived as the night ambient at 80 percent; changing a
    // map's ambientNight also changes its night sky.
    const Color night = colors.ambientNight * 0.8f;
    Color c = LerpColor(Color(night.r, night.g, night.b, 1), colors.sky, Mathf::Clamp01(daylight));
    // Keeps the clear colour opaque whatever alpha the palette's sky carries.
    c.a = 1.0f;
    return c;
}

}  // namespace loglark_content
