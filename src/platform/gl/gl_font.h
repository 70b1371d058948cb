// The GUI's typeface: DejaVu Sans (bold where present) baked once into a glyph atlas
// with stb_truetype, and lines of UTF-8 text laid out into textured quads.
//
// The font file is looked up at start-up in the usual system font folders; it is not
// part of the game. Sizes are the height of a line (ascent to descent) in the units
// the caller draws in; y grows upwards.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform::gl {

struct GlyphQuad {
  Vec2 min, max;      // corners in the caller's units, y up
  Vec2 uvMin, uvMax;  // atlas coordinates of the same corners
};

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False (with `error`) when no font file can be found or read.
  bool Load(std::string& error);
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }

  // Width of one line drawn `size` units high.
  float LineWidth(std::string_view utf8, float size) const;
  // Distance from the top of a line to its baseline.
  float Ascent(float size) const { return size * ascentPerSize_; }
  // Appends the glyphs of one line with its baseline starting at `origin`.
  void LayOutLine(std::string_view utf8, float size, Vec2 origin, std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    Vec2 uvMin, uvMax;
    Vec2 offsetMin, offsetMax;  // from the pen, baked pixels, y up
    float advance = 0;          // baked pixels
  };
  const Glyph& GlyphFor(char32_t codepoint) const;

  GLuint texture_ = 0;
  std::vector<Glyph> glyphs_;  // kFirst.. per codepoint range, see the .cpp
  float ascentPerSize_ = 0.8f;
};

// The code points of a UTF-8 text; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform::gl
