/*
 * Turns the stunt tuning file into one StuntTuning and copies its parts onto a vehicle's
 * components. The field tables give each number its key, range and destination, and the Read
 * functions add the checks between fields that a single range cannot express. Load and Apply share
 * no state, so a tuning loaded once can be applied to several vehicles.
 */
#include "scenes/StuntContent.h"

#include "scenes/ContentJson.h"
#include "vehicle/GroundDetect.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/RollcageHandler.h"

namespace {

constexpr int kFormatVersion = 1;
// The root object and the sections of plain numbers inside it.
constexpr std::size_t kMaxDepth = 2;
constexpr float kMaxSeconds = 60;
// Caps minPaidBonus too, besides the three slopes.
constexpr float kMaxCoinsPerSecond = 1000;

constexpr NumberField<AirtimeTuning> kAirtimeFields[] = {
    {"labelAfterSeconds", 0, kMaxSeconds, &AirtimeTuning::labelAfterSeconds},
    {"awesomeAfterSeconds", 0, kMaxSeconds, &AirtimeTuning::awesomeAfterSeconds},
    {"amazingAfterSeconds", 0, kMaxSeconds, &AirtimeTuning::amazingAfterSeconds},
    {"firstSlope", 0, kMaxCoinsPerSecond, &AirtimeTuning::firstSlope},
    {"secondSlope", 0, kMaxCoinsPerSecond, &AirtimeTuning::secondSlope},
    {"thirdSlope", 0, kMaxCoinsPerSecond, &AirtimeTuning::thirdSlope},
    {"minPaidBonus", 0, kMaxCoinsPerSecond, &AirtimeTuning::minPaidBonus},
    {"hideAfterLandingSeconds", 0, kMaxSeconds, &AirtimeTuning::hideAfterLandingSeconds},
    {"labelOvershoot", 1, 5, &AirtimeTuning::labelOvershoot},
    {"labelGrowSeconds", 0, kMaxSeconds, &AirtimeTuning::labelGrowSeconds},
    {"labelSettleSeconds", 0, kMaxSeconds, &AirtimeTuning::labelSettleSeconds},
};

// The ranges meet at 90 and 270, so frontFlipAtDegrees can never exceed armAboveDegrees, nor
// backFlipAtDegrees fall below armBelowDegrees. Only the two arming angles can cross, which
// ReadFlips checks.
constexpr NumberField<FlipTuning> kFlipFields[] = {
    {"armAboveDegrees", 90, 270, &FlipTuning::armAboveDegrees},
    {"armBelowDegrees", 90, 270, &FlipTuning::armBelowDegrees},
    {"backFlipAtDegrees", 270, 360, &FlipTuning::backFlipAtDegrees},
    {"frontFlipAtDegrees", 0, 90, &FlipTuning::frontFlipAtDegrees},
    {"coins", 0, 100000, &FlipTuning::coins},
};

// dustOneStepIn starts at 1, so zero is refused; the other fields may be zero.
constexpr NumberField<StuntSoundTuning> kSoundFields[] = {
    {"uhohAbovePitch", 0, 180, &StuntSoundTuning::uhohAbovePitch},
    {"uhohBelowPitch", 0, 180, &StuntSoundTuning::uhohBelowPitch},
    {"uhohBelowSpeed", 0, 200, &StuntSoundTuning::uhohBelowSpeed},
    {"laughAboveSpeed", 0, 200, &StuntSoundTuning::laughAboveSpeed},
    {"uhohCooldownSeconds", 0, 3600, &StuntSoundTuning::uhohCooldownSeconds},
    {"laughCooldownSeconds", 0, 3600, &StuntSoundTuning::laughCooldownSeconds},
    {"dustOneStepIn", 1, 1000, &StuntSoundTuning::dustOneStepIn},
};

constexpr NumberField<ImpactTuning> kImpactFields[] = {
    {"impactPerMassSq", 0, 1000, &ImpactTuning::impactPerMassSq},
    {"impactMildPerMassSq", 0, 1000, &ImpactTuning::impactMildPerMassSq},
};

// hits and blinkHalfSeconds have lower bounds above zero, and the blink share is a fraction from 0
// to 1.
constexpr NumberField<RollcageTuning> kRollcageFields[] = {
    {"hits", 1, 10, &RollcageTuning::hits},
    {"invincibilitySeconds", 0, kMaxSeconds, &RollcageTuning::invincibilitySeconds},
    {"blinkShareOfInvincibility", 0, 1, &RollcageTuning::blinkShareOfInvincibility},
    {"blinkHalfSeconds", 0.01f, kMaxSeconds, &RollcageTuning::blinkHalfSeconds},
};

AirtimeTuning ReadAirtime(ContentObject airtime) {
  AirtimeTuning t;
  airtime.ReadNumbers(t, kAirtimeFields);
  // Once a read has failed the numbers may not be the file's own, so failed() skips the comparison
  // rather than add a misleading second error. Equal times pass: 0.5 and 0.5 is accepted, while
  // 1.0 followed by 0.8 is reported under awesomeAfterSeconds.
  airtime.Require(airtime.failed() || t.labelAfterSeconds <= t.awesomeAfterSeconds, "awesomeAfterSeconds",
                  "must not come before labelAfterSeconds");
  // With the check above, this puts all three times in ascending order.
  airtime.Require(airtime.failed() || t.awesomeAfterSeconds <= t.amazingAfterSeconds, "amazingAfterSeconds",
                  "must not come before awesomeAfterSeconds");
  airtime.Finish();
  return t;
}

FlipTuning ReadFlips(ContentObject flips) {
  FlipTuning t;
  flips.ReadNumbers(t, kFlipFields);
  // Strict, unlike the airtime checks: 120 and 240 pass, but 180 and 180 are refused, so there is
  // always a gap between the two angles.
  flips.Require(flips.failed() || t.armAboveDegrees < t.armBelowDegrees, "armBelowDegrees",
                "must be above armAboveDegrees");
  flips.Finish();
  return t;
}

ImpactTuning ReadImpact(ContentObject impact) {
  ImpactTuning t;
  impact.ReadNumbers(t, kImpactFields);
  // The mild threshold may equal the full one but not exceed it.
  impact.Require(impact.failed() || t.impactMildPerMassSq <= t.impactPerMassSq, "impactMildPerMassSq",
                 "must not be above impactPerMassSq");
  impact.Finish();
  return t;
}

}  // namespace

std::filesystem::path StuntContent::File(const std::filesystem::path& contentDir) {
  return contentDir / "race" / "stunts.json";
}

ContentLoad<StuntTuning> StuntContent::Load(const std::filesystem::path& file) {
  const auto read = [](ContentObject& root, StuntTuning& t, ContentErrors&) {
    // The same number as minimum and maximum accepts exactly one version.
    root.Int("version", kFormatVersion, kFormatVersion);
    t.airtime = ReadAirtime(root.Object("airtime"));
    t.flips = ReadFlips(root.Object("flips"));
    // The sounds and the rollcage have no rules between their fields, so they use the plain
    // section reader.
    t.sounds = ReadNumberSection<StuntSoundTuning>(root.Object("sounds"), kSoundFields);
    t.impact = ReadImpact(root.Object("impact"));
    t.rollcage = ReadNumberSection<RollcageTuning>(root.Object("rollcage"), kRollcageFields);
  };
  return LoadContentFile<StuntTuning>(file, kMaxFileBytes, kMaxDepth, read);
}

void StuntContent::Apply(platform::GameObject& vehicle, const StuntTuning& tuning) {
  // Each component is optional, and a vehicle without one simply skips that part of the tuning.
  if (auto* controller = vehicle.GetComponent<Motorcycle_Controller>()) {
    controller->airtime = tuning.airtime;
    controller->flips = tuning.flips;
    controller->stuntSounds = tuning.sounds;
  }
  for (GroundDetect* detector : vehicle.GetComponentsInChildren<GroundDetect>(true)) detector->impact = tuning.impact;
  // The cage takes its numbers through a method, whereas the controller and the detectors have
  // their fields set directly.
  if (auto* cage = vehicle.GetComponent<RollcageHandler>()) cage->SetTuning(tuning.rollcage);
}
