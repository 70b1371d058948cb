/*
 * Reads the vehicle's body each frame, decides which drive buttons should be down and passes only
 * the changes to the GUI manager. Update takes its wish from Decide during the run and an empty
 * one otherwise; the Hold overloads compare it with held_, the record of presses that went
 * through. Decide does the measuring, so DecideSmart works on plain numbers alone.
 */
#include "controls/DriveBot.h"

#include <algorithm>
#include <cmath>

#include "controls/GamePlayButtonsController.h"
#include "platform/gui_manager.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/report.h"
#include "race/GameManager.h"
#include "vehicle/Motorcycle_Controller.h"

using platform::Vec3;
namespace mathf = platform::mathf;

void DriveBot::Awake() {
  platform::Engine::Current().Get<platform::Reports>().Register("topSpeed", this, [this] { return topSpeed; });
}

void DriveBot::Update() {
  const GameManager* race = GameManager::instance();
  const Motorcycle_Controller* vehicle = race ? race->mc.get() : nullptr;
  const platform::Rigidbody* body = vehicle ? vehicle->body.get() : nullptr;
  if (!body) return;
  // Taken before the check below, so speed reached before the start or after a crash counts too.
  topSpeed = std::max(topSpeed, body->velocity().magnitude());
  if (!race->hasStart || race->isDead) {
    // An empty wish releases whatever is still held.
    Hold(Buttons{});
    return;
  }
  Hold(Decide(*vehicle, *body));
}

DriveBot::Buttons DriveBot::Decide(const Motorcycle_Controller& vehicle, const platform::Rigidbody& body) const {
  if (mode == Mode::Throttle) return {.throttle = true};
  const Vec3 nose = body.rotation() * Vec3::forward();
  const float noseUp = std::atan2(nose.y, nose.z) * mathf::kRad2Deg;
  // A positive turn about +x takes the nose down.
  const float noseUpRate = -body.angularVelocity().x * mathf::kRad2Deg;
  return DecideSmart(noseUp, noseUpRate, SlopeUnder(body.position()), vehicle.isGround);
}

DriveBot::Buttons DriveBot::DecideSmart(float noseUp, float noseUpRate, float slope, bool onGround) const {
  // Pitch relative to the slope, projected ahead by the spin. With the nose at 30 degrees, rising
  // 40 degrees per second over a 10 degree slope, this is 20 + 40 * 0.25 = 30: past the default
  // limit of 25, so the throttle goes and the bot leans forward, but short of the 45 that brings
  // the brake.
  const float ahead = mathf::DeltaAngle(slope, noseUp) + noseUpRate * tuning.lookaheadSeconds;
  Buttons wanted;
  if (onGround) {
    wanted.brake = ahead > tuning.brakeNoseUpLimit;
    wanted.throttle = ahead < tuning.noseUpLimit;
    wanted.leanFront = ahead >= tuning.noseUpLimit;
    wanted.leanBack = ahead < -tuning.noseDownLimit;
  } else {
    wanted.throttle = true;  // the wheels keep turning for the landing
    wanted.leanFront = ahead > tuning.airDeadband;
    wanted.leanBack = ahead < -tuning.airDeadband;
  }
  return wanted;
}

// The terrain's slope along the track under `position`, in degrees (uphill positive),
// from the normal of the ground straight below; level where the ray finds nothing.
float DriveBot::SlopeUnder(Vec3 position) const {
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(position, Vec3::down(), hit, tuning.probeLength, 1u << platform::LayerMask::Default)) {
    return 0;
  }
  // Ground rising towards +z has a normal tipped towards -z, hence the minus: a normal of (0,
  // 0.87, -0.5) gives about 30 degrees.
  return std::atan2(-hit.normal.z, hit.normal.y) * mathf::kRad2Deg;
}

void DriveBot::Hold(const Buttons& wanted) {
  const GamePlayButtonsController* set = GamePlayButtonsController::instance();
  const MoveButtonController* move = set ? set->buttons.get() : nullptr;
  if (!move) return;
  Hold(move->moveForwardButton, held_.throttle, wanted.throttle);
  Hold(move->moveReverseButton, held_.brake, wanted.brake);
  Hold(move->tiltFrontButton, held_.leanFront, wanted.leanFront);
  Hold(move->tiltBackButton, held_.leanBack, wanted.leanBack);
}

void DriveBot::Hold(const drive_buttons::ButtonRef& button, bool& held, bool wanted) {
  if (held == wanted || !button) return;
  platform::UIManager& gui = platform::UIManager::instance();
  const bool done = wanted ? gui.PressControl(button->name()) : gui.ReleaseControl(button->name());
  // The record changes only when the GUI manager reports success, so a press or release that did
  // not go through is tried again on the next frame.
  if (done) held = wanted;
}
