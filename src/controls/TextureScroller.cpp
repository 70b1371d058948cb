/*
 * Start takes a private material and its initial offset; Update then advances that offset by game
 * time, so scrolling stops while the time scale is 0. Without a renderer, mat stays empty and
 * Update does nothing.
 */
#include "controls/TextureScroller.h"

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/time.h"

using namespace platform;

void TextureScroller::Start() {
  auto* renderer = GetComponent<Renderer>();
  if (!renderer) {
    Debug::LogError("TextureScroller: \"" + name() + "\" has no renderer");
    return;
  }
  renderer->material();  // this renderer's own copy, so a shared material never scrolls elsewhere
  mat = renderer->sharedMaterial();
  startOffset = offset = mat->mainTextureOffset();
}

void TextureScroller::Update() {
  if (!mat) return;
  offset = offset + scrollSpeed * Time::deltaTime();
  mat->SetMainTextureOffset(offset);
}
