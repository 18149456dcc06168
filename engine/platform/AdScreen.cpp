/*
 * Keeps the one installed presenter behind a function-local static: null until SetPresenter is
 * called, and replacing it releases the old hold.
 */
#include "engine/platform/AdScreen.h"

#include <utility>

namespace engine {

namespace {
std::shared_ptr<AdPresenter>& Installed() {
    static std::shared_ptr<AdPresenter> presenter;
    return presenter;
}
}  // namespace

void AdScreen::SetPresenter(std::shared_ptr<AdPresenter> presenter) { Installed() = std::move(presenter); }

AdPresenter* AdScreen::presenter() { return Installed().get(); }

}  // namespace engine
