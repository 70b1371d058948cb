// Whether the scene it is in shows the ad banner: the garage does while the player has
// ads on; a race and the tutorial never do, so the banner cannot cover the drive
// buttons. It shows or hides the banner when the scene starts, when the ads become
// ready, when the option changes, and takes the banner down again should the ad
// manager show it on its own (its show at start) where it does not belong.
#pragma once

#include <optional>

#include "platform/component.h"

class AdBannerPlacement : public platform::Behaviour {
 public:
  bool showHere = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Wanted() const;
  void Apply();
  std::optional<bool> applied_;
};
