/*
 * Adds up the wheel's spin as a texture offset and writes it to one material.
 */
#include "race/TrackScroller.h"

#include "platform/render.h"

void TrackScroller::LateUpdate() {
  // At 20 rad/s the offset grows by 0.02 per frame, even while the renderer is off.
  if (wheelReference) uvOffset.x += wheelReference->angularVelocity().x * kOffsetPerRadian;
  auto* renderer = GetComponent<platform::Renderer>();
  if (!renderer || !renderer->enabled()) return;
  const std::vector<platform::Material*> materials = renderer->materials();
  if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= materials.size()) return;
  materials[static_cast<std::size_t>(materialIndex)]->SetTextureOffset(textureName, uvOffset);
}
