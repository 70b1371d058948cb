// Motorcycle_Controller: ground contact, airtime bonus, flips and the stunt sounds.
#include <cmath>
#include <string>

#include "controls/CamMarker.h"
#include "controls/SmoothFollow.h"
#include "platform/gameobject.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "race/GameManager.h"
#include "services/UniversalGameServicesManager.h"
#include "vehicle/Motorcycle_Controller.h"

using platform::Vec3;

namespace {

GameManager* RaceController() { return GameManager::Exists() ? GameManager::instance() : nullptr; }

void UnlockAchievement(AchievementType type) {
  if (UniversalGameServicesManager* services = UniversalGameServicesManager::Instance()) services->UnlockAchievement(type);
}

}  // namespace

Motorcycle_Controller::Motorcycle_Controller() {
  // Invoke and CancelInvoke find these callbacks by name, so each timed method must be exposed
  // under the constant that schedules it.
  Expose(std::string(kHideBonus), &Motorcycle_Controller::HideBonus);
  Expose(std::string(kResetLaugh), &Motorcycle_Controller::ResetLaugh);
  Expose(std::string(kReleaseCamera), &Motorcycle_Controller::ReleaseCamera);
}

void Motorcycle_Controller::PrepareStunts() {
  bonus = 0;
  GameManager* race = RaceController();
  if (race && race->HUDBonus) bonusText = race->HUDBonus->GetComponent<platform::SpriteText>();
  if (!rearWheels.empty() && rearWheels.front()) rearGroundDetect = rearWheels.front()->GetComponent<GroundDetect>();
}

// atan2 gives -180 to 180; adding 360 to the negative half makes the angle run on past upside
// down, so a nose 30 degrees below level reads 330, not -30. Without a chassis the result is 0,
// the same as level.
float Motorcycle_Controller::PitchAngle() const {
  if (!body) return 0;
  const Vec3 nose = body->transform().forward();
  const float degrees = std::atan2(nose.y, nose.z) * platform::mathf::kRad2Deg;
  return degrees < 0 ? degrees + 360 : degrees;
}

void Motorcycle_Controller::HideBonus() {
  if (bonusText) bonusText->SetEnabled(false);
}

// One callback ends both cooldowns, so whichever pending call comes first re-arms both sounds.
void Motorcycle_Controller::ResetLaugh() {
  isUhoh = false;
  isLaugh = false;
}

// The drop starts as a fresh vehicle's does: nothing counts before the first ground
// contact. The detectors (and the flags kept from them) still hold the contacts from
// before the lift until the next physics step, so they are cleared here.
void Motorcycle_Controller::BeginRespawnDrop() {
  inRespawnDrop = true;
  firstGround = false;
  onAirTime = 0;
  bonus = 0;
  flip = false;
  isYeah = false;
  // With airFlag false the landing neither pays nor schedules hiding the label, so the label is
  // hidden at once and the pending hide dropped.
  airFlag = false;
  CancelInvoke(kHideBonus);
  HideBonus();
  for (const Ref<GroundDetect>& detector : groundDetect) {
    if (detector) detector->onGround = false;
  }
  isGround = false;
  inAir = true;
  // A release still pending from an earlier respawn landing would let go of the camera in the
  // middle of this drop.
  CancelInvoke(kReleaseCamera);
  HoldCameraLevel(true);
}

void Motorcycle_Controller::ReleaseCamera() { HoldCameraLevel(false); }

void Motorcycle_Controller::HoldCameraLevel(bool hold) {
  if (!CamMarker::exists()) return;
  if (SmoothFollow* follow = CamMarker::instance()->GetCameraFollow()) follow->holdLevel = hold;
}

// --- every frame ----------------------------------------------------------------------

void Motorcycle_Controller::DetectFlips() {
  if (inRespawnDrop) return;
  // A turn is armed around upside down and paid when it comes round. Tipping backwards the angle
  // climbs through 90, 180 and 270 and pays above backFlipAtDegrees; tipping forwards it falls
  // through 330, 180 and 90 and pays below frontFlipAtDegrees.
  if (const float theta = PitchAngle(); theta > flips.armAboveDegrees && theta < flips.armBelowDegrees) flip = true;
  GameManager* race = RaceController();
  if (PitchAngle() > flips.backFlipAtDegrees && flip) PayFlip(race ? race->backFlipParticle : nullptr);
  if (PitchAngle() < flips.frontFlipAtDegrees && flip) PayFlip(race ? race->frontFlipParticle : nullptr);
}

// Flip coins are paid at once, in the air.
void Motorcycle_Controller::PayFlip(const Ref<platform::ParticleSystem>& particle) {
  // Disarmed before paying, so the same turn is not paid again on the next frame.
  flip = false;
  if (particle) particle->Emit(1);
  if (GameManager* race = RaceController()) {
    race->AddCash(flips.coins);
    ++race->tally.flips;
  }
  ++flipCount;
}

// --- every physics step ---------------------------------------------------------------

void Motorcycle_Controller::EmitThrottleDust() {
  if (!rearGroundDetect || !rearGroundDetect->onGround) return;
  if (platform::Random::Range(0, stuntSounds.dustOneStepIn) == 0 && dustsPS) dustsPS->Emit(1);
}

void Motorcycle_Controller::PlayStuntSounds() {
  GameManager* race = RaceController();
  const float theta = PitchAngle();
  const float speed = body->velocity().z;
  const StuntSoundTuning& t = stuntSounds;
  if (theta > t.uhohAbovePitch && theta < t.uhohBelowPitch && speed < t.uhohBelowSpeed && !isUhoh) {
    // The flag holds the sound back until ResetLaugh; without it the sound would start again on
    // every step that meets the condition.
    isUhoh = true;
    if (race) race->PlayFX("uhoh");
    Invoke(kResetLaugh, t.uhohCooldownSeconds);
  }
  if (speed > t.laughAboveSpeed && !isLaugh) {
    isLaugh = true;
    if (race) race->PlayFX("laugh");
    Invoke(kResetLaugh, t.laughCooldownSeconds);
  }
}

// One touching detector is enough to count as grounded. Land then runs on every grounded step, not
// just the first, so its one-time work hangs on flags that it clears.
void Motorcycle_Controller::TrackGroundAndAir(float dt) {
  isGround = false;
  for (const Ref<GroundDetect>& detector : groundDetect) isGround = isGround || (detector && detector->onGround);
  if (isGround) {
    Land();
  } else {
    FlyOn(dt);
  }
}

void Motorcycle_Controller::Land() {
  if (inRespawnDrop) {
    inRespawnDrop = false;
    Invoke(kReleaseCamera, kRespawnCameraSettleSeconds);
  }
  inAir = false;
  firstGround = true;
  GameManager* race = RaceController();
  if (isYeah) {
    if (race) race->PlayFX("crowd");
    isYeah = false;
  }
  // Set once a jump lasted long enough for the label; it also starts out true, so the first
  // contact after creation schedules the hide too. The bonus still holds the value of the last
  // step in the air and must be paid before the reset below.
  if (airFlag) {
    airFlag = false;
    Invoke(kHideBonus, airtime.hideAfterLandingSeconds);
    if (bonus > airtime.minPaidBonus) PayAirtimeBonus();
  }
  onAirTime = 0;
  bonus = 0;
}

// Pays the whole coins of the bonus; a big one, and a jump of exactly two flips, also
// unlock their achievements (only while the game services are there).
void Motorcycle_Controller::PayAirtimeBonus() {
  // The cast drops the fraction: a bonus of 100.9 pays 100 coins, which is not yet above the
  // frequent flyer limit of 100.
  const int coins = static_cast<int>(bonus);
  if (GameManager* race = RaceController()) {
    race->AddCash(coins);
    race->tally.airtimeCoins += coins;
  }
  if (coins > kFrequentFlyerAboveCoins) UnlockAchievement(AchievementType::TheFrequentFlyer);
  if (flipCount == kAxleAcrobatFlips) UnlockAchievement(AchievementType::TheAxleAcrobat);
  // Only a paid landing clears the count, so flips from unpaid jumps carry over to the next paid
  // one.
  flipCount = 0;
}

void Motorcycle_Controller::FlyOn(float dt) {
  inAir = true;
  onAirTime += dt;
  // firstGround keeps the drop at the start or after a respawn from earning anything; the time
  // still adds up meanwhile, and Land zeroes it.
  if (!(onAirTime > airtime.labelAfterSeconds && firstGround)) return;
  if (!airFlag) {
    airFlag = true;
    PopBonusLabel();
    // A hide scheduled by the previous landing would otherwise blank the new label in mid-jump.
    CancelInvoke(kHideBonus);
  }
  bonus = airtime.BonusAfter(onAirTime);
  ShowBonusText();
}

void Motorcycle_Controller::PopBonusLabel() {
  if (!bonusText) return;
  bonusText->SetEnabled(true);
  platform::GameObject* label = &bonusText->gameObject();
  label->transform().SetLocalScale(Vec3::zero());
  platform::Tween::ScaleTo(label, {{"x", airtime.labelOvershoot},
                                   {"y", airtime.labelOvershoot},
                                   {"time", airtime.labelGrowSeconds},
                                   {"easetype", "easeInSine"}});
  // The delay equals the growing time, so settling to normal size begins just as the label reaches
  // its overshoot.
  platform::Tween::ScaleTo(label, {{"x", 1},
                                   {"y", 1},
                                   {"delay", airtime.labelGrowSeconds},
                                   {"time", airtime.labelSettleSeconds},
                                   {"easetype", "easeOutSine"}});
}

// Below one whole coin the label keeps the previous jump's text.
void Motorcycle_Controller::ShowBonusText() {
  const int coins = static_cast<int>(bonus);
  const std::string amount = "\n+ " + std::to_string(coins) + " coins";
  // The wording follows the time in the air, not the coins. The "yeah" sound belongs to the middle
  // tier, once per jump, and Land answers it with the crowd.
  if (onAirTime <= airtime.awesomeAfterSeconds) {
    if (coins >= 1 && bonusText) bonusText->text = "AIRTIME" + amount;
  } else if (onAirTime <= airtime.amazingAfterSeconds) {
    if (bonusText) bonusText->text = "AWESOME AIRTIME" + amount;
    if (!isYeah) {
      if (GameManager* race = RaceController()) race->PlayFX("yeah");
      isYeah = true;
    }
  } else if (bonusText) {
    bonusText->text = "AMAZING AIRTIME" + amount;
  }
}
