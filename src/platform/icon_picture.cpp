/*
 * Rasterises icon shapes by point sampling. DrawIconPicture walks the pixels, PixelColour averages
 * a grid of samples in each, and SampleColour lays the shapes that cover a sample over one another
 * in list order. Colours stay premultiplied until the end, where alpha is divided out for the
 * stored bytes.
 */
#include "platform/icon_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {

using Shape = SpriteIcon::Shape;

namespace {

// Premultiplied colour, so that averaging samples and laying shapes over each other
// need no division.
using Premultiplied = std::array<float, 4>;

// Counts the edges crossed by a ray running right from the point; an odd count means inside. The
// index j trails i and starts at the last corner, which brings in the closing edge.
bool PolygonCovers(const std::vector<Vec2>& corners, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2 a = corners[i], b = corners[j];
    // The first test picks edges whose ends lie on different sides of the point's height. It drops
    // horizontal edges, so the division never meets zero, and counts a corner that the ray passes
    // through only once.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

bool ArcCovers(const Shape& arc, Vec2 p) {
  const float distance = (p - arc.centre).magnitude();
  if (distance > arc.radius || distance < arc.radius - arc.thickness) return false;
  const float sweep = arc.sweepDegrees();
  if (sweep >= 360) return true;
  const float degrees = std::atan2(p.y - arc.centre.y, p.x - arc.centre.x) * mathf::kRad2Deg;
  // fmod keeps the sign of its input, so a negative turn is lifted by 360. For an arc from 270
  // degrees and a point at 45, -225 becomes 135, which a sweep of 180 covers.
  float turned = std::fmod(degrees - arc.fromDegrees, 360.0f);
  if (turned < 0) turned += 360;
  return turned <= sweep;
}

Premultiplied SampleColour(const std::vector<Shape>& shapes, Vec2 point) {
  Premultiplied colour{};
  for (const Shape& shape : shapes) {
    if (!ShapeCovers(shape, point)) continue;
    const Color& c = shape.colour;
    const Premultiplied over{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    for (int i = 0; i < 4; ++i) colour[i] = over[i] + colour[i] * (1 - c.a);
  }
  return colour;
}

Premultiplied PixelColour(const std::vector<Shape>& shapes, int column, int row, int size) {
  Premultiplied sum{};
  constexpr int n = kIconSamplesPerSide;
  for (int sy = 0; sy < n; ++sy) {
    for (int sx = 0; sx < n; ++sx) {
      // Samples sit in the middle of their grid cells: with 8 per side, the first lies 0.0625 of a
      // pixel from the edge.
      const float x = (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / n) / static_cast<float>(size);
      const float y = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / n) / static_cast<float>(size);
      // Rows count down from the top left, while shapes have y up and their origin in the middle.
      const Premultiplied sample = SampleColour(shapes, {x - 0.5f, 0.5f - y});
      for (int i = 0; i < 4; ++i) sum[i] += sample[i];
    }
  }
  for (float& channel : sum) channel /= n * n;
  return sum;
}

std::uint8_t Byte(float unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

}  // namespace

bool ShapeCovers(const Shape& shape, Vec2 point) {
  switch (shape.kind) {
    case Shape::Kind::Polygon:
      return shape.points.size() >= 3 && PolygonCovers(shape.points, point);
    case Shape::Kind::Disc:
      return (point - shape.centre).magnitude() <= shape.radius;
    case Shape::Kind::Arc:
      return ArcCovers(shape, point);
  }
  return false;
}

Texture DrawIconPicture(const std::vector<Shape>& shapes, int size) {
  Texture picture(size, size);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 4);
  for (int row = 0; row < picture.height(); ++row) {
    for (int column = 0; column < picture.width(); ++column) {
      const Premultiplied c = PixelColour(shapes, column, row, picture.width());
      const float alpha = c[3];
      // Undoes the premultiplying: a pixel half covered by opaque red averages (0.5, 0, 0, 0.5)
      // and is stored as 255, 0, 0, 128. A clear pixel has no alpha to divide by and stays all
      // zero.
      const float keep = alpha > 0 ? 1 / alpha : 0;
      rgba.insert(rgba.end(), {Byte(c[0] * keep), Byte(c[1] * keep), Byte(c[2] * keep), Byte(alpha)});
    }
  }
  picture.SetPixels(std::move(rgba));
  return picture;
}

}  // namespace platform
