#include "scenes/StuntContent.h"

#include "scenes/ContentJson.h"
#include "vehicle/GroundDetect.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/RollcageHandler.h"

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 2;
constexpr float kMaxSeconds = 60;
constexpr float kMaxCoinsPerSecond = 1000;

AirtimeTuning ReadAirtime(ContentObject airtime) {
  AirtimeTuning t;
  t.labelAfterSeconds = airtime.Float("labelAfterSeconds", 0, kMaxSeconds);
  t.awesomeAfterSeconds = airtime.Float("awesomeAfterSeconds", 0, kMaxSeconds);
  t.amazingAfterSeconds = airtime.Float("amazingAfterSeconds", 0, kMaxSeconds);
  t.firstSlope = airtime.Float("firstSlope", 0, kMaxCoinsPerSecond);
  t.secondSlope = airtime.Float("secondSlope", 0, kMaxCoinsPerSecond);
  t.thirdSlope = airtime.Float("thirdSlope", 0, kMaxCoinsPerSecond);
  t.minPaidBonus = airtime.Float("minPaidBonus", 0, kMaxCoinsPerSecond);
  t.hideAfterLandingSeconds = airtime.Float("hideAfterLandingSeconds", 0, kMaxSeconds);
  t.labelOvershoot = airtime.Float("labelOvershoot", 1, 5);
  t.labelGrowSeconds = airtime.Float("labelGrowSeconds", 0, kMaxSeconds);
  t.labelSettleSeconds = airtime.Float("labelSettleSeconds", 0, kMaxSeconds);
  airtime.Require(airtime.failed() || t.labelAfterSeconds <= t.awesomeAfterSeconds, "awesomeAfterSeconds",
                  "must not come before labelAfterSeconds");
  airtime.Require(airtime.failed() || t.awesomeAfterSeconds <= t.amazingAfterSeconds, "amazingAfterSeconds",
                  "must not come before awesomeAfterSeconds");
  airtime.Finish();
  return t;
}

FlipTuning ReadFlips(ContentObject flips) {
  FlipTuning t;
  t.armAboveDegrees = flips.Float("armAboveDegrees", 90, 270);
  t.armBelowDegrees = flips.Float("armBelowDegrees", 90, 270);
  t.backFlipAtDegrees = flips.Float("backFlipAtDegrees", 270, 360);
  t.frontFlipAtDegrees = flips.Float("frontFlipAtDegrees", 0, 90);
  t.coins = flips.Int("coins", 0, 100000);
  flips.Require(flips.failed() || t.armAboveDegrees < t.armBelowDegrees, "armBelowDegrees",
                "must be above armAboveDegrees");
  flips.Finish();
  return t;
}

StuntSoundTuning ReadSounds(ContentObject sounds) {
  StuntSoundTuning t;
  t.uhohAbovePitch = sounds.Float("uhohAbovePitch", 0, 180);
  t.uhohBelowPitch = sounds.Float("uhohBelowPitch", 0, 180);
  t.uhohBelowSpeed = sounds.Float("uhohBelowSpeed", 0, 200);
  t.laughAboveSpeed = sounds.Float("laughAboveSpeed", 0, 200);
  t.uhohCooldownSeconds = sounds.Float("uhohCooldownSeconds", 0, 3600);
  t.laughCooldownSeconds = sounds.Float("laughCooldownSeconds", 0, 3600);
  t.dustOneStepIn = sounds.Int("dustOneStepIn", 1, 1000);
  sounds.Finish();
  return t;
}

ImpactTuning ReadImpact(ContentObject impact) {
  ImpactTuning t;
  t.impactPerMassSq = impact.Float("impactPerMassSq", 0, 1000);
  t.impactMildPerMassSq = impact.Float("impactMildPerMassSq", 0, 1000);
  impact.Require(impact.failed() || t.impactMildPerMassSq <= t.impactPerMassSq, "impactMildPerMassSq",
                 "must not be above impactPerMassSq");
  impact.Finish();
  return t;
}

RollcageTuning ReadRollcage(ContentObject rollcage) {
  RollcageTuning t;
  t.hits = rollcage.Int("hits", 1, 10);
  t.invincibilitySeconds = rollcage.Float("invincibilitySeconds", 0, kMaxSeconds);
  t.blinkShareOfInvincibility = rollcage.Float("blinkShareOfInvincibility", 0, 1);
  t.blinkHalfSeconds = rollcage.Float("blinkHalfSeconds", 0.01f, kMaxSeconds);
  rollcage.Finish();
  return t;
}

}  // namespace

std::filesystem::path StuntContent::File(const std::filesystem::path& contentDir) {
  return contentDir / "race" / "stunts.json";
}

ContentLoad<StuntTuning> StuntContent::Load(const std::filesystem::path& file) {
  ContentErrors errors(file.filename().string());
  ContentLoad<StuntTuning> result;
  if (const auto parsed = ReadContentFile(file, kMaxFileBytes, kMaxDepth, errors)) {
    ContentObject root(*parsed, "", errors);
    root.Int("version", kFormatVersion, kFormatVersion);
    StuntTuning& t = result.value;
    t.airtime = ReadAirtime(root.Object("airtime"));
    t.flips = ReadFlips(root.Object("flips"));
    t.sounds = ReadSounds(root.Object("sounds"));
    t.impact = ReadImpact(root.Object("impact"));
    t.rollcage = ReadRollcage(root.Object("rollcage"));
    root.Finish();
  }
  if (errors.failed()) result = {StuntTuning{}, errors.message()};
  return result;
}

void StuntContent::Apply(platform::GameObject& vehicle, const StuntTuning& tuning) {
  if (auto* controller = vehicle.GetComponent<Motorcycle_Controller>()) {
    controller->airtime = tuning.airtime;
    controller->flips = tuning.flips;
    controller->stuntSounds = tuning.sounds;
  }
  for (GroundDetect* detector : vehicle.GetComponentsInChildren<GroundDetect>(true)) detector->impact = tuning.impact;
  if (auto* cage = vehicle.GetComponent<RollcageHandler>()) cage->SetTuning(tuning.rollcage);
}
