// The GUI's typeface measured: how wide text is and where its lines sit, the same
// numbers for headless layout and for the GL backend that draws the glyphs.
//
// The typeface is DejaVu Sans (bold where present), looked up once in the usual system
// font folders (it is not part of the game) and read with stb_truetype. Sizes are the
// height of a line, ascent to descent, in the caller's units; widths come in the same
// units and include the font's kerning. The font shows printable ASCII and Latin-1;
// any other character is measured and drawn as '?'. Without a font file every
// character is half a line wide, so layout still works (and nothing is drawn).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FontMetrics {
 public:
  // The process's typeface, read on first use.
  static const FontMetrics& Default();

  FontMetrics();
  ~FontMetrics();
  FontMetrics(const FontMetrics&) = delete;
  FontMetrics& operator=(const FontMetrics&) = delete;

  bool loaded() const { return face_ != nullptr; }
  // Why the font is missing; empty when loaded.
  const std::string& error() const { return error_; }
  // The font file's bytes, for a backend that bakes the glyphs; empty without a font.
  const std::vector<unsigned char>& fontFile() const { return file_; }

  // The character that stands in for `c`: itself, or '?' where the font lacks it.
  static char32_t Shown(char32_t c);
  // The pen's move after `c` when `next` follows (0: nothing follows).
  float Advance(char32_t c, char32_t next, float size) const;
  // Distance from the top of a line to its baseline.
  float Ascent(float size) const { return size * ascentPerSize_; }
  float LineWidth(std::string_view utf8, float size) const;

 private:
  struct Face;
  std::vector<unsigned char> file_;
  std::unique_ptr<Face> face_;
  std::string error_;
  float ascentPerSize_ = 0.8f;
};

// The code points of a UTF-8 text; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform
