// Shows the ad offers it lists while the player has ads on ("Show ads" of the desktop
// options) and hides them while ads are off, following the option as it changes. It
// sits on an object that stays active, since a hidden offer runs nothing of its own.
#pragma once

#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/handle.h"

class AdsOptionGate : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> offers;

 protected:
  void Start() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();
  std::optional<bool> shown_;
};
