#pragma once
// ColorCatched: colours by index.

#include <vector>

#include "game/Common.h"
#include "game/anim/Index_Color.h"

namespace loglark {

class ColorCatched : public Component {
public:
    std::vector<Index_Color> datas;

    // The colour of the first entry with that index; white when there is none.
    Color GetColor(int index) const;
};

}  // namespace loglark
