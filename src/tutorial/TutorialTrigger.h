// Rides on the player vehicle's chassis ("body") during the tutorial and tells the
// tutorial which of its trigger objects the vehicle has reached, by the object's name.
// The backward trigger is used up on contact; the others report every contact (the
// chassis has several colliders, so one pass may report a trigger more than once).
#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/handle.h"

class Tutorial;

class TutorialTrigger : public platform::Behaviour {
 public:
  static constexpr std::string_view kBackwardTrigger = "go_backward_tutorial_trigger";
  static constexpr std::string_view kGasCan = "item_gas";
  static constexpr std::string_view kAirtimeTrigger = "go_airtime_tutorial_trigger";
  static constexpr std::string_view kFinishTrigger = "go_finish_tutorial_trigger";

  platform::Ref<Tutorial> tuts;

 protected:
  void OnTriggerEnter(platform::Collider& other) override;
};
