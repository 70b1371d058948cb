// Ground contact of one wheel. Every wheel of the player's vehicle carries one; the
// vehicle controller lists them all in `groundDetect` and reads `onGround` every physics
// step. Ground is anything untagged (pick-ups, fuel cans and stoppers carry tags).
// In the race a landing whose squared impulse is past a threshold plays an impact
// sound; in the garage the detector only reports contact.
#pragma once

#include "platform/component.h"
#include "platform/physics_types.h"
#include "vehicle/StuntTuning.h"

class GroundDetect : public platform::Behaviour {
 public:
  ImpactTuning impact;          // the thresholds as multiples of the chassis mass squared (content)
  bool onGround = false;
  float impactTreshold = 0;     // squared impulse above which a landing plays "impact"
  float impactTresholdLow = 0;  // squared impulse above which a landing plays "impactMild"
  bool isGame = false;          // outside the garage; impact sounds only then

  // The sound a landing of squared impulse `impulseSq` plays, or none.
  const char* ImpactSound(float impulseSq) const;

 protected:
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionStay(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;

 private:
  float ChassisMass() const;
};
