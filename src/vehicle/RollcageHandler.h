// A rollcage that takes a few hits (the stunt content says how many). Each hit costs a
// heart, shows the damaged frame, blinks the vehicle red and makes the cage ignore hits
// for a while; once the invincibility after the last hit ends, the cage's collider and
// detector are off for the rest of the run.
#pragma once

#include <array>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/handle.h"
#include "platform/physics_colliders.h"
#include "platform/render.h"
#include "vehicle/RollcageDetect.h"
#include "vehicle/StuntTuning.h"

class RollcageHandler : public platform::Behaviour {
 public:
  static constexpr platform::Color kDamageColour{1, 0, 0, 1};

  platform::Ref<RollcageDetect> detector;
  platform::Ref<platform::Collider> rollcageMeshCollider;      // the solid cage
  std::array<platform::Ref<platform::Renderer>, 2> rollcageParts;  // [0] intact, [1] damaged
  float maxRollcageInvincibilityTime = 5;  // seconds after a hit
  platform::Ref<platform::Renderer> vehicle;  // the body's renderer; blinks with the cage
  platform::Ref<platform::Renderer> activeRollcage;  // the part shown now, or none
  platform::Color baseVehicleColor, baseRollcageColor;
  float rollcageInvincibilityTimer = 0;  // seconds since the last hit
  bool isRollcageInvincible = false;
  float maxRollcageBlinkTime = 0;  // seconds; the tuning's share of the invincibility
  int blinkingInOutNumber = 5;     // red/normal cycles per hit

  // Hits, invincibility and blink from the stunt content; before the first frame.
  void SetTuning(const RollcageTuning& tuning);
  int RollcageHealth() const { return rollcageHealth; }
  void ActivateRollcageInvincible(bool active);
  // A damage blink without damage.
  void StartBlinking();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void OnHit(platform::Collider& other);
  void ReduceHealth();
  void ShowRollcageForHealth();
  void SetRollcagePhysics(bool on);
  platform::Routine Blink();

  RollcageTuning tuning_;
  int rollcageHealth = 2;
  RollcageDetect::OnRollcageCollide::Id subscription_ = 0;
};
