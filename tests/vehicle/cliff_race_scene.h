// A race scene with a high plateau at the start: the vehicle drives off its edge and
// falls about 30 m onto the flat ground, long enough for real airtime and flips. The
// test rides through the race HUD's drive buttons, as a player does.
#pragma once

#include <cmath>
#include <string_view>

#include "platform/gui_manager.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "race/race_test_scene.h"

namespace vehicle_test {

class CliffRace : public race_test::RaceTest {
 protected:
  static constexpr float kPlateauTop = 30;  // metres above the ground
  static constexpr float kEdgeZ = 20;       // where the plateau ends

  GameManager& StartOnPlateau(int slot = 0) {
    {
      platform::ConstructionScope scope;
      platform::GameObject* plateau = platform::GameObject::Create("plateau");
      plateau->AddComponent<platform::BoxCollider>()->SetSize({20, 1, 60});
      plateau->transform().SetPosition({0, kPlateauTop - 0.5f, kEdgeZ - 30});
    }
    RaceTrack track;
    track.vehicleSpawn = {0, kPlateauTop + RestHeight(AllContent().at(static_cast<std::size_t>(slot))), 0};
    Build(slot, track);
    Advance(GameManager::kCountdownSeconds + 0.05);
    return *gm;
  }

  Motorcycle_Controller& vehicle() { return *gm->mc; }

  static void Hold(std::string_view button, bool held) {
    if (held) {
      platform::UIManager::instance().PressControl(button);
    } else {
      platform::UIManager::instance().ReleaseControl(button);
    }
  }

  // Throttle until the vehicle has left the plateau.
  void DriveOffTheEdge() {
    Hold("MoveForwardButton", true);
    for (int i = 0; i < 900 && !(vehicle().inAir && vehicle().body->transform().position().z > kEdgeZ); ++i) Step();
    Hold("MoveForwardButton", false);
    ASSERT_TRUE(vehicle().inAir);
  }

  // One frame of leaning towards a pitch of `targetDegrees`, looking a little ahead.
  void LeanTowards(float targetDegrees) {
    const float theta = vehicle().PitchAngle();
    const float error = std::remainder(theta - targetDegrees, 360.0f);
    const float turning = -vehicle().body->angularVelocity().x * platform::mathf::kRad2Deg;  // degrees/s, nose up
    const float ahead = error + turning * 0.2f;
    Hold("TiltFrontButton", ahead > 5);
    Hold("TiltBackButton", ahead < -5);
    Step();
  }

  // Rides the fall holding `targetDegrees` until the vehicle is on the ground again or
  // the run is over; calls `each` every frame in the air.
  template <class Fn>
  void FlyHolding(float targetDegrees, Fn&& each) {
    for (int i = 0; i < 600 && vehicle().inAir && !gm->isDead; ++i) {
      each();
      LeanTowards(targetDegrees);
    }
    Hold("TiltFrontButton", false);
    Hold("TiltBackButton", false);
  }
  void FlyHolding(float targetDegrees) {
    FlyHolding(targetDegrees, [] {});
  }
};

}  // namespace vehicle_test
