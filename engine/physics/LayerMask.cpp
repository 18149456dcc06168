/*
 * Keeps one process-wide table of layer names, indexed by layer number, and translates between
 * names, numbers and bit masks. Lookups scan or index that table directly, while SetLayerName
 * checks a request against it before writing. Masks store only bits, so renaming a layer leaves
 * masks built earlier pointing at the same layer.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct LayerNames {
    std::array<std::string, LayerMask::kLayerCount> names;
    LayerNames() { Reset(); }
    void Reset() {
        for (auto& n : names) n.clear();
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[LayerMask::kUiLayer] = "UI";
    }
};

// Built on the first call with the built-in names already in place, so lookups work even during
// static initialisation elsewhere.
LayerNames& Names() {
    static LayerNames n;
    return n;
}

// Must list the same layers that Reset() names; one left out here could be renamed.
bool BuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == LayerMask::kUiLayer; }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // such as layer 3 after a reset.
    if (name.empty()) return -1;
    const auto& names = Names().names;
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Error("LayerMask::GetMask: no layer is named '" + std::string(n) + "'");
            continue;
        }
        // The shift is unsigned so layer 31 can set the top bit; "Default" and "UI" give 1 | 32 =
        // 33.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    const std::string what = "LayerMask::SetLayerName(" + std::to_string(layer) + ", '" + std::string(name) + "'): ";
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error(what + "layers are numbered 0 to 31");
        return false;
    }
    if (BuiltIn(layer)) {
        Log::Error(what + "layer " + std::to_string(layer) + " is built in as '" + LayerToName(layer) + "'");
        return false;
    }
    if (name.empty()) {
        Log::Error(what + "a layer name cannot be empty");
        return false;
    }
    // Keeps names unique, so NameToLayer has a single answer; giving a layer its current name
    // again succeeds.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Error(what + "the name is already layer " + std::to_string(existing));
        return false;
    }
    Names().names[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

void LayerMask::ResetNames() { Names().Reset(); }

}  // namespace engine
