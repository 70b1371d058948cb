// A fatal part of the rider or vehicle (head, back of the chassis): touching anything
// that is not a pick-up, a zone, the finish line or a part of the vehicle ends the run,
// as a drowning when it is the water ("waterTop", "waterMiddle"), else as a crash. It
// fires once; after the run is over it ignores everything. In the garage its collider
// is switched off (the vehicles there are only on show).
#pragma once

#include <string_view>

#include "platform/physics.h"

class DeadTrigger : public platform::Behaviour {
 public:
  platform::Ref<DeadTrigger> deadTrigger;        // itself
  platform::Ref<platform::Collider> collider;    // its own collider
  platform::Ref<platform::GameObject> waterSplash;  // splash effect; found by name when not set
  bool isDead = false;                           // this trigger has fired

  void OnTriggerEnter(platform::Collider& other) override;

  // Whether touching `other` can end the run at all.
  static bool IsFatal(const platform::GameObject& other);

 protected:
  void Start() override;

 private:
  void Splash(const platform::Collider& water);
};
