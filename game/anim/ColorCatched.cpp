/*
 * Finds a colour by linear scan, so with duplicate indices the list order decides.
 */
#include "game/anim/ColorCatched.h"

namespace loglark {

Color ColorCatched::GetColor(int index) const {
    for (const Index_Color& data : datas)
        if (data.index == index) return data.color;
    return Color(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace loglark
