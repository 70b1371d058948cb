// Pictures made in code: a texture is RGBA pixels (one byte a channel) with a width and
// a height, kept on the CPU side so that headless runs and tests can make and read them.
//
// Pixels are addressed from the top left (row 0 is the top row, as in image files);
// texture coordinates run the usual way, (0, 0) at the bottom left of the picture and
// (1, 1) at the top right. Every change bumps the version, which the renderer backend
// compares to upload the picture again the next time it is drawn. Sizes outside
// 0..kMaxSize are clamped to it; an empty texture draws as if there were none.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"

namespace platform {

class Texture {
 public:
  static constexpr int kMaxSize = 4096;
  using Rgba = std::array<std::uint8_t, 4>;

  // How the picture is sampled between its pixels: blended (photos, drawn icons) or
  // nearest (pixel art stays crisp when enlarged).
  enum class FilterMode { Bilinear, Point };

  Texture(int width, int height, Color fill = Color::clear());

  FilterMode filterMode = FilterMode::Bilinear;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  std::uint64_t version() const { return version_; }
  // Rows from the top, width * 4 bytes each.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Outside the picture: clear.
  Rgba GetPixel(int x, int y) const;
  // Outside the picture: ignored.
  void SetPixel(int x, int y, Color colour);
  void Fill(Color colour);
  // False (nothing changes) unless there are exactly width * height * 4 bytes.
  bool SetPixels(std::vector<std::uint8_t> rgbaRowsFromTop);

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

using TextureRef = std::shared_ptr<Texture>;

// A colour in bytes, as the picture stores it.
Texture::Rgba ToRgba(Color colour);

}  // namespace platform
