// One row of the garage's vehicle statistics: a rating word and three bars, of which
// exactly the one matching the rating shows ("low", "med" or "high").
#pragma once

#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/gui_text.h"
#include "platform/handle.h"
#include "vehicle/VehicleSpecs.h"

class VehicleStatItemGui : public platform::Behaviour {
 public:
  platform::Ref<platform::SpriteText> levelText;
  platform::Ref<platform::GameObject> highImage, medImage, lowImage;

  // A value outside the three ratings shows no word and no bar.
  void Set(StatLevel level);
};
