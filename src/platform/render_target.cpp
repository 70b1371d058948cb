#include "platform/render_target.h"

#include "platform/gameobject.h"

namespace platform {

bool TextureRenderer::Render(const Camera& camera, Texture& texture) {
  const bool drawn = backend_ && !texture.empty() && backend_(camera, texture);
  ++requestCount_;
  last_ = {camera.gameObject().name(), texture.width(), texture.height(), camera.cullingMask, drawn};
  return drawn;
}

bool RenderToTexture(const Camera& camera, Texture& texture) {
  return Engine::Current().Get<TextureRenderer>().Render(camera, texture);
}

}  // namespace platform
