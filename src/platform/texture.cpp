/*
 * Keeps a picture as one flat byte array, four bytes a pixel, and reads, writes or replaces it.
 * Colours pass through ToRgba on the way in; a rejected write leaves the version alone, so it
 * causes no new upload.
 */
#include "platform/texture.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Clamped first so that the rounded value fits a byte: 0.5 gives 127.5, stored as 128.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(mathf::Clamp01(channel) * 255)); }

std::size_t Bytes(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }

}  // namespace

Texture::Rgba ToRgba(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Texture::Texture(int width, int height, Color fill)
    : width_(std::clamp(width, 0, kMaxSize)), height_(std::clamp(height, 0, kMaxSize)) {
  // One zero side makes both zero, so the sizes agree with the empty pixel array.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.resize(Bytes(width_, height_));
  Fill(fill);
}

Texture::Rgba Texture::GetPixel(int x, int y) const {
  if (!Inside(x, y)) return {0, 0, 0, 0};
  // Bytes(width_, y) is the size of the rows above: in a picture 10 wide, pixel (3, 2) starts at
  // 80 + 12 = 92.
  const std::size_t at = Bytes(width_, y) + static_cast<std::size_t>(x) * 4;
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

void Texture::SetPixel(int x, int y, Color colour) {
  if (!Inside(x, y)) return;
  const Rgba rgba = ToRgba(colour);
  std::copy(rgba.begin(), rgba.end(), pixels_.begin() + static_cast<std::ptrdiff_t>(Bytes(width_, y) + static_cast<std::size_t>(x) * 4));
  ++version_;
}

void Texture::Fill(Color colour) {
  const Rgba rgba = ToRgba(colour);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba.begin(), rgba.end(), pixels_.begin() + static_cast<std::ptrdiff_t>(i));
  ++version_;
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgbaRowsFromTop) {
  if (rgbaRowsFromTop.size() != pixels_.size()) return false;
  pixels_ = std::move(rgbaRowsFromTop);
  ++version_;
  return true;
}

}  // namespace platform
