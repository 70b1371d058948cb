// Where the banner sits on the screen. The values are those the configuration stores,
// so they never change; a stored value outside them means the bottom centre.
#pragma once

#include <cstdint>

namespace Ads::Core {

enum class BannerPosition : std::int32_t {
  TopCenter = 0,
  BottomCenter = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

}  // namespace Ads::Core
