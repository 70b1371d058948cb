/*
 * Decodes an image through a private copy of stb_image, always as three channels, so that At can
 * find a pixel at byte (y * width + x) * 3, without a bounds check.
 */
#include "support/Picture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

std::array<int, 3> Picture::At(int x, int y) const {
  const unsigned char* p =
      pixels.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return {p[0], p[1], p[2]};
}

Picture LoadPicture(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
  return picture;
}
