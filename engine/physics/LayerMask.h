#pragma once
// Layers: 32 numbered layers with names, and masks with one bit per layer.
//
// The built-in names are "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2),
// "Water" (4) and "UI" (5); the game names further layers with SetLayerName.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kUiLayer = 5;  // the built-in "UI" layer: the windows and their cameras

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
    }

    // The layer of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none (or is out of range).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Names a free layer (or renames one the game named). Built-in layers, numbers out of
    // range, empty names and names already in use elsewhere are refused with a logged error.
    static bool SetLayerName(int layer, std::string_view name);
    // Back to the built-in names only (tests).
    static void ResetNames();
};

}  // namespace engine
