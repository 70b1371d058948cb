// The badges on the services views' rows, drawn as flat shapes in a unit square
// (-0.5 to 0.5, y up) so that they need no picture files.

#include <cmath>
#include <utility>
#include <vector>

#include "platform/gui_overlay.h"
#include "platform/local/services_view.h"

namespace platform::local {
namespace {

using Shape = SpriteIcon::Shape;

Shape Polygon(std::vector<Vec2> points, Color colour) {
  Shape shape;
  shape.points = std::move(points);
  shape.colour = colour;
  return shape;
}

Shape Disc(Vec2 centre, float radius, Color colour) {
  Shape shape;
  shape.kind = Shape::Kind::Disc;
  shape.centre = centre;
  shape.radius = radius;
  shape.colour = colour;
  return shape;
}

// The angles run from +x towards +y, so 0 to 180 is the upper half. `radius` is the outer edge and
// the band lies inside it, which is what lets the padlock's legs meet its arc.
Shape Arc(Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees, Color colour) {
  Shape shape = Disc(centre, radius, colour);
  shape.kind = Shape::Kind::Arc;
  shape.thickness = thickness;
  shape.fromDegrees = fromDegrees;
  shape.toDegrees = toDegrees;
  return shape;
}

// A straight pen stroke `width` wide from `a` to `b`.
Shape Stroke(Vec2 a, Vec2 b, float width, Color colour) {
  // `side` is the stroke's direction turned a quarter and scaled to half the width. From (0, 0) to
  // (1, 0) with width 0.2 it is (0, 0.1), so the corners lie at y -0.1 and 0.1. The two ends must
  // differ, since their distance is the divisor.
  const Vec2 along{b.x - a.x, b.y - a.y};
  const float length = std::hypot(along.x, along.y);
  const Vec2 side{-along.y / length * width / 2, along.x / length * width / 2};
  return Polygon({{a.x - side.x, a.y - side.y}, {b.x - side.x, b.y - side.y}, {b.x + side.x, b.y + side.y},
                  {a.x + side.x, a.y + side.y}},
                 colour);
}

// The shapes keep their unit square coordinates, so one drawing serves at every place and size.
void Hang(Transform* parent, Vec3 at, float size, std::vector<Shape> shapes) {
  auto* icon = overlay::Part("Icon", parent, at)->AddComponent<SpriteIcon>();
  icon->size = size;
  icon->shapes = std::move(shapes);
}

}  // namespace

void AddTickBadge(Transform* parent, Vec3 at, float size, Color badge, Color tick) {
  constexpr float kPen = 0.11f;
  // Both strokes of the tick meet here. Their ends are cut square, so a disc as wide as the pen
  // fills the notch on the outside of the bend.
  const Vec2 corner{-0.07f, -0.17f};
  Hang(parent, at, size,
       {Disc({0, 0}, 0.48f, badge), Stroke({-0.25f, 0.02f}, corner, kPen, tick), Stroke(corner, {0.26f, 0.22f}, kPen, tick),
        Disc(corner, kPen / 2, tick)});
}

void AddPadlock(Transform* parent, Vec3 at, float size, Color metal, Color keyhole) {
  constexpr float kShackle = 0.09f;
  constexpr float kHalfWidth = 0.26f;  // the shackle's outer half width
  constexpr float kArcY = 0.12f;
  // The legs run from the arc's ends at y 0.12 down to 0, below the body's top edge at 0.04, so no
  // gap shows between shackle and body. The keyhole comes last, to lie on the metal.
  Hang(parent, at, size,
       {Arc({0, kArcY}, kHalfWidth, kShackle, 0, 180, metal),
        Polygon({{-kHalfWidth, kArcY}, {-kHalfWidth, 0}, {-kHalfWidth + kShackle, 0}, {-kHalfWidth + kShackle, kArcY}}, metal),
        Polygon({{kHalfWidth - kShackle, kArcY}, {kHalfWidth - kShackle, 0}, {kHalfWidth, 0}, {kHalfWidth, kArcY}}, metal),
        Polygon({{-0.34f, 0.04f}, {-0.34f, -0.46f}, {0.34f, -0.46f}, {0.34f, 0.04f}}, metal),
        Disc({0, -0.15f}, 0.08f, keyhole),
        Polygon({{-0.035f, -0.15f}, {-0.055f, -0.34f}, {0.055f, -0.34f}, {0.035f, -0.15f}}, keyhole)});
}

void AddTrophy(Transform* parent, Vec3 at, float size, Color colour) {
  // Cup, stem and foot share their edges at y -0.02 and -0.26, so they read as one piece. The
  // handles are half rings that open towards the cup.
  Hang(parent, at, size,
       {Polygon({{-0.29f, 0.44f}, {-0.25f, 0.14f}, {-0.12f, -0.02f}, {0.12f, -0.02f}, {0.25f, 0.14f}, {0.29f, 0.44f}}, colour),
        Arc({-0.27f, 0.25f}, 0.15f, 0.055f, 90, 270, colour), Arc({0.27f, 0.25f}, 0.15f, 0.055f, -90, 90, colour),
        Polygon({{-0.05f, -0.02f}, {-0.08f, -0.26f}, {0.08f, -0.26f}, {0.05f, -0.02f}}, colour),
        Polygon({{-0.23f, -0.26f}, {-0.23f, -0.43f}, {0.23f, -0.43f}, {0.23f, -0.26f}}, colour)});
}

}  // namespace platform::local
