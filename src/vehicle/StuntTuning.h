// The numbers behind the stunt rewards and sounds, the landing impact sounds and the
// rollcage. The rules themselves are code (a three-slope airtime curve paid at the
// landing, flips armed upside down and counted when the turn closes, a cage that wears
// out hit by hit); how many coins, seconds and degrees they use is content, read from
// <content>/race/stunts.json by the vehicle builder and set on every player vehicle.
// Zero everywhere until the content is applied.
#pragma once

struct AirtimeTuning {
  float labelAfterSeconds = 0;    // in the air this long before the label shows and the bonus counts
  float awesomeAfterSeconds = 0;  // the second slope starts here
  float amazingAfterSeconds = 0;  // and the third here
  float firstSlope = 0, secondSlope = 0, thirdSlope = 0;  // coins per second in the air
  float minPaidBonus = 0;         // a bonus must be above this to be paid at the landing
  float hideAfterLandingSeconds = 0;
  float labelOvershoot = 0;       // the label pops to this scale, then settles at 1
  float labelGrowSeconds = 0, labelSettleSeconds = 0;

  // Coins after `seconds` in the air: continuous, one slope per stretch.
  float BonusAfter(float seconds) const {
    if (seconds <= awesomeAfterSeconds) return firstSlope * (seconds - labelAfterSeconds);
    const float atAwesome = firstSlope * (awesomeAfterSeconds - labelAfterSeconds);
    if (seconds <= amazingAfterSeconds) return atAwesome + secondSlope * (seconds - awesomeAfterSeconds);
    const float atAmazing = atAwesome + secondSlope * (amazingAfterSeconds - awesomeAfterSeconds);
    return atAmazing + thirdSlope * (seconds - amazingAfterSeconds);
  }
};

struct FlipTuning {
  float armAboveDegrees = 0, armBelowDegrees = 0;  // the upside-down window that arms a flip
  float backFlipAtDegrees = 0;   // a backward turn is counted on passing this pitch
  float frontFlipAtDegrees = 0;  // a forward turn on falling below this one
  int coins = 0;                 // paid at once for each flip
};

struct StuntSoundTuning {
  float uhohAbovePitch = 0, uhohBelowPitch = 0;  // degrees, nose up
  float uhohBelowSpeed = 0;                      // m/s along the track
  float laughAboveSpeed = 0;                     // m/s along the track
  float uhohCooldownSeconds = 0, laughCooldownSeconds = 0;
  int dustOneStepIn = 0;                         // throttle dust: one physics step in this many emits
};

struct ImpactTuning {
  float impactPerMassSq = 0;      // a landing louder than this times the chassis mass squared plays "impact"
  float impactMildPerMassSq = 0;  // and louder than this "impactMild"
};

struct RollcageTuning {
  int hits = 0;                       // hits the cage takes before it is gone
  float invincibilitySeconds = 0;     // hits are ignored this long after one
  float blinkShareOfInvincibility = 0;  // the damage blink lasts this share of it
  float blinkHalfSeconds = 0;         // red, then normal, each this long
};

struct StuntTuning {
  AirtimeTuning airtime;
  FlipTuning flips;
  StuntSoundTuning sounds;
  ImpactTuning impact;
  RollcageTuning rollcage;
};
