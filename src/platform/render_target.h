// Drawing a camera's view into a texture: vehicle icons and level pictures made from the
// game's own models, so the game ships no image files for them.
//
// `RenderToTexture` draws, right away, what the camera sees of the world (the mesh
// renderers and particles on the layers of its culling mask) into a texture of the
// texture's size, with the texture's width over height as the camera's aspect. A camera
// kept disabled draws only when asked this way, never into the screen's frames; an
// orthographic camera clears to its background colour, whose alpha stays in the
// picture (a clear background leaves a cut-out icon); a perspective one paints its sky.
// Image effects and GUI sprites are not drawn into textures.
//
// Without a renderer yet (headless runs, tests, a screenshot run before its drawn
// frame) the texture stays as it is for now, the request is counted and the last one
// kept, so game code runs and tests can see what was asked for; the renderer draws
// such a waiting request before its first frame if the camera and texture still exist.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/render.h"
#include "platform/texture.h"

namespace platform {

struct TextureRenderRequest {
  std::string camera;  // the camera's object's name
  int width = 0, height = 0;
  std::uint32_t cullingMask = 0;
  bool drawn = false;  // false: no renderer drew it
};

class TextureRenderer : public EngineService {
 public:
  // Draws the camera's view into the texture; false when it could not.
  using Backend = std::function<bool(const Camera& camera, Texture& texture)>;

  explicit TextureRenderer(Engine&) {}
  void SetBackend(Backend backend) { backend_ = std::move(backend); }

  bool Render(const Camera& camera, const TextureRef& texture);
  // Draws the requests made before there was a renderer (see above).
  void DrawWaiting();
  int requestCount() const { return requestCount_; }
  const TextureRenderRequest& lastRequest() const { return last_; }

 private:
  struct Waiting {
    Ref<const Camera> camera;
    std::weak_ptr<Texture> texture;
  };
  bool Draw(const Camera& camera, Texture& texture);

  Backend backend_;
  std::vector<Waiting> waiting_;
  int requestCount_ = 0;
  TextureRenderRequest last_;
};

// True when the view was drawn into the texture (see above).
bool RenderToTexture(const Camera& camera, const TextureRef& texture);

}  // namespace platform
