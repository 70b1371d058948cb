// A driver for headless runs: it looks at the player's vehicle every frame and holds
// or lets go of the race's four drive buttons through the GUI manager, exactly as a
// finger would, so everything between the buttons and the wheels runs as in play.
//
// `Throttle` holds the throttle for the whole run. `Smart` holds the throttle too, but
// keeps the chassis from flipping: on the ground it lets go of the throttle (and then
// brakes) when the nose rises too far above the slope under it, and in the air it
// leans to meet the ground level. The buttons are pressed only once the countdown is
// over (they are disabled before) and let go when the run is over.
#pragma once

#include <string>

#include "controls/DriveButtons.h"
#include "platform/component.h"
#include "platform/physics_body.h"

class Motorcycle_Controller;

struct DriveBotTuning {
  float noseUpLimit = 25;         // degrees above the slope: on the ground, the throttle is let go
  float brakeNoseUpLimit = 45;    // degrees above the slope: on the ground, the brake is pressed
  float noseDownLimit = 30;       // degrees below the slope: on the ground, lean back
  float airDeadband = 6;          // degrees of pitch error tolerated in the air
  float lookaheadSeconds = 0.25f; // the pitch is judged this far ahead from the chassis spin
  float probeLength = 60;         // metres the ray that measures the slope reaches down
};

class DriveBot : public platform::Behaviour {
 public:
  enum class Mode { Throttle, Smart };

  Mode mode = Mode::Smart;
  DriveBotTuning tuning;
  float topSpeed = 0;  // m/s: the chassis' highest speed so far

  // What the bot wants held this frame.
  struct Buttons {
    bool throttle = false, brake = false, leanFront = false, leanBack = false;
    bool operator==(const Buttons&) const = default;
  };
  // The smart choice for a chassis pitched `noseUp` degrees (above the horizon), turning
  // nose-up at `noseUpRate` degrees per second, over ground sloping `slope` degrees.
  Buttons DecideSmart(float noseUp, float noseUpRate, float slope, bool onGround) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Buttons Decide(const Motorcycle_Controller& vehicle, const platform::Rigidbody& body) const;
  float SlopeUnder(platform::Vec3 position) const;
  void Hold(const Buttons& wanted);
  void Hold(const drive_buttons::ButtonRef& button, bool& held, bool wanted);

  Buttons held_;
};
