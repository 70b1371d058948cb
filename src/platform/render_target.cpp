/*
 * Passes texture draws to the installed backend, records each request, and holds those made
 * without a backend until DrawWaiting.
 */
#include "platform/render_target.h"

#include "platform/gameobject.h"

namespace platform {

bool TextureRenderer::Draw(const Camera& camera, Texture& texture) {
  return backend_ && !texture.empty() && backend_(camera, texture);
}

bool TextureRenderer::Render(const Camera& camera, const TextureRef& texture) {
  if (!texture) return false;
  const bool drawn = Draw(camera, *texture);
  // Only a missing backend queues the request; a draw the backend itself refused is not retried.
  if (!drawn && !backend_) waiting_.push_back({&camera, texture});
  ++requestCount_;
  last_ = {camera.gameObject().name(), texture->width(), texture->height(), camera.cullingMask, drawn};
  return drawn;
}

void TextureRenderer::DrawWaiting() {
  if (!backend_) return;
  for (const Waiting& request : waiting_) {
    const Camera* camera = request.camera.get();
    // The lock keeps the texture alive during the draw; requests whose camera or texture is gone
    // are dropped.
    if (const TextureRef texture = request.texture.lock(); camera && texture) Draw(*camera, *texture);
  }
  waiting_.clear();
}

bool RenderToTexture(const Camera& camera, const TextureRef& texture) {
  return Engine::Current().Get<TextureRenderer>().Render(camera, texture);
}

}  // namespace platform
