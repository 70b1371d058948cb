// Icon shapes drawn on the CPU: the splash emblem as the desktop's application icons
// show it, and the arcs' sweep, whose wrap past 360 degrees is easy to get backwards.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/content_folder.h"
#include "platform/icon_picture.h"
#include "scenes/HudIcons.h"
#include "scenes/SplashSceneBuilder.h"

using namespace platform;
using Shape = SpriteIcon::Shape;

namespace {

std::vector<Shape> Emblem() {
  static const auto logo = HudIcons::Load(SplashContent::LogoFile(ContentFolder()));
  EXPECT_TRUE(logo.ok()) << logo.error;
  const auto* emblem = logo.value.Find("emblem");
  return emblem ? *emblem : std::vector<Shape>{};
}

// The pixel holding a point of the unit square (y up; rows from the top).
Texture::Rgba PixelAt(const Texture& picture, Vec2 unit) {
  const float size = static_cast<float>(picture.width());
  return picture.GetPixel(static_cast<int>(std::floor((unit.x + 0.5f) * size)),
                          static_cast<int>(std::floor((0.5f - unit.y) * size)));
}

TEST(IconPicture, TheEmblemKeepsItsColoursInPlaceOnAClearBackground) {
  const Texture picture = DrawIconPicture(Emblem(), 64);
  ASSERT_EQ(picture.width(), 64);
  ASSERT_EQ(picture.height(), 64);
  struct Case {
    const char* what;
    Vec2 at;
    Texture::Rgba colour;
  };
  const Case cases[] = {
      {"the rim", {-0.48f, 0}, {0xff, 0xd4, 0x3b, 255}},
      {"the sky", {-0.1f, 0.38f}, {0x1f, 0x3b, 0x6b, 255}},
      {"the sun, top right", {0.27f, 0.25f}, {0xff, 0xd4, 0x3b, 255}},
      {"the wheel's hub, over the wheel", {0.04f, 0.16f}, {0xfd, 0x7e, 0x14, 255}},
      {"the near hill, over the far one", {0, -0.35f}, {0x23, 0x7a, 0x36, 255}},
      {"a corner, outside the rim", {-0.49f, 0.49f}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Texture::Rgba got = PixelAt(picture, c.at);
    for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(got[channel], c.colour[channel], 1) << c.what;
  }
}

TEST(IconPicture, EdgesAreBlendedEvenAtTheSmallestSize) {
  const Texture picture = DrawIconPicture(Emblem(), 16);
  // Where the rim's circle crosses the diagonal to the top left corner, it cuts this
  // pixel in two.
  const int alpha = picture.GetPixel(2, 2)[3];
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 255);
}

TEST(IconPicture, AnArcCoversItsSweepAnticlockwiseOnly) {
  Shape arc;
  arc.kind = Shape::Kind::Arc;
  arc.radius = 0.4f;
  arc.thickness = 0.2f;
  auto at = [](float degrees) {
    const float a = degrees * mathf::kDeg2Rad;
    return Vec2{0.3f * std::cos(a), 0.3f * std::sin(a)};
  };
  struct Case {
    float from, to, degrees;
    bool covered;
  };
  const Case cases[] = {
      {0, 90, 45, true},    {0, 90, 135, false}, {0, 90, 315, false},
      {270, 90, 0, true},   {270, 90, 180, false},  // wraps past 360
      {-90, 90, 300, true}, {0, 360, 200, true},
  };
  for (const Case& c : cases) {
    arc.fromDegrees = c.from;
    arc.toDegrees = c.to;
    EXPECT_EQ(ShapeCovers(arc, at(c.degrees)), c.covered) << c.from << ".." << c.to << " at " << c.degrees;
  }
  arc.fromDegrees = 0;
  arc.toDegrees = 360;
  EXPECT_FALSE(ShapeCovers(arc, {0.05f, 0})) << "inside the band";
}

}  // namespace
