/*
 * Drops crates onto the rollcage of a car in a running race and checks what a hit costs: one point
 * of cage health, one heart, a red blink and a spell of invincibility. The race tests first put
 * the car on the ground with StartWithRollcage, then let DropCrate and the clock drive everything
 * else, reading the outcome from the handler, the hearts, the log and the sound effects. Two
 * further tests build a small jointed hierarchy by hand and check when the child leaves its
 * parent.
 */
#include <gtest/gtest.h>

#include <string>

#include "race/Life.h"
#include "race/race_test_scene.h"
#include "vehicle/RollcageHandler.h"
#include "vehicle/SafeJointChild.h"

using namespace platform;

namespace {

constexpr int kRollcageSlot = 2;  // a car whose content gives it a rollcage

class RollcageTest : public race_test::RaceTest {
 protected:
  // Must run before DropCrate, which looks up the cage on the race's current vehicle. The returned
  // reference belongs to that vehicle.
  RollcageHandler& StartWithRollcage() {
    Started(kRollcageSlot);
    Advance(0.5);  // settled on the ground
    auto* handler = gm->mc->GetComponent<RollcageHandler>();
    EXPECT_NE(handler, nullptr);
    return *handler;
  }

  // A crate dropped from just above the cage; it falls into the hit volume. The one
  // before is cleared away, so each crate meets the cage itself.
  void DropCrate(const std::string& tag = "Untagged") {
    if (crate) Destroy(crate);
    // Looked up at each drop, so the crate starts above wherever the car stands at that moment.
    const Vec3 cage = gm->mc->body->transform().Find("rollcage")->position();
    ConstructionScope scope;
    crate = GameObject::Create("crate");
    crate->SetTag(tag);
    crate->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    crate->AddComponent<Rigidbody>()->SetMass(1);
    // The crate is 0.3 m high, so its underside starts 1.05 m above the cage's origin. A free fall
    // of 1.2 m at 9.81 m/s² takes about 0.5 s, which is why the tests allow 0.6 s for a hit.
    crate->transform().SetPosition(cage + Vec3{0, 1.2f, 0});
  }

  int hearts() const { return gm->life->currentLife; }

  // The crate dropped last; null until the first drop.
  GameObject* crate = nullptr;
};

TEST_F(RollcageTest, OnlyVehiclesWithARollcageInTheirContentGetOne) {
  for (int slot = 0; slot < static_cast<int>(vehicle_test::AllContent().size()); ++slot) {
    const GameObject* vehicle = Instantiate(*VehicleBuilder::PlayerTemplate(vehicle_test::AllContent()[static_cast<std::size_t>(slot)], vehicle_test::Stunts()));
    // Both sides are compared as booleans, so a missing cage and an unexpected one both fail, and
    // the slot is printed.
    EXPECT_EQ(vehicle->GetComponent<RollcageHandler>() != nullptr,
              vehicle_test::AllContent()[static_cast<std::size_t>(slot)].body.rollcage.has_value())
        << slot;
  }
}

TEST_F(RollcageTest, TwoHitsWearTheCageAwayWithInvincibilityBetween) {
  RollcageHandler& cage = StartWithRollcage();
  const int heartsBefore = hearts();
  // Fatal on mismatch, because every later count starts from two points of health.
  ASSERT_EQ(cage.RollcageHealth(), 2);
  EXPECT_EQ(cage.blinkingInOutNumber, 6);
  // The visible part follows the health: part 0 at health 2, part 1 at health 1, neither at health
  // 0.
  EXPECT_TRUE(cage.rollcageParts[0]->gameObject().activeSelf());
  EXPECT_TRUE(cage.detector->gameObject().activeInHierarchy());

  DropCrate();
  Advance(0.6);
  EXPECT_EQ(cage.RollcageHealth(), 1);
  EXPECT_EQ(hearts(), heartsBefore - 1);
  EXPECT_TRUE(cage.isRollcageInvincible);
  EXPECT_FALSE(cage.rollcageParts[0]->gameObject().activeSelf());
  EXPECT_TRUE(cage.rollcageParts[1]->gameObject().activeSelf());
  EXPECT_EQ(cage.activeRollcage.get(), cage.rollcageParts[1].get());
  EXPECT_TRUE(log.Contains("Rollcage damaged! Health: 1"));
  EXPECT_EQ(log.Count("Rollcage is invincible!"), 1u) << "once per hit, not once per frame";
  EXPECT_TRUE(gui().impactFX->isPlaying());

  DropCrate();  // inside the invincibility
  Advance(1);
  // Unchanged health and hearts show that the second crate did nothing while the invincibility
  // ran.
  EXPECT_EQ(cage.RollcageHealth(), 1);
  EXPECT_EQ(hearts(), heartsBefore - 1);

  // The first crate was dropped 0.6 + 1 + 4 = 5.6 s ago and hit within the first 0.6 s, so at
  // least 5 s have passed whenever exactly it landed.
  Advance(4);  // 5 s after the hit
  EXPECT_FALSE(cage.isRollcageInvincible);
  EXPECT_TRUE(log.Contains("Rollcage is no longer invincible."));
  EXPECT_TRUE(cage.detector->gameObject().activeSelf());

  DropCrate();
  Advance(0.6);
  // The log is not cleared along the way, so a total of 2 also proves that the crate dropped
  // during the invincibility started no new spell.
  EXPECT_EQ(log.Count("Rollcage is invincible!"), 2u);
  EXPECT_EQ(cage.RollcageHealth(), 0);
  EXPECT_EQ(hearts(), heartsBefore - 2);
  EXPECT_FALSE(cage.rollcageParts[0]->gameObject().activeSelf());
  EXPECT_FALSE(cage.rollcageParts[1]->gameObject().activeSelf());
  EXPECT_EQ(cage.activeRollcage.get(), nullptr);
  // Waits out another 5 s after the last hit before looking at the collider and the detector.
  Advance(5);
  EXPECT_FALSE(cage.rollcageMeshCollider->enabled());
  EXPECT_FALSE(cage.detector->gameObject().activeSelf());
}

TEST_F(RollcageTest, AHitBlinksTheVehicleRedAndRestoresItsColour) {
  RollcageHandler& cage = StartWithRollcage();
  // Read before the drop, as the colour the vehicle has to return to.
  const Color body = cage.vehicle->material().color;
  DropCrate();
  // Goes frame by frame to stop on the very frame the health falls, while the red is still
  // showing. The limit of 120 frames ends the loop if no hit comes, and the next check then fails.
  for (int i = 0; i < 120 && cage.RollcageHealth() == 2; ++i) Step();
  ASSERT_EQ(cage.RollcageHealth(), 1);
  EXPECT_EQ(cage.vehicle->material().color, RollcageHandler::kDamageColour);
  // The active part has already been swapped by this frame, so it is the second part that blinks
  // here.
  EXPECT_EQ(cage.activeRollcage->material().color, RollcageHandler::kDamageColour);
  Advance(0.35);
  EXPECT_EQ(cage.vehicle->material().color, body);
  // Together with the 0.35 s above this is 3.95 s after the hit, by which time both colours must
  // be back for good.
  Advance(6 * 0.6);
  EXPECT_EQ(cage.vehicle->material().color, body);
  EXPECT_EQ(cage.activeRollcage->material().color, cage.baseRollcageColor);
}

TEST_F(RollcageTest, TaggedObjectsNeitherDamageNorSound) {
  RollcageHandler& cage = StartWithRollcage();
  const int heartsBefore = hearts();
  // Silences whatever is still playing, so an impact sound found later could only come from this
  // crate.
  StopAllSounds();
  DropCrate("Gas");
  Advance(1);
  EXPECT_EQ(cage.RollcageHealth(), 2);
  EXPECT_EQ(hearts(), heartsBefore);
  EXPECT_FALSE(gui().impactFX->isPlaying());
}

// Needs only the engine, as these tests use neither a race nor a vehicle.
class SafeJointChildTest : public EngineTest {};

TEST_F(SafeJointChildTest, LeavesTheHierarchyHeldByItsJointToTheParentBody) {
  GameObject* part = nullptr;
  Rigidbody* parentBody = nullptr;
  HingeJoint* joint = nullptr;
  {
    ConstructionScope scope;
    GameObject* parent = GameObject::Create("torso");
    parentBody = parent->AddComponent<Rigidbody>();
    part = GameObject::Create("head");
    part->transform().SetParent(&parent->transform(), false);
    part->transform().SetLocalPosition({0, 0.4f, 0});
    part->AddComponent<Rigidbody>();
    joint = part->AddComponent<HingeJoint>();
    // Added last, when the parent, both bodies and the joint are already in place for it to work
    // with.
    part->AddComponent<SafeJointChild>();
  }
  EXPECT_EQ(part->transform().parent(), nullptr);
  // The parent was never moved from the origin, so the local offset of 0.4 m is also the world
  // position, and leaving the hierarchy must not shift the part.
  EXPECT_EQ(part->transform().position(), Vec3(0, 0.4f, 0));
  EXPECT_EQ(joint->connectedBody(), parentBody);
  // The Indonesian message says that the part was detached from the hierarchy and that its joint
  // stays connected to the torso.
  EXPECT_TRUE(log.Contains("[SafeJointChild] Berhasil dilepas dari hierarki. Joint tetap terhubung ke: torso"));
}

TEST_F(SafeJointChildTest, WithoutAParentBodyItWarnsAndStays) {
  GameObject* parent = nullptr;
  GameObject* part = nullptr;
  {
    ConstructionScope scope;
    parent = GameObject::Create("frame");
    part = GameObject::Create("part");
    part->transform().SetParent(&parent->transform(), false);
    part->AddComponent<SafeJointChild>();
  }
  EXPECT_EQ(part->transform().parent(), &parent->transform());
  // The message says that no Rigidbody was found in the parent.
  EXPECT_TRUE(log.Contains("[SafeJointChild] Tidak menemukan Rigidbody di parent!"));
}

}  // namespace
