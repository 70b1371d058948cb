// Motorcycle_Controller: ground contact, airtime bonus, flips and the stunt sounds.
#include <cmath>
#include <string>

#include "platform/gameobject.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "race/GameManager.h"
#include "vehicle/Motorcycle_Controller.h"

using platform::Vec3;

namespace {

// Airtime: the label pops in after this long in the air, and the bonus curve has three
// slopes (coins per second) joined at 2 s and 3.5 s: 10 coins at 2 s, 32.5 at 3.5 s.
constexpr float kLabelAfterSeconds = 1;
constexpr float kAwesomeAfterSeconds = 2;
constexpr float kAmazingAfterSeconds = 3.5f;
constexpr float kFirstSlope = 10, kSecondSlope = 15, kThirdSlope = 20;
constexpr float kMinPaidBonus = 1;          // a bonus must be above this to be paid
constexpr float kHideBonusDelay = 0.8f;     // seconds the label stays after landing
constexpr float kLabelOvershoot = 1.5f;     // the label pops to this scale, then settles at 1
constexpr float kLabelGrowSeconds = 0.15f, kLabelSettleSeconds = 0.08f;

// A flip is armed inside the upside-down window and counted when the turn closes.
constexpr float kFlipWindowMin = 210, kFlipWindowMax = 220;  // degrees
constexpr float kBackFlipAt = 320, kFrontFlipAt = 30;        // degrees
constexpr int kFlipCoins = 50;

// "uhoh": nose steeply up while crawling; "laugh": flat out.
constexpr float kUhohMinPitch = 50, kUhohMaxPitch = 90;  // degrees
constexpr float kUhohBelowSpeed = 8, kLaughAboveSpeed = 30;  // m/s along the track
constexpr float kUhohCooldown = 15, kLaughCooldown = 20;     // seconds
constexpr int kDustChances = 3;  // one step in three emits a dust particle

GameManager* RaceController() { return GameManager::Exists() ? GameManager::instance() : nullptr; }

void ShowRunCoins(GameManager& race) {
  if (race.HUDCoin) race.HUDCoin->text = std::to_string(race.cash + race.balance);
}

}  // namespace

Motorcycle_Controller::Motorcycle_Controller() {
  Expose(std::string(kHideBonus), &Motorcycle_Controller::HideBonus);
  Expose(std::string(kResetLaugh), &Motorcycle_Controller::ResetLaugh);
}

void Motorcycle_Controller::PrepareStunts() {
  bonus = 0;
  GameManager* race = RaceController();
  if (race && race->HUDBonus) bonusText = race->HUDBonus->GetComponent<platform::SpriteText>();
  if (!rearWheels.empty() && rearWheels.front()) rearGroundDetect = rearWheels.front()->GetComponent<GroundDetect>();
}

float Motorcycle_Controller::PitchAngle() const {
  if (!body) return 0;
  const Vec3 nose = body->transform().forward();
  const float degrees = std::atan2(nose.y, nose.z) * platform::mathf::kRad2Deg;
  return degrees < 0 ? degrees + 360 : degrees;
}

float Motorcycle_Controller::AirtimeBonus(float seconds) {
  if (seconds <= kAwesomeAfterSeconds) return kFirstSlope * (seconds - kLabelAfterSeconds);
  const float atAwesome = kFirstSlope * (kAwesomeAfterSeconds - kLabelAfterSeconds);
  if (seconds <= kAmazingAfterSeconds) return atAwesome + kSecondSlope * (seconds - kAwesomeAfterSeconds);
  const float atAmazing = atAwesome + kSecondSlope * (kAmazingAfterSeconds - kAwesomeAfterSeconds);
  return atAmazing + kThirdSlope * (seconds - kAmazingAfterSeconds);
}

void Motorcycle_Controller::HideBonus() {
  if (bonusText) bonusText->SetEnabled(false);
}

void Motorcycle_Controller::ResetLaugh() {
  isUhoh = false;
  isLaugh = false;
}

// --- every frame ----------------------------------------------------------------------

void Motorcycle_Controller::DetectFlips() {
  if (const float theta = PitchAngle(); theta > kFlipWindowMin && theta < kFlipWindowMax) flip = true;
  GameManager* race = RaceController();
  if (PitchAngle() > kBackFlipAt && flip) PayFlip(race ? race->backFlipParticle : nullptr);
  if (PitchAngle() < kFrontFlipAt && flip) PayFlip(race ? race->frontFlipParticle : nullptr);
}

// Flip coins are paid at once, in the air.
void Motorcycle_Controller::PayFlip(const Ref<platform::ParticleSystem>& particle) {
  flip = false;
  if (particle) particle->Emit(1);
  if (GameManager* race = RaceController()) {
    race->cash += kFlipCoins;
    ++race->tally.flips;
    ShowRunCoins(*race);
  }
  ++flipCount;
}

// --- every physics step ---------------------------------------------------------------

void Motorcycle_Controller::EmitThrottleDust() {
  if (!rearGroundDetect || !rearGroundDetect->onGround) return;
  if (platform::Random::Range(0, kDustChances) == 1 && dustsPS) dustsPS->Emit(1);
}

void Motorcycle_Controller::PlayStuntSounds() {
  GameManager* race = RaceController();
  const float theta = PitchAngle();
  const float speed = body->velocity().z;
  if (theta > kUhohMinPitch && theta < kUhohMaxPitch && speed < kUhohBelowSpeed && !isUhoh) {
    isUhoh = true;
    if (race) race->PlayFX("uhoh");
    Invoke(kResetLaugh, kUhohCooldown);
  }
  if (speed > kLaughAboveSpeed && !isLaugh) {
    isLaugh = true;
    if (race) race->PlayFX("laugh");
    Invoke(kResetLaugh, kLaughCooldown);
  }
}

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
  inAir = false;
  firstGround = true;
  GameManager* race = RaceController();
  if (isYeah) {
    if (race) race->PlayFX("crowd");
    isYeah = false;
  }
  if (airFlag) {
    airFlag = false;
    Invoke(kHideBonus, kHideBonusDelay);
    if (bonus > kMinPaidBonus) PayAirtimeBonus();
  }
  onAirTime = 0;
  bonus = 0;
}

// Pays the whole coins of the bonus; the flips of the jump count towards the acrobat
// achievement, reported by the game services once they exist.
void Motorcycle_Controller::PayAirtimeBonus() {
  if (GameManager* race = RaceController()) {
    race->cash += static_cast<int>(bonus);
    race->tally.airtimeCoins += static_cast<int>(bonus);
    ShowRunCoins(*race);
  }
  flipCount = 0;
}

void Motorcycle_Controller::FlyOn(float dt) {
  inAir = true;
  onAirTime += dt;
  if (!(onAirTime > kLabelAfterSeconds && firstGround)) return;
  if (!airFlag) {
    airFlag = true;
    PopBonusLabel();
    CancelInvoke(kHideBonus);
  }
  bonus = AirtimeBonus(onAirTime);
  ShowBonusText();
}

void Motorcycle_Controller::PopBonusLabel() {
  if (!bonusText) return;
  bonusText->SetEnabled(true);
  platform::GameObject* label = &bonusText->gameObject();
  label->transform().SetLocalScale(Vec3::zero());
  platform::Tween::ScaleTo(label, {{"x", kLabelOvershoot},
                                   {"y", kLabelOvershoot},
                                   {"time", kLabelGrowSeconds},
                                   {"easetype", "easeInSine"}});
  platform::Tween::ScaleTo(label, {{"x", 1},
                                   {"y", 1},
                                   {"delay", kLabelGrowSeconds},
                                   {"time", kLabelSettleSeconds},
                                   {"easetype", "easeOutSine"}});
}

// Below one whole coin the label keeps the previous jump's text.
void Motorcycle_Controller::ShowBonusText() {
  const int coins = static_cast<int>(bonus);
  const std::string amount = "\n+ " + std::to_string(coins) + " coins";
  if (onAirTime <= kAwesomeAfterSeconds) {
    if (coins >= 1 && bonusText) bonusText->text = "AIRTIME" + amount;
  } else if (onAirTime <= kAmazingAfterSeconds) {
    if (bonusText) bonusText->text = "AWESOME AIRTIME" + amount;
    if (!isYeah) {
      if (GameManager* race = RaceController()) race->PlayFX("yeah");
      isYeah = true;
    }
  } else if (bonusText) {
    bonusText->text = "AMAZING AIRTIME" + amount;
  }
}
