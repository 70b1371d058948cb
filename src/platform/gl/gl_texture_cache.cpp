/*
 * Keeps one GL texture per engine texture, keyed by the engine texture's address. Upload compares
 * the stored owner and version with the texture it is given, refills the GL texture if either
 * differs, and leaves it bound. The entries hold weak references, so the cache keeps no texture
 * alive, and DropUnused deletes the uploads whose texture is gone.
 */
#include "platform/gl/gl_texture_cache.h"

#include <cstring>
#include <vector>

namespace platform::gl {
namespace {

// GL's first row is the bottom one (texture coordinate 0); the engine's is the top.
std::vector<std::uint8_t> BottomUp(const Texture& texture) {
  // Four bytes per pixel; the pixels must hold exactly width * height of them, as the copy below
  // does not check.
  const auto rowBytes = static_cast<std::size_t>(texture.width()) * 4;
  const auto rows = static_cast<std::size_t>(texture.height());
  std::vector<std::uint8_t> flipped(texture.pixels().size());
  for (std::size_t y = 0; y < rows; ++y) {
    std::memcpy(&flipped[y * rowBytes], &texture.pixels()[(rows - 1 - y) * rowBytes], rowBytes);
  }
  return flipped;
}

void Fill(GLuint name, const Texture& texture) {
  const std::vector<std::uint8_t> rows = BottomUp(texture);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // Comes after the upload because the smaller levels are computed from level 0; both minifying
  // filters below read them.
  glGenerateMipmap(GL_TEXTURE_2D);
  const bool point = texture.filterMode == Texture::FilterMode::Point;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

// Needs the GL context to be current still.
TextureCache::~TextureCache() {
  for (auto& [key, entry] : uploads_) glDeleteTextures(1, &entry.name);
}

GLuint TextureCache::Upload(const TextureRef& texture) {
  // Returns without binding, so the texture bound earlier stays in place.
  if (!texture || texture->empty()) return 0;
  Entry& entry = uploads_[texture.get()];
  if (entry.source.lock() != texture) {  // new, or another texture at a freed one's address
    if (!entry.name) glGenTextures(1, &entry.name);
    // The GL name is kept and refilled. Version 0 stands for nothing uploaded, so a texture with
    // pixels must report another version for the Fill below to run.
    entry = {texture, entry.name, 0};
  }
  if (entry.version != texture->version()) {
    Fill(entry.name, *texture);
    entry.version = texture->version();
  } else {
    glBindTexture(GL_TEXTURE_2D, entry.name);
  }
  return entry.name;
}

void TextureCache::DropUnused() {
  std::erase_if(uploads_, [](auto& item) {
    if (!item.second.source.expired()) return false;
    glDeleteTextures(1, &item.second.name);
    return true;
  });
}

}  // namespace platform::gl
