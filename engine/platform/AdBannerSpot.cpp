/*
 * Keeps one banner's details and its tap callback; a tap does nothing when no callback was given
 * or Retire has cleared it.
 */
#include "engine/platform/AdBannerSpot.h"

#include <utility>

namespace engine {

AdBannerSpot::AdBannerSpot(std::string network, int widthDp, int heightDp, Position position,
                           std::function<void()> onTap)
    : mNetwork(std::move(network)),
      mWidthDp(widthDp),
      mHeightDp(heightDp),
      mPosition(position),
      mOnTap(std::move(onTap)) {}

void AdBannerSpot::Tapped() {
    if (mOnTap) mOnTap();
}

}  // namespace engine
