// What a strike looks like from the race camera: while the storm light burns above its
// resting intensity, a bolt stands in the sky ahead of the camera and the sky (and the
// ambient light the world takes from it) brightens with the flash. Each strike puts the
// bolt somewhere else across the view.
#pragma once

#include <vector>

#include "controls/LightningEffect.h"
#include "platform/gameobject.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/render.h"

class LightningBolt : public platform::Behaviour {
 public:
  platform::Ref<LightningEffect> lightning;
  platform::Ref<platform::GameObject> bolt;             // hidden between strikes
  std::vector<platform::Ref<platform::Camera>> skies;   // cameras whose sky flashes
  platform::Color flashSky;                             // the sky at a full big flash
  float distance = 60;  // metres in front of the camera
  float top = 24;       // metres above the view's centre line where the bolt starts
  float spread = 30;    // metres either side of the centre where a strike may stand
  platform::RandomGenerator random;

  // 0 between flashes, 1 at the big flash's full intensity.
  float FlashAmount() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void PlaceBolt(const platform::Camera& camera);

  std::vector<platform::Color> restingSkies_;
  bool striking_ = false;
  float across_ = 0;  // metres from the view's centre of this strike
};
