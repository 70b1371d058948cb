/*
 * Drives real vehicles through the shared game input and checks the forces, sounds and states that
 * result. The fixture settles one vehicle on the ground for the driving tests; tests of a single
 * force spawn another one high up, where no contact disturbs the reading. Those tests set the
 * state flags by hand after the first frame, hold the input briefly and compare the change in
 * velocity with a baseline or a margin. Input values persist between calls, so starting speeds are
 * set or read only after the spawn.
 */
#include "vehicle/Motorcycle_Controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/time.h"
#include "vehicle/ThrottlePitch.h"
#include "vehicle_test_scene.h"

using platform::Vec3;
using vehicle_test::VehicleTest;

namespace {

constexpr int kStarter = 0;  // a rear-driven motorbike

class ControllerTest : public VehicleTest {
 protected:
  void SetUp() override {
    // Settling first lets the tests start from a vehicle at rest on its wheels instead of one
    // still dropping.
    vehicle = Spawn(kStarter);
    Settle(*vehicle);
  }

  // The values stay set after the call returns, so a test that needs the controls released has to
  // zero them itself.
  void Hold(float forwardBackward, float rightLeft, double seconds) {
    gameInput->forwardBackward = forwardBackward;
    gameInput->rightLeft = rightLeft;
    Advance(seconds);
  }

  // Drops the vehicle from high up so no wheel touches anything for a while.
  Motorcycle_Controller* SpawnInTheAir() {
    Motorcycle_Controller* flying = Spawn(kStarter, {0, 40, 30});
    // The first frame does the vehicle's setup, so the flags are overridden only after it.
    // Clearing isPitching ends the start-of-race rev without a ThrottlePitch.
    Step();
    flying->inAir = true;
    flying->isPitching = false;
    return flying;
  }

  float RearSpin(const Motorcycle_Controller& car) const { return car.rearWheelRB.front()->angularVelocity().x; }
  float FrontSpin(const Motorcycle_Controller& car) const { return car.frontWheelRB.front()->angularVelocity().x; }

  Motorcycle_Controller* vehicle = nullptr;
};

TEST_F(ControllerTest, FirstFrameSetsUpBodiesSmokeAndRider) {
  using platform::RigidbodyConstraints;
  // With these three frozen, the chassis can only move up, down and along z and pitch about x,
  // which keeps the ride in one plane.
  EXPECT_TRUE(platform::HasAll(vehicle->body->constraints(), RigidbodyConstraints::FreezePositionX |
                                                                 RigidbodyConstraints::FreezeRotationY |
                                                                 RigidbodyConstraints::FreezeRotationZ));
  EXPECT_FLOAT_EQ(vehicle->body->maxAngularVelocity(), Motorcycle_Controller::kChassisMaxAngularVelocity);
  ASSERT_EQ(vehicle->frontWheelRB.size(), 1u);
  ASSERT_EQ(vehicle->rearWheelRB.size(), 1u);
  // The wheels need an unlimited spin rate, since a cap on the body would also cap the driving
  // speed.
  EXPECT_TRUE(std::isinf(vehicle->rearWheelRB.front()->maxAngularVelocity()));
  EXPECT_EQ(vehicle->body->centerOfMass(), vehicle->centerOfMass->transform().localPosition());
  ASSERT_TRUE(vehicle->smokePS);
  EXPECT_TRUE(vehicle->smokePS->transform().IsChildOf(vehicle->exhaust->transform()));
  EXPECT_FALSE(vehicle->smokePS->isEmitting());
  ASSERT_TRUE(vehicle->driver);
  EXPECT_TRUE(vehicle->driver->IsPlaying("motorcycle_idle"));
  EXPECT_TRUE(vehicle->audioSource);
  EXPECT_TRUE(vehicle->blobShadow->activeSelf());
  EXPECT_FALSE(vehicle->blobDriver->activeSelf());
  EXPECT_GT(vehicle->defaultRearFriction, 0);
}

TEST_F(ControllerTest, ThrottleDrivesForwardAndBrakeStopsThenReverses) {
  Hold(1, 0, 2);
  const float driving = Speed(*vehicle);
  EXPECT_GT(driving, 4);
  EXPECT_TRUE(vehicle->GetIsAccelerate());

  float slowest = driving;
  // Six seconds of braking in 0.1 s slices. Speed is signed, so a minimum below -1 proves the
  // vehicle went backwards and did not merely stop.
  for (int i = 0; i < 60; ++i) {
    Hold(-1, 0, 0.1);
    slowest = std::min(slowest, Speed(*vehicle));
  }
  EXPECT_FALSE(vehicle->GetIsAccelerate());
  EXPECT_LT(slowest, -1) << "holding brake at a standstill reverses";
}

TEST_F(ControllerTest, WithoutFuelThrottleDoesNothingButBrakeStillReverses) {
  vehicle->SetHasFuel(false);
  EXPECT_FALSE(vehicle->audioSource->isPlaying());
  Hold(1, 0, 2);
  EXPECT_LT(std::abs(Speed(*vehicle)), 0.3f);
  Hold(-1, 0, 3);
  EXPECT_LT(Speed(*vehicle), -1);
}

TEST_F(ControllerTest, NothingDrivesWhileInputIsInactiveOrAfterDisable) {
  gameInput->isInputActive = false;
  Hold(1, 0, 1);
  EXPECT_LT(std::abs(Speed(*vehicle)), 0.2f);
  EXPECT_FALSE(vehicle->accelerate) << "flags are not refreshed while input is off";

  gameInput->isInputActive = true;
  // Disable switches off both the input and the controller. The input is turned back on below so
  // that only the disabled controller can be what keeps the vehicle still.
  vehicle->Disable();
  EXPECT_FALSE(gameInput->isInputActive);
  EXPECT_FALSE(vehicle->enabled());
  EXPECT_FLOAT_EQ(vehicle->audioSource->pitch, 1);
  gameInput->isInputActive = true;  // the controller itself stays off
  Hold(1, 0, 1);
  EXPECT_LT(std::abs(Speed(*vehicle)), 0.2f);
}

TEST_F(ControllerTest, BrakeTorqueGrowsWithForwardSpeed) {
  vehicle->reverseTorque = 20;
  vehicle->brakeTorque = 100;
  vehicle->brakeConstant = 5;
  const struct {
    float speed, torque;
  } cases[] = {{0, 20}, {-3, 20}, {5, 56.79f}, {20, 97.88f}};
  // The expected values fit reverseTorque + brakeTorque * exp(-brakeConstant / speed): at 5 m/s
  // that is 20 + 100 * exp(-1) = 56.79, at 20 m/s 20 + 100 * exp(-0.25) = 97.88. At zero or
  // backward speed only reverseTorque remains, which also avoids dividing by zero.
  for (const auto& c : cases) {
    vehicle->body->SetVelocity({0, 0, c.speed});
    EXPECT_NEAR(vehicle->CalculateBrakeTorque(), c.torque, 0.01f) << "at " << c.speed << " m/s";
  }
}

// Lean back (rightLeft -1) turns the nose up, a negative rotation about x; lean forward
// the other way. Measured against a vehicle falling with no input.
TEST_F(ControllerTest, LeaningInTheAirPitchesTheChassis) {
  const auto turned = [&](float rightLeft) {
    Motorcycle_Controller* flying = SpawnInTheAir();
    // Read after the spawn, because the lean held by the previous call still acts during the new
    // vehicle's first frame.
    const float before = flying->body->angularVelocity().x;
    Hold(0, rightLeft, 0.2);
    const float change = flying->body->angularVelocity().x - before;
    // The extra step lets the destruction take effect before the next vehicle is spawned at the
    // same place.
    platform::Destroy(&flying->gameObject());
    Step();
    return change;
  };
  const float neutral = turned(0);
  EXPECT_LT(turned(-1), neutral - 1);
  EXPECT_GT(turned(1), neutral + 1);
}

TEST_F(ControllerTest, BrakingWhileLeaningInTheAirLeansTwiceAsHard) {
  const auto turnRate = [&](float forwardBackward) {
    Motorcycle_Controller* flying = SpawnInTheAir();
    // Has to follow the spawn, since the first frame applies the normal chassis cap and would
    // overwrite this value.
    flying->body->SetMaxAngularVelocity(100);  // measure the torque, not the cap
    const float before = flying->body->angularVelocity().x;
    Hold(forwardBackward, -1, 0.1);
    const float turned = flying->body->angularVelocity().x - before;
    platform::Destroy(&flying->gameObject());
    Step();
    return turned;
  };
  const float leanOnly = turnRate(0);
  // Both rates have the same sign, so the quotient is positive, and it compares the torques
  // directly because both runs last 0.1 s.
  EXPECT_NEAR(turnRate(-1) / leanOnly, 2, 0.25f);
}

// Only wheel 0 of the driven pair spins up, and only below its limit.
TEST_F(ControllerTest, ThrottleSpinsTheDrivenWheelsBelowTheirLimit) {
  using Drive = Motorcycle_Controller::eWheelDriveType;
  const struct {
    Drive drive;
    float startSpin;
    bool rearGains, frontGains;
  } cases[] = {
      {Drive::REAR_WD, 0, true, false},   {Drive::FRONT_WD, 0, false, true}, {Drive::FOUR_WD, 0, true, true},
      {Drive::NONE, 0, false, false},     {Drive::REAR_WD, 60, false, false},
  };
  for (const auto& c : cases) {
    Motorcycle_Controller* flying = SpawnInTheAir();
    flying->wheelDriveType = c.drive;
    flying->maxDriveWheelVelocity = 50;
    // Overwrites any spin picked up in the first frame, when the throttle of the previous case is
    // still held.
    flying->rearWheelRB.front()->SetAngularVelocity({c.startSpin, 0, 0});
    flying->frontWheelRB.front()->SetAngularVelocity({c.startSpin, 0, 0});
    Hold(1, 0, 0.1);
    EXPECT_EQ(RearSpin(*flying) > c.startSpin + 1, c.rearGains) << static_cast<int>(c.drive) << " " << c.startSpin;
    EXPECT_EQ(FrontSpin(*flying) > c.startSpin + 1, c.frontGains) << static_cast<int>(c.drive) << " " << c.startSpin;
    platform::Destroy(&flying->gameObject());
    Step();
  }
}

// The ground lift pushes the chassis up in proportion to |a_y| of the device reading.
// Measured on a vehicle that is falling but told it is on the ground, so nothing else
// pushes it: the upward velocity gained over free fall scales with the reading.
TEST_F(ControllerTest, GroundLiftScalesWithTheAccelerometerReading) {
  const auto liftGained = [&](Vec3 reading) {
    input.SetAcceleration(reading);
    Motorcycle_Controller* falling = Spawn(kStarter, {0, 60, 60});
    Step();
    for (const auto& wheel : falling->groundDetect) wheel->onGround = true;  // counted as on the ground
    falling->inAir = false;
    // Without ground rotation the lean cannot pitch the chassis, which would mix turning into the
    // measured lift.
    falling->inGroundRotationSpeed = 0;
    falling->body->SetVelocity({0, 0, 15});
    const float before = falling->body->velocity().y;
    Hold(0, -1, 0.2);  // lean back on the ground: the lift alone
    const float gained = falling->body->velocity().y - before;
    platform::Destroy(&falling->gameObject());
    Step();
    return gained;
  };
  // With a_y at 0 this run holds gravity's share alone; subtracting it from the others leaves just
  // the lift.
  const float freeFall = liftGained({0, 0, -1});  // lying flat: no lift
  const float held = liftGained(vehicle_test::kHeldReading) - freeFall;
  const float half = liftGained(vehicle_test::kHeldReading * 0.5f) - freeFall;
  // Keeps the divisor of the next check well away from zero, where the ratio would mean nothing.
  // Halving the reading halves a_y, hence the expected 0.5.
  EXPECT_GT(held, 0.2f);
  EXPECT_NEAR(half / held, 0.5f, 0.08f);
}

TEST_F(ControllerTest, EnginePitchAndSmokeFollowTheThrottle) {
  // Spawned away from the settled vehicle and stepped once, so that the start-of-race rev is still
  // in charge of its pitch.
  Motorcycle_Controller* fresh = Spawn(kStarter, {0, 0, 20});
  Step();
  EXPECT_FLOAT_EQ(fresh->pitch, 0) << "the start-of-race rev owns the pitch";
  EXPECT_FLOAT_EQ(fresh->smokePS->emissionRate, fresh->maxEmitSmoke);

  fresh->isPitching = false;
  Step();
  EXPECT_FLOAT_EQ(fresh->pitch, fresh->minPitch) << "clamped up at once when idle";
  EXPECT_FLOAT_EQ(fresh->smokePS->emissionRate, fresh->minEmitSmoke);
  EXPECT_FLOAT_EQ(fresh->smokePS->startSize, fresh->minSizeSmoke);

  gameInput->forwardBackward = 1;
  Step(31);  // one frame to see the button, then 30 frames of rise
  // At 60 frames a second, 30 frames are 0.5 s, so the pitch has climbed by half of pitchVelocity.
  EXPECT_NEAR(fresh->pitch, fresh->minPitch + fresh->pitchVelocity * 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(fresh->audioSource->pitch, fresh->pitch);
  EXPECT_FLOAT_EQ(fresh->smokePS->startSize, fresh->maxSizeSmoke);
  Advance(5);
  EXPECT_FLOAT_EQ(fresh->pitch, fresh->maxPitch);
}

TEST_F(ControllerTest, StopMovementAndWinState) {
  Hold(1, 0, 1);
  // No frame runs between this and WinState, so the zero velocity below comes from the call itself
  // and not from coasting. The animation is checked only after a step.
  gameInput->forwardBackward = 0;
  vehicle->WinState();
  EXPECT_EQ(vehicle->body->velocity(), Vec3::zero());
  EXPECT_FLOAT_EQ(vehicle->body->drag(), 1.5f);
  EXPECT_TRUE(vehicle->brake);
  Step();
  EXPECT_TRUE(vehicle->driver->IsPlaying("motorcycle_win"));
}

TEST_F(ControllerTest, ThrottlePitchSwellsOnceThenHandsThePitchToTheVehicle) {
  // Puts the vehicle back under the rev's control, so that the later false can only come from
  // ThrottlePitch finishing.
  vehicle->isPitching = true;
  platform::GameObject* hud = platform::GameObject::Create("hud");
  auto* rev = hud->AddComponent<ThrottlePitch>();
  rev->Pitching(*vehicle->audioSource, 1);
  Advance(0.5);
  // Halfway through the one-second swell the pitch is near its peak of 3.
  EXPECT_NEAR(vehicle->audioSource->pitch, 3, 0.05f);
  EXPECT_TRUE(vehicle->isPitching);
  // Brings the total to 1.05 s, just past the end of the swell, where the pitch returns to
  // minPitch and the flag is released.
  Advance(0.55);
  EXPECT_FALSE(vehicle->isPitching);
  EXPECT_FLOAT_EQ(vehicle->audioSource->pitch, vehicle->minPitch);
  Step();
  EXPECT_EQ(platform::GameObject::Find("hud"), nullptr) << "a race needs the rev once";
}

}  // namespace
