/*
 * Turns a list of icon shapes into the text of one square SVG document. Shapes use unit
 * coordinates centred on the origin with y up; SvgWriter scales them to the view size, and Point
 * moves the origin to the top left and flips y. IconSvg writes the header, then has Element turn
 * each shape into one tag, with Fill adding the colour and ArcPath building the outline of a band.
 */
#include "IconSvg.h"

#include <cmath>
#include <cstdio>
#include <sstream>

using platform::Vec2;
using Shape = platform::SpriteIcon::Shape;

namespace {

// SVG's arc command turns at most half a circle at a time without ambiguity.
constexpr float kMaxDegreesPerArc = 180;

class SvgWriter {
 public:
  explicit SvgWriter(int viewSize) : size_(static_cast<float>(viewSize)) {}

  // With a view size of 512, (0, 0) becomes "256.00,256.00" and (-0.5, 0.5) becomes "0.00,0.00".
  std::string Point(Vec2 unit) const {
    std::ostringstream out;
    out << Number((unit.x + 0.5f) * size_) << ',' << Number((0.5f - unit.y) * size_);
    return out.str();
  }
  std::string Length(float unit) const { return Number(unit * size_); }

  // An arc along the circle from `from` to `to` degrees: anticlockwise on the picture is
  // SVG's negative sweep, since SVG's y points down.
  std::string ArcTo(const Shape& shape, float radius, float from, float to) const {
    // The path must already stand at `from`. A full turn needs two pieces, because SVG draws
    // nothing for an arc that ends where it starts; with none above 180 degrees, the large-arc
    // flag can stay 0.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / kMaxDegreesPerArc)));
    const char sweepFlag = to > from ? '0' : '1';
    std::string path;
    for (int i = 1; i <= pieces; ++i) {
      // From 0 to 270 there are two pieces, ending at 135 and 270.
      const float degrees = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
      path += " A" + Length(radius) + ',' + Length(radius) + " 0 0 " + sweepFlag + ' ' +
              Point(OnCircle(shape, radius, degrees));
    }
    return path;
  }

  static Vec2 OnCircle(const Shape& shape, float radius, float degrees) {
    const float a = degrees * platform::mathf::kDeg2Rad;
    return {shape.centre.x + radius * std::cos(a), shape.centre.y + radius * std::sin(a)};
  }

 private:
  static std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
  }

  float size_;
};

std::string Fill(const platform::Color& c) {
  char text[64];
  // Clamping keeps each channel within two hex digits: 0.5 gives 128, written 80, and 1.7 gives
  // ff.
  auto byte = [](float unit) { return static_cast<int>(std::lround(platform::mathf::Clamp01(unit) * 255)); };
  std::snprintf(text, sizeof text, "fill=\"#%02x%02x%02x\"", byte(c.r), byte(c.g), byte(c.b));
  std::string fill = text;
  if (c.a < 1) fill += " fill-opacity=\"" + std::to_string(c.a) + "\"";
  return fill;
}

// The band between the outer and the inner circle: out along the outer edge, back along
// the inner one, so a full turn leaves the middle open.
std::string ArcPath(const SvgWriter& svg, const Shape& arc) {
  const float from = arc.fromDegrees, to = arc.fromDegrees + arc.sweepDegrees();
  // A thickness of at least the radius brings the inner edge to the centre, giving a solid sector.
  const float inner = std::max(0.0f, arc.radius - arc.thickness);
  // Swapping the angles on the inner edge reverses its sweep, so under SVG's default nonzero rule
  // the two windings cancel in the middle.
  return "M" + svg.Point(SvgWriter::OnCircle(arc, arc.radius, from)) + svg.ArcTo(arc, arc.radius, from, to) + " L" +
         svg.Point(SvgWriter::OnCircle(arc, inner, to)) + svg.ArcTo(arc, inner, to, from) + " Z";
}

std::string Element(const SvgWriter& svg, const Shape& shape) {
  switch (shape.kind) {
    case Shape::Kind::Polygon: {
      std::string points;
      for (const Vec2& corner : shape.points) points += (points.empty() ? "" : " ") + svg.Point(corner);
      return "<polygon points=\"" + points + "\" fill-rule=\"evenodd\" " + Fill(shape.colour) + "/>";
    }
    case Shape::Kind::Disc: {
      const std::string centre = svg.Point(shape.centre);
      // Point joins x and y with a comma, but a circle needs them as separate attributes.
      const std::size_t comma = centre.find(',');
      return "<circle cx=\"" + centre.substr(0, comma) + "\" cy=\"" + centre.substr(comma + 1) + "\" r=\"" +
             svg.Length(shape.radius) + "\" " + Fill(shape.colour) + "/>";
    }
    case Shape::Kind::Arc:
      return "<path d=\"" + ArcPath(svg, shape) + "\" " + Fill(shape.colour) + "/>";
  }
  return "";
}

}  // namespace

std::string IconSvg(const std::vector<Shape>& shapes, int viewSize) {
  const SvgWriter svg(viewSize);
  const std::string size = std::to_string(viewSize);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + ' ' + size + "\">\n";
  // Order matters: SVG paints later elements over earlier ones.
  for (const Shape& shape : shapes) out += "  " + Element(svg, shape) + "\n";
  return out + "</svg>\n";
}
