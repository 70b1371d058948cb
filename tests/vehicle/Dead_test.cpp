#include <gtest/gtest.h>

#include "controls/GameInput.h"
#include "race/Life.h"
#include "vehicle/RagdollReference.h"
#include "vehicle/cliff_race_scene.h"

using namespace platform;
using LoseState = GameManager::LoseState;

namespace {

using vehicle_test::CliffRace;

bool RiderThrown(const Motorcycle_Controller& vehicle) {
  const auto* ragdoll = vehicle.GetComponent<RagdollReference>();
  if (!ragdoll || ragdoll->ragdollRB.empty()) return false;
  for (const auto& part : ragdoll->ragdollRB) {
    if (!part || part->isKinematic()) return false;
  }
  for (const auto& collider : ragdoll->colliders) {
    if (!collider->enabled() || collider->isTrigger()) return false;
  }
  return vehicle.driver->transform().parent() == nullptr && !vehicle.driver->enabled();
}

// Drives off the plateau and rides the fall upside down: the rider's head meets the
// ground and the dead zone ends the run.
TEST_F(CliffRace, LandingOnTheRoofEndsTheRunWithACrash) {
  GameManager& race = StartOnPlateau();
  const int heartsBefore = race.life->currentLife;
  DriveOffTheEdge();
  FlyHolding(180);
  Step(2);
  ASSERT_TRUE(race.isDead);
  EXPECT_EQ(race.loseState, LoseState::Crash);
  EXPECT_TRUE(race.isFinish);
  EXPECT_FALSE(vehicle().enabled());
  EXPECT_FALSE(GameInput::instance()->isInputActive);
  EXPECT_EQ(race.life->currentLife, heartsBefore - 1);
  EXPECT_TRUE(RiderThrown(vehicle()));
  EXPECT_TRUE(vehicle().blobDriver->activeSelf());
  EXPECT_TRUE(gui().deadFX->isPlaying());
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::Rider, LayerMask::Vehicle));
  EXPECT_FALSE(vehicle().bonusText->gameObject().activeSelf());

  // The ragdoll falls under physics on its own.
  const Transform& hips = *vehicle().driver->transform().Find("Driver_Bip001");
  const Vec3 thrownAt = hips.position();
  Advance(1);
  EXPECT_GT(Distance(hips.position(), thrownAt), 0.05f);
}

class DeadTest : public race_test::RaceTest {};

// The forward speed the wreck's kicks give the whole vehicle, m/s.
float KickedForwardSpeed(const Motorcycle_Controller& vehicle) {
  const auto* ragdoll = vehicle.GetComponent<RagdollReference>();
  float mass = 0;
  for (const auto& part : ragdoll->vehicleRigidbodies) mass += part->mass();
  return RagdollReference::kWreckKick.z * static_cast<float>(ragdoll->vehicleRigidbodies.size()) / mass;
}

bool CrashWheelsOut(const Motorcycle_Controller& vehicle) {
  for (const auto& collider : vehicle.wheelColliders) {
    if (!collider->activeInHierarchy()) return false;
  }
  return true;
}

// Each lose state as its detectors end the run: lose state first, then the routine.
// A crash or a drowning kicks the wreck up and forward; a crash also puts the flat
// tyres on (the wheels stop rolling like balls).
TEST_F(DeadTest, EveryLoseStateEndsTheRunItsOwnWay) {
  struct Case {
    LoseState state;
    bool ragdoll, deadSound, blobDriver, stopped, kicked, crashWheels;
    float enginePitch;  // 0: the vehicle's own minPitch
  } const cases[] = {
      {LoseState::Crash, true, true, true, false, true, true, 0},
      {LoseState::Drown, true, false, false, false, true, false, 0.4f},
      {LoseState::Fuel, false, false, false, true, false, false, 0},
      {LoseState::Lose, false, false, false, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    GameManager& race = Started();
    Motorcycle_Controller& vehicle = *race.mc;
    const float minPitch = vehicle.minPitch;
    ASSERT_EQ(vehicle.wheelColliders.size(), vehicle.frontWheels.size() + vehicle.rearWheels.size());
    EXPECT_FALSE(vehicle.wheelColliders.front()->activeInHierarchy()) << "no flat tyre while driving";
    StopAllSounds();
    race.Lose(c.state);
    vehicle.Dead();
    Step();
    const float kick = KickedForwardSpeed(vehicle);
    EXPECT_NEAR(vehicle.body->velocity().z, c.kicked ? kick : 0, kick / 2);
    EXPECT_EQ(CrashWheelsOut(vehicle), c.crashWheels);
    EXPECT_TRUE(race.isFinish);
    EXPECT_FALSE(vehicle.enabled());
    EXPECT_EQ(RiderThrown(vehicle), c.ragdoll);
    EXPECT_EQ(vehicle.driver->transform().parent() == nullptr, c.ragdoll);
    EXPECT_EQ(gui().deadFX->isPlaying(), c.deadSound);
    EXPECT_EQ(vehicle.blobDriver->activeSelf(), c.blobDriver);
    EXPECT_FLOAT_EQ(vehicle.audioSource->pitch, c.enginePitch > 0 ? c.enginePitch : minPitch);
    EXPECT_FLOAT_EQ(vehicle.audioSource->maxDistance, 120);
    EXPECT_EQ(vehicle.body->drag() == 1.5f, c.stopped);
    EXPECT_EQ(GameInput::instance()->enabled(), !c.stopped);
    engine.DestroyAllObjects(true);
  }
}

TEST_F(DeadTest, ASecondCallTakesNoFurtherHeart) {
  GameManager& race = Started();
  const int heartsBefore = race.life->currentLife;
  race.Lose(LoseState::Crash);
  race.mc->Dead();
  race.mc->Dead();
  EXPECT_EQ(race.life->currentLife, heartsBefore - 1);
}

}  // namespace
