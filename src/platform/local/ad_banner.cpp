/*
 * Builds a banner strip out of panels and labels under the input camera and keeps it fitted to the
 * view. Create stores the place and size first, because Build lays the parts out from the size and
 * Place needs both. Place then moves and scales only the root, so a change of aspect seen in
 * LateUpdate needs no rebuilding of the parts.
 */
#include "platform/local/ad_banner.h"

#include <algorithm>

#include "platform/gui.h"
#include "platform/local/ad_parts.h"
#include "platform/render.h"

namespace platform::local {
namespace {

// Negative is towards the camera, since the strip itself sits at a positive distance; steps add up
// through nested parts.
constexpr float kFrontStep = -0.2f;
constexpr float kTagShare = 0.16f;  // of the banner's width
constexpr float kPadShare = 0.06f;  // of the banner's height

// -1, 0 or 1 across and up for each place.
Vec2 PlaceSign(BannerPlace place) {
  switch (place) {
    case BannerPlace::TopCenter: return {0, 1};
    case BannerPlace::BottomCenter: return {0, -1};
    case BannerPlace::TopLeft: return {-1, 1};
    case BannerPlace::TopRight: return {1, 1};
    case BannerPlace::BottomLeft: return {-1, -1};
    case BannerPlace::BottomRight: return {1, -1};
    case BannerPlace::Center: return {0, 0};
  }
  return {0, -1};
}

struct BannerLayout {
  Vec2 centre;  // GUI units from the middle of the view
  float scale = 1;
};

// Where a banner of `size` GUI units sits in a view `viewSize` GUI units across.
BannerLayout PlaceBanner(BannerPlace place, Vec2 size, Vec2 viewSize) {
  // The cap of 1 means a banner is shrunk but never enlarged. A 320 by 50 banner in a 240 by 400
  // view gets 0.75 and becomes 240 by 37.5, which leaves room of 0 across and 181.25 up or down
  // from the middle.
  const float scale = std::min({1.0f, viewSize.x / size.x, viewSize.y / size.y});
  const Vec2 sign = PlaceSign(place);
  const Vec2 room{(viewSize.x - size.x * scale) / 2, (viewSize.y - size.y * scale) / 2};
  return {{sign.x * room.x, sign.y * room.y}, scale};
}

}  // namespace

AdBannerStrip* AdBannerStrip::Create(const HouseAd& ad, BannerPlace place, Vec2 sizeGuiUnits) {
  Camera* camera = Engine::HasCurrent() ? UIManager::instance().inputCamera() : nullptr;
  if (!camera) return nullptr;
  auto* strip = AdPart("AdBanner", &camera->transform(), {0, 0, kDistance})->AddComponent<AdBannerStrip>();
  strip->place_ = place;
  strip->size_ = sizeGuiUnits;
  strip->Build(ad);
  strip->Place();
  return strip;
}

void AdBannerStrip::Build(const HouseAd& ad) {
  Transform* root = &transform();
  AdPanel("AdBannerFace", root, Vec3::zero(), size_, ad.background);
  const float tagWidth = size_.x * kTagShare;
  const float pad = size_.y * kPadShare;
  const float left = -size_.x / 2;
  Transform* tag = &AdPanel("AdBannerTag", root, {left + tagWidth / 2, 0, kFrontStep}, {tagWidth, size_.y}, ad.accent)
                        ->transform();
  AdLabel("Caption", tag, {0, 0, kFrontStep}, {tagWidth, size_.y}, size_.y * 0.4f, ad.background, "Ad");
  // Two pads separate the tag from the text and the third is left at the right edge. For a 320 by
  // 50 banner the tag takes 51.2 and the pads 9, leaving 259.8 for the text.
  const float textWidth = size_.x - tagWidth - 3 * pad;
  const float textX = left + tagWidth + 2 * pad + textWidth / 2;
  AdLabel("AdBannerTitle", root, {textX, size_.y * 0.2f, kFrontStep}, {textWidth, size_.y * 0.45f}, size_.y * 0.38f,
          ad.accent, ad.title, SpriteText::ALIGNMENT::LEFT);
  AdLabel("AdBannerLine", root, {textX, -size_.y * 0.22f, kFrontStep}, {textWidth, size_.y * 0.38f}, size_.y * 0.26f,
          ad.text, ad.line, SpriteText::ALIGNMENT::LEFT);
}

void AdBannerStrip::LateUpdate() {
  const Camera* camera = ParentCamera(transform());
  if (camera && camera->aspect() != placedAspect_) Place();
}

void AdBannerStrip::Place() {
  const Camera* camera = ParentCamera(transform());
  if (!camera) return;
  placedAspect_ = camera->aspect();
  // orthographicSize is half the view's height: 160 at an aspect of 1.5 gives a view of 480 by
  // 320.
  const float viewHeight = 2 * camera->orthographicSize;
  const BannerLayout layout = PlaceBanner(place_, size_, {viewHeight * placedAspect_, viewHeight});
  transform().SetLocalPosition({layout.centre.x, layout.centre.y, kDistance});
  // Depth keeps its scale of 1, so a shrunken banner's layers stay as far apart as before.
  transform().SetLocalScale({layout.scale, layout.scale, 1});
}

}  // namespace platform::local
