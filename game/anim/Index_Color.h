#pragma once
// Index_Color: one entry of ColorCatched, a colour under an index.

#include "game/Common.h"

namespace loglark {

struct Index_Color {
    int index = 0;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace loglark
