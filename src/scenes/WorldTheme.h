// How a world looks around its track: the sky from its top colour down to the haze at
// the horizon, how far one sees before things fade into that haze, the colour of the
// dust the wheels throw up and the scenery ridges far behind the track. A world file
// holds it as its "theme" block.
#pragma once

#include <vector>

#include "platform/math.h"
#include "scenes/Backdrop.h"

class ContentObject;

struct WorldTheme {
  static constexpr std::size_t kMaxBackdropLayers = 4;

  platform::Color sky;      // the top of the picture
  platform::Color horizon;  // the bottom of the sky and the colour of the fog
  float fogStart = 0, fogEnd = 0;  // metres from the camera
  platform::Color dust;
  std::vector<BackdropLayer> backdrop;  // farthest first

  static WorldTheme Read(ContentObject& theme);
  // Paints every clearing camera of the scene being built with this sky and fog and
  // raises the backdrop behind the track.
  void Apply() const;
};
