/*
 * Keeps the installed measurer, or a built-in estimate when there is none, and a counter by which
 * texts notice changed metrics.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/EstimatedTextMeasurer.h"

namespace engine {

namespace {
const TextMeasurer* sInstalled = nullptr;
std::uint32_t sGeneration = 1;
}  // namespace

const TextMeasurer& TextMeasurer::current() {
    static const EstimatedTextMeasurer estimate;
    return sInstalled ? *sInstalled : estimate;
}

void TextMeasurer::SetCurrent(const TextMeasurer* measurer) {
    // Reinstalling the same pointer leaves the generation alone, sparing a needless relayout.
    if (measurer == sInstalled) return;
    sInstalled = measurer;
    ++sGeneration;
}

std::uint32_t TextMeasurer::generation() { return sGeneration; }

void TextMeasurer::NotifyChanged() { ++sGeneration; }

}  // namespace engine
