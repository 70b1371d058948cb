#include "platform/gl/gl_font.h"

#include <stb_truetype.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform::gl {
namespace {

constexpr float kBakePixels = 64;  // line height the atlas is drawn at; mipmaps serve smaller text
constexpr int kAtlasSize = 1024;
constexpr char32_t kAsciiFirst = 32, kAsciiLast = 126;
constexpr char32_t kLatinFirst = 160, kLatinLast = 255;
constexpr int kAsciiCount = static_cast<int>(kAsciiLast - kAsciiFirst + 1);
constexpr int kLatinCount = static_cast<int>(kLatinLast - kLatinFirst + 1);

// Where Linux distributions put DejaVu; bold reads best over a moving picture.
constexpr std::array<const char*, 8> kFontFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",          "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",      "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",               "/usr/local/share/fonts/DejaVuSans.ttf",
};

std::vector<unsigned char> ReadFontFile() {
  for (const char* path : kFontFiles) {
    std::ifstream file(path, std::ios::binary);
    if (file) return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  return {};
}

GLuint UploadAtlas(const std::vector<unsigned char>& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

int GlyphIndex(char32_t c) {
  if (c >= kAsciiFirst && c <= kAsciiLast) return static_cast<int>(c - kAsciiFirst);
  if (c >= kLatinFirst && c <= kLatinLast) return kAsciiCount + static_cast<int>(c - kLatinFirst);
  return static_cast<int>('?' - kAsciiFirst);
}

}  // namespace

Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool Font::Load(std::string& error) {
  const std::vector<unsigned char> file = ReadFontFile();
  stbtt_fontinfo info;
  if (file.empty() || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
    error = "font: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn";
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascentPerSize_ = static_cast<float>(ascent) / static_cast<float>(ascent - descent);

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
    glyphs_.push_back({{c.x0 * inv, c.y1 * inv}, {c.x1 * inv, c.y0 * inv}, {c.xoff, -c.yoff2}, {c.xoff2, -c.yoff},
                       c.xadvance});
  }
  texture_ = UploadAtlas(pixels);
  return true;
}

const Font::Glyph& Font::GlyphFor(char32_t codepoint) const {
  return glyphs_[static_cast<std::size_t>(GlyphIndex(codepoint))];
}

float Font::LineWidth(std::string_view utf8, float size) const {
  if (!loaded()) return 0;
  float pen = 0;
  for (char32_t c : DecodeUtf8(utf8)) pen += GlyphFor(c).advance;
  return pen * size / kBakePixels;
}

void Font::LayOutLine(std::string_view utf8, float size, Vec2 origin, std::vector<GlyphQuad>& out) const {
  if (!loaded()) return;
  const float scale = size / kBakePixels;
  float pen = 0;
  for (char32_t c : DecodeUtf8(utf8)) {
    const Glyph& g = GlyphFor(c);
    if (g.offsetMax.x > g.offsetMin.x) {
      out.push_back({origin + Vec2{pen + g.offsetMin.x, g.offsetMin.y} * scale,
                     origin + Vec2{pen + g.offsetMax.x, g.offsetMax.y} * scale, g.uvMin, g.uvMax});
    }
    pen += g.advance;
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = ok && (next & 0xc0) == 0x80;
      c = (c << 6) | (next & 0x3f);
    }
    out.push_back(ok ? c : 0xfffd);
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace platform::gl
