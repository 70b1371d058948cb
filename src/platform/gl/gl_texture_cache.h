// Textures on the GPU: each engine texture is uploaded the first time it is drawn and
// again after its pixels changed (its version moved on; a new filter mode takes
// effect with the next change of pixels); the upload is dropped once
// the last owner of the texture lets it go.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/texture.h"

namespace platform::gl {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture showing the picture as it is now; 0 for none or an empty one.
  GLuint Upload(const TextureRef& texture);
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    GLuint name = 0;
    std::uint64_t version = 0;
  };
  std::unordered_map<const Texture*, Entry> uploads_;
};

}  // namespace platform::gl
