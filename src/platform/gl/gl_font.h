// The GUI's typeface on the GPU: the glyphs of the engine's font (font_metrics.h)
// baked once into an atlas with stb_truetype, and lines of UTF-8 text laid out into
// textured quads. Where each glyph goes comes from the same metrics the headless
// layout measures with, so what is drawn is as wide as what was measured.
// Sizes are the height of a line (ascent to descent) in the units the caller draws
// in; y grows upwards.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/font_metrics.h"
#include "platform/math.h"

namespace platform::gl {

struct GlyphQuad {
  Vec2 min, max;      // corners in the caller's units, y up
  Vec2 uvMin, uvMax;  // atlas coordinates of the same corners
};

class Font {
 public:
  explicit Font(const FontMetrics& metrics) : metrics_(metrics) {}
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False (with `error`) when the metrics have no font or its glyphs do not fit.
  bool Load(std::string& error);
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }
  const FontMetrics& metrics() const { return metrics_; }

  // Appends the glyphs of one line with its baseline starting at `origin`.
  void LayOutLine(std::string_view utf8, float size, Vec2 origin, std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    Vec2 uvMin, uvMax;
    Vec2 offsetMin, offsetMax;  // from the pen, baked pixels, y up
  };
  const Glyph& GlyphFor(char32_t codepoint) const;

  const FontMetrics& metrics_;
  GLuint texture_ = 0;
  std::vector<Glyph> glyphs_;  // per codepoint range, see the .cpp
};

}  // namespace platform::gl
