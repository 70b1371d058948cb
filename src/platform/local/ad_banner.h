// A banner strip: the standard banner size at one of the seven places, in front of the
// input GUI camera (over the scene's GUI, under full-screen ads and alerts), with an
// "Ad" tag and a house ad's title and line. It keeps inside the screen at every aspect:
// its place is worked out again whenever the screen's shape changes, and on a screen
// narrower than the banner it shrinks to the screen's width. It takes no input.
#pragma once

#include "platform/ads_sdk.h"
#include "platform/component.h"
#include "platform/local/ad_house_ads.h"
#include "platform/math.h"

namespace platform::local {

class AdBannerStrip : public Behaviour {
 public:
  static constexpr float kDistance = 34;  // GUI units in front of the camera

  // The strip on the input GUI camera; null when there is none.
  static AdBannerStrip* Create(const HouseAd& ad, BannerPlace place, Vec2 sizeGuiUnits);

  BannerPlace place() const { return place_; }
  Vec2 size() const { return size_; }

 protected:
  void LateUpdate() override;

 private:
  void Build(const HouseAd& ad);
  void Place();

  BannerPlace place_ = BannerPlace::BottomCenter;
  Vec2 size_;
  float placedAspect_ = 0;
};

}  // namespace platform::local
