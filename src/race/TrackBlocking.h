// The blocking piece kept at the origin of the oldest laid module: the track behind it
// has been recycled, so the wall stops the vehicle from driving off the start of what
// is left. One copy lives in the object pool under kTemplateName.
#pragma once

#include <string_view>

#include "platform/gameobject.h"

class TrackBlocking : public platform::Behaviour {
 public:
  static constexpr std::string_view kTemplateName = "TrackBlocking";

  // Moves the piece to the module's origin, with no rotation.
  void BlockAt(const platform::GameObject& module);
};
