/*
 * Measures text with the first DejaVu font file that opens, using stb_truetype, and decodes UTF-8
 * for it. The default instance loads the font once, on first use; widths are then sums of glyph
 * advances and kerning, scaled by size. Without a usable font, a fixed advance per character keeps
 * layout working.
 */
#include "platform/font_metrics.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Where Linux distributions put DejaVu; bold reads best over a moving picture.
constexpr std::array<const char*, 8> kFontFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",          "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",      "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",               "/usr/local/share/fonts/DejaVuSans.ttf",
};
constexpr float kFallbackAdvancePerSize = 0.5f;

std::vector<unsigned char> ReadFontFile() {
  for (const char* path : kFontFiles) {
    std::ifstream file(path, std::ios::binary);
    if (file) return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  return {};
}

}  // namespace

struct FontMetrics::Face {
  stbtt_fontinfo info;
  float scalePerSize = 0;  // font units to caller's units, per unit of size
};

const FontMetrics& FontMetrics::Default() {
  static const FontMetrics metrics;
  return metrics;
}

FontMetrics::FontMetrics() : file_(ReadFontFile()) {
  auto face = std::make_unique<Face>();
  // stb_truetype keeps a pointer into the font data rather than a copy, so file_ must stay
  // unchanged for as long as the face is used.
  if (file_.empty() || !stbtt_InitFont(&face->info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
    file_.clear();
    error_ = "font: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn";
    return;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  // Descent is negative in font units: an ascent of 900 and a descent of -200 give 900 / 1100,
  // about 0.82 of the size.
  ascentPerSize_ = static_cast<float>(ascent) / static_cast<float>(ascent - descent);
  face->scalePerSize = stbtt_ScaleForPixelHeight(&face->info, 1);
  face_ = std::move(face);
}

// Defined here because destroying face_ needs the complete Face type.
FontMetrics::~FontMetrics() = default;

// Measures anything outside printable ASCII and 160 to 255 as a question mark.
char32_t FontMetrics::Shown(char32_t c) {
  const bool ascii = c >= 32 && c <= 126, latin = c >= 160 && c <= 255;
  return ascii || latin ? c : U'?';
}

float FontMetrics::Advance(char32_t c, char32_t next, float size) const {
  if (!face_) return size * kFallbackAdvancePerSize;
  const int glyph = static_cast<int>(Shown(c));
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, glyph, &advance, &bearing);
  // Zero for the next character means the end of the line, so no kerning is added.
  if (next) advance += stbtt_GetCodepointKernAdvance(&face_->info, glyph, static_cast<int>(Shown(next)));
  return static_cast<float>(advance) * face_->scalePerSize * size;
}

float FontMetrics::LineWidth(std::string_view utf8, float size) const {
  const std::u32string text = DecodeUtf8(utf8);
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) width += Advance(text[i], i + 1 < text.size() ? text[i + 1] : 0, size);
  return width;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text gives one replacement
    // character and costs one byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop then makes (3
    // << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? lead : lead & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = ok && (next & 0xc0) == 0x80;
      c = (c << 6) | (next & 0x3f);
    }
    out.push_back(ok ? c : 0xfffd);
    // After a broken sequence only the lead byte is skipped, so a valid character right behind it
    // is still decoded.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace platform
