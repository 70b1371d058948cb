/*
 * Reads a world's look from its theme block and paints it onto a built scene. Read leaves the
 * theme object itself for its caller to finish; Apply can run once the cameras exist.
 */
#include "scenes/WorldTheme.h"

#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/ContentJson.h"

using namespace platform;

namespace {

constexpr float kMaxFogMetres = 5000;

}  // namespace

WorldTheme WorldTheme::Read(ContentObject& theme) {
  WorldTheme read;
  read.sky = theme.Colour("sky");
  read.horizon = theme.Colour("horizon");
  ContentObject fog = theme.Object("fog");
  read.fogStart = fog.Float("start", 0, kMaxFogMetres);
  read.fogEnd = fog.Float("end", 1, kMaxFogMetres);
  // A failed fog field skips this check, so leftover values are not compared. Equal distances are
  // refused: start 200 needs an end above 200.
  fog.Require(fog.failed() || read.fogEnd > read.fogStart, "end", "must lie beyond start");
  fog.Finish();
  read.dust = theme.Colour("dust");
  for (ContentObject& layer : theme.List("backdrop", 0, kMaxBackdropLayers)) {
    read.backdrop.push_back(BackdropLayer::Read(layer));
    layer.Finish();
  }
  return read;
}

void WorldTheme::Apply() const {
  for (Camera* camera : FindObjectsOfType<Camera>(true)) {
    // A camera that does not clear draws over an earlier picture, so its settings stay untouched.
    if (!camera->clearColor) continue;
    camera->backgroundColor = sky;
    camera->horizonColor = horizon;
    camera->fogStart = fogStart;
    camera->fogEnd = fogEnd;
  }
  BuildBackdrop(backdrop);
}
