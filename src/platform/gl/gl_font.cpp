/*
 * Bakes the glyphs into one mipmapped atlas texture and turns lines of text into quads that sample
 * it. Load packs the glyphs, stores their boxes in glyphs_ and uploads the pixels; it needs a
 * current GL context. Until it has succeeded LayOutLine adds nothing, because the texture name
 * doubles as the loaded flag.
 */
#include "platform/gl/gl_font.h"

#include <stb_truetype.h>

#include <utility>

namespace platform::gl {
namespace {

constexpr float kBakePixels = 64;  // line height the atlas is drawn at; mipmaps serve smaller text
constexpr int kAtlasSize = 1024;
constexpr char32_t kAsciiFirst = 32, kAsciiLast = 126;
constexpr char32_t kLatinFirst = 160, kLatinLast = 255;
constexpr int kAsciiCount = static_cast<int>(kAsciiLast - kAsciiFirst + 1);
constexpr int kLatinCount = static_cast<int>(kLatinLast - kLatinFirst + 1);

// The next smaller mip level: each pixel the mean of the 2x2 it covers. Made here
// rather than by glGenerateMipmap, which on a software driver compiles a shader of its
// own at start-up just for this one texture.
std::vector<unsigned char> HalfSize(const std::vector<unsigned char>& level, int size) {
  const int half = size / 2;
  std::vector<unsigned char> smaller(static_cast<std::size_t>(half * half));
  const auto at = [&](int x, int y) { return static_cast<int>(level[static_cast<std::size_t>(y * size + x)]); };
  for (int y = 0; y < half; ++y) {
    for (int x = 0; x < half; ++x) {
      const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
      // Adding 2 rounds to the nearest value: a sum of 7 gives 2, where plain division would give
      // 1 and darken every level a little more.
      smaller[static_cast<std::size_t>(y * half + x)] = static_cast<unsigned char>((sum + 2) / 4);
    }
  }
  return smaller;
}

GLuint UploadAtlas(std::vector<unsigned char> pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are one byte per pixel and tightly packed. GL's default alignment of 4 would expect
  // padding after the rows of the 2 and 1 pixel wide levels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Runs from 1024 down to 1, which is 11 levels; the mipmap filter set below needs the chain
  // complete.
  for (int level = 0, size = kAtlasSize; size >= 1; ++level, size /= 2) {
    if (level > 0) pixels = HalfSize(pixels, size * 2);
    glTexImage2D(GL_TEXTURE_2D, level, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

int GlyphIndex(char32_t c) {
  c = FontMetrics::Shown(c);
  // Latin-1 glyphs follow the 95 ASCII ones, as packed in Load: 'A' (65) is at 33, and U+00E9
  // (233) is at 95 + 73 = 168.
  if (c >= kLatinFirst) return kAsciiCount + static_cast<int>(c - kLatinFirst);
  return static_cast<int>(c - kAsciiFirst);
}

}  // namespace

Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool Font::Load(std::string& error) {
  const std::vector<unsigned char>& file = metrics_.fontFile();
  if (!metrics_.loaded()) {
    error = metrics_.error();
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasSize * kAtlasSize));
  std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(kAsciiCount + kLatinCount));
  stbtt_pack_range ranges[2] = {
      {kBakePixels, static_cast<int>(kAsciiFirst), nullptr, kAsciiCount, packed.data(), 0, 0},
      {kBakePixels, static_cast<int>(kLatinFirst), nullptr, kLatinCount, packed.data() + kAsciiCount, 0, 0},
  };
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr);
  const bool fits = stbtt_PackFontRanges(&pack, file.data(), 0, ranges, 2) != 0;
  stbtt_PackEnd(&pack);
  if (!fits) {
    error = "font: the glyph atlas is too small";
    return false;
  }
  for (const stbtt_packedchar& c : packed) {
    const float inv = 1.0f / kAtlasSize;
    // The packer's y grows downwards and ours upwards, so the offsets change sign and the minimum
    // corner takes the bottom edge, y1 and yoff2.
    glyphs_.push_back({{c.x0 * inv, c.y1 * inv}, {c.x1 * inv, c.y0 * inv}, {c.xoff, -c.yoff2}, {c.xoff2, -c.yoff}});
  }
  texture_ = UploadAtlas(std::move(pixels));
  return true;
}

const Font::Glyph& Font::GlyphFor(char32_t codepoint) const {
  return glyphs_[static_cast<std::size_t>(GlyphIndex(codepoint))];
}

void Font::LayOutLine(std::string_view utf8, float size, Vec2 origin, std::vector<GlyphQuad>& out) const {
  if (!loaded()) return;
  // Glyph offsets are in baked pixels: text of size 16 scales them by 16 / 64 = 0.25.
  const float scale = size / kBakePixels;
  const std::u32string text = DecodeUtf8(utf8);
  float pen = 0;  // in the caller's units
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& g = GlyphFor(text[i]);
    // A glyph without width, such as a space, adds no quad but still moves the pen.
    if (g.offsetMax.x > g.offsetMin.x) {
      out.push_back({origin + Vec2{pen + g.offsetMin.x * scale, g.offsetMin.y * scale},
                     origin + Vec2{pen + g.offsetMax.x * scale, g.offsetMax.y * scale}, g.uvMin, g.uvMax});
    }
    pen += metrics_.Advance(text[i], i + 1 < text.size() ? text[i + 1] : 0, size);
  }
}

}  // namespace platform::gl
