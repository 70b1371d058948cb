/*
 * Applies upgrade levels to spawned vehicles and compares the resulting torque, fork travel, tyre
 * material, front wheel mass and tank size with the vehicle's specs. LoadUpgrades takes the levels
 * directly, in the order engine, suspension, wheel, wheel drive, gas; autoLoadUpgrade takes them
 * from PlayerData, in the same order. PlayerData's levels are shared static state, so the fixture
 * empties them around each test. A level of -1 marks an upgrade slot that the kind of vehicle does
 * not have.
 */
#include "vehicle/UpgradeManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/settings.h"
#include "vehicle_test_scene.h"

using platform::HingeJoint;
using platform::JointLimits;
using platform::SphereCollider;
using vehicle_test::AllContent;
using vehicle_test::VehicleTest;

namespace {

// These are slots in AllContent(), one for each form factor, because the three kinds accept
// different upgrades.
constexpr int kMotorbike = 0;
constexpr int kCar = 2;
constexpr int kHovercraft = 21;

class UpgradeManagerTest : public VehicleTest {
 protected:
  // Clears the stored levels first, since they are static and would otherwise carry over from
  // another test.
  void SetUp() override {
    PlayerData::upgradeLevel = {};
    const ContentLoad<UpgradeManager*> added = VehicleBuilder::AddUpgradeManager(*platform::GameObject::Create("race"));
    ASSERT_TRUE(added.ok()) << added.error;
    upgrades = added.value;
  }
  void TearDown() override {
    PlayerData::upgradeLevel = {};
    VehicleTest::TearDown();
  }

  // Spaces slots 10 m apart along z, so that vehicles of different slots in one test do not
  // overlap: slot 2 stands at z = 20, slot 21 at z = 210. carIdx gets the slot number, the same
  // index under which the tests store levels.
  Motorcycle_Controller* SpawnSlot(int slot) {
    Motorcycle_Controller* vehicle = Spawn(slot, {0, 0, 10.0f * static_cast<float>(slot)});
    vehicle->carIdx = slot;
    return vehicle;
  }

  // Returns a copy, so limits read before an upgrade stay as they were for the later comparison.
  static JointLimits Limits(const platform::Ref<platform::GameObject>& fork) {
    return fork->GetComponent<HingeJoint>()->limits;
  }
  static const VehicleSpecs& SpecsOf(int slot) { return AllContent()[static_cast<std::size_t>(slot)].specs; }

  UpgradeManager* upgrades = nullptr;
};

TEST_F(UpgradeManagerTest, EngineMovesTorqueAndSpinLimitAcrossTheSpecRange) {
  const VehicleSpecs& specs = SpecsOf(kCar);
  Motorcycle_Controller* car = SpawnSlot(kCar);
  // The fraction is level / 15, so level 6 gives 0.4. Going from 15 back down to 6 on the same car
  // also shows that each load starts from the specs and not from the previous result.
  const struct {
    int level;
    float fraction;
  } cases[] = {{0, 0}, {15, 1}, {6, 0.4f}};
  for (const auto& c : cases) {
    upgrades->LoadUpgrades(*car, c.level, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(car->driveTorque, specs.engineMinTorque + (specs.engineMaxTorque - specs.engineMinTorque) * c.fraction);
    EXPECT_FLOAT_EQ(car->maxDriveWheelVelocity,
                    specs.engineMinVelocity + (specs.engineMaxVelocity - specs.engineMinVelocity) * c.fraction);
  }
  EXPECT_EQ(upgrades->maxTorque, specs.engineMaxTorque);
}

// Rear forks swing to +L, front forks to -L; motorcycles keep their template travel and
// a hovercraft's -1 marker extrapolates below the minimum.
TEST_F(UpgradeManagerTest, SuspensionSetsForkTravelExceptOnMotorcycles) {
  // Mirrors the expected formula: level 0 gives the minimum and level 15 the maximum. Level -1
  // gives the minimum less one fifteenth of the range, as nothing clamps it.
  const auto travel = [](int slot, int level) {
    const VehicleSpecs& specs = SpecsOf(slot);
    return specs.suspensionMinLimit + (specs.suspensionMaxLimit - specs.suspensionMinLimit) * level / 15.0f;
  };
  const struct {
    int slot, level;
    bool applied;
  } cases[] = {{kCar, 15, true}, {kCar, 0, true}, {kHovercraft, -1, true}, {kMotorbike, 15, false}};
  for (const auto& c : cases) {
    Motorcycle_Controller* vehicle = SpawnSlot(c.slot);
    const JointLimits rearBefore = Limits(vehicle->rearForks.front());
    const JointLimits frontBefore = Limits(vehicle->frontForks.front());
    upgrades->LoadUpgrades(*vehicle, 0, c.level, 0, 0, 0);
    const JointLimits rear = Limits(vehicle->rearForks.front());
    const JointLimits front = Limits(vehicle->frontForks.front());
    if (c.applied) {
      const float L = travel(c.slot, c.level);
      EXPECT_FLOAT_EQ(rear.min, L) << "slot " << c.slot;
      EXPECT_FLOAT_EQ(rear.max, 0);
      EXPECT_FLOAT_EQ(front.min, -L);
      EXPECT_FLOAT_EQ(front.max, 0);
    } else {
      EXPECT_EQ(rear.min, rearBefore.min);
      EXPECT_EQ(rear.max, rearBefore.max);
      EXPECT_EQ(front.min, frontBefore.min);
    }
    // Holds for the motorcycle as well, whose limits were left alone.
    EXPECT_TRUE(vehicle->rearForks.front()->GetComponent<HingeJoint>()->useLimits);
  }
}

TEST_F(UpgradeManagerTest, WheelGivesTheRearWheelsTheMaterialOfTheLevel) {
  // Levels are clamped to the range of materials, so 40 gives material 15 and -1 gives material 0.
  // On the hovercraft the rear wheels must keep the material they had.
  const struct {
    int slot, level, material;  // -1: untouched
  } cases[] = {{kMotorbike, 5, 5}, {kCar, 15, 15}, {kCar, 40, 15}, {kCar, -1, 0}, {kHovercraft, 5, -1}};
  for (const auto& c : cases) {
    Motorcycle_Controller* vehicle = SpawnSlot(c.slot);
    const auto before = vehicle->rearWheels.front()->GetComponent<SphereCollider>()->sharedMaterial();
    upgrades->LoadUpgrades(*vehicle, 0, 0, c.level, 0, 0);
    for (const auto& wheel : vehicle->rearWheels) {
      const auto& material = wheel->GetComponent<SphereCollider>()->sharedMaterial();
      EXPECT_EQ(material, c.material < 0 ? before : upgrades->physicMaterials[c.material])
          << "slot " << c.slot << " level " << c.level;
    }
  }
}

TEST_F(UpgradeManagerTest, WheelDriveSetsFrontGripAndMassOnTheFrontWheelsOnly) {
  Motorcycle_Controller* car = SpawnSlot(kCar);
  // Friction runs from 0 to 8 and mass from 5 to 12 over 15 levels. Level 3 is a fifth of the way:
  // 8 / 5 = 1.6 and 5 + 7 / 5 = 6.4.
  const struct {
    int level;
    float friction, mass;
  } cases[] = {{0, 0, 5}, {15, 8, 12}, {3, 1.6f, 6.4f}};
  for (const auto& c : cases) {
    upgrades->LoadUpgrades(*car, 0, 0, 0, c.level, 0);
    for (const auto& wheel : car->frontWheels) {
      auto* collider = wheel->GetComponent<SphereCollider>();
      EXPECT_FLOAT_EQ(collider->material().staticFriction, c.friction);
      // Only static friction follows the level; dynamic friction stays that of the shared front
      // material.
      EXPECT_FLOAT_EQ(collider->material().dynamicFriction,
                      upgrades->physicMaterials[UpgradeManager::kFrontWheelMaterial]->dynamicFriction);
      EXPECT_FLOAT_EQ(wheel->GetComponent<platform::Rigidbody>()->mass(), c.mass);
    }
  }
  EXPECT_FLOAT_EQ(upgrades->physicMaterials[UpgradeManager::kFrontWheelMaterial]->staticFriction, 0)
      << "the shared front material itself is never changed";
  EXPECT_NE(car->rearWheels.front()->GetComponent<platform::Rigidbody>()->mass(), 12);
}

TEST_F(UpgradeManagerTest, GasSizesTheTankWithTheVehicleMultiplier) {
  for (const int slot : {kMotorbike, kCar, kHovercraft}) {
    Motorcycle_Controller* vehicle = SpawnSlot(slot);
    const float multiplier = SpecsOf(slot).fuelTankMultiplier;
    // Both ends of the range are checked on one vehicle, 120 at level 0 and 300 at level 15, each
    // times the vehicle's own multiplier. The second load must replace the first tank size, not
    // add to it.
    upgrades->LoadUpgrades(*vehicle, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(vehicle->fuelTank, 120 * multiplier);
    upgrades->LoadUpgrades(*vehicle, 0, 0, 0, 0, 15);
    EXPECT_FLOAT_EQ(vehicle->fuelTank, 300 * multiplier);
  }
}

TEST_F(UpgradeManagerTest, AvailabilityCheckMarksTheMissingSlotsInStoreAndMemory) {
  const struct {
    VehicleFormFactor form;
    bool noSuspension, noWheel;
  } cases[] = {{VehicleFormFactor::Car, false, false},
               {VehicleFormFactor::Motorcycle, true, false},
               {VehicleFormFactor::Hovercraft, true, true}};
  // Each case moves on to an index of its own (3, 4, 5), so keys written for one vehicle cannot
  // answer for the next.
  int carIdx = 3;
  for (const auto& c : cases) {
    PlayerData::upgradeLevel[carIdx] = PlayerData::UpgradeLevels{4, 4, 4, 4, 4};
    upgrades->carIdx = carIdx;
    upgrades->AvailabilityCheck(c.form);
    const std::string idx = std::to_string(carIdx);
    // 7 is the fallback for a missing key, so reading 7 proves that nothing was written, while -1
    // must have been stored.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Suspension" + idx, 7), c.noSuspension ? -1 : 7);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Wheel" + idx, 7), c.noWheel ? -1 : 7);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Engine" + idx, 7), 7);
    // The copy in memory must agree with the store: suspension is the second entry and wheel the
    // third, and the other levels stay at 4.
    const PlayerData::UpgradeLevels expected{4, c.noSuspension ? -1 : 4, c.noWheel ? -1 : 4, 4, 4};
    EXPECT_EQ(*PlayerData::upgradeLevel[carIdx], expected);
    ++carIdx;
  }
}

TEST_F(UpgradeManagerTest, RaceSetUpAppliesTheStoredLevelsThroughTheSameArray) {
  // The suspension level of 3 is deliberately one that a motorcycle cannot have; loading must turn
  // it into -1.
  PlayerData::upgradeLevel[kMotorbike] = PlayerData::UpgradeLevels{15, 3, 2, 0, 15};
  Motorcycle_Controller* bike = SpawnSlot(kMotorbike);
  upgrades->autoLoadUpgrade(*bike);
  // Compares addresses, not values: the controller has to point into PlayerData's own array, so
  // that both see the same levels.
  EXPECT_EQ(bike->upgradesLevel, &*PlayerData::upgradeLevel[kMotorbike]);
  EXPECT_FLOAT_EQ(bike->driveTorque, SpecsOf(kMotorbike).engineMaxTorque);
  EXPECT_FLOAT_EQ(bike->fuelTank, 300 * SpecsOf(kMotorbike).fuelTankMultiplier);
  const auto& rearMaterial = bike->rearWheels.front()->GetComponent<SphereCollider>()->sharedMaterial();
  ASSERT_NE(rearMaterial, nullptr) << "the stored tyre level gives the rear wheel a material";
  EXPECT_EQ(rearMaterial, upgrades->physicMaterials[2]);
  EXPECT_EQ((*bike->upgradesLevel)[1], -1) << "a motorcycle has no suspension slot";
  // The fallback here is 0, so -1 can only come from a stored value.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Suspension0", 0), -1);

  // A vehicle without stored levels (never bought) drives at level 0 on its own array.
  Motorcycle_Controller* car = SpawnSlot(kCar);
  upgrades->autoLoadUpgrade(*car);
  EXPECT_TRUE(log.Contains("UpgradeManager: vehicle 2 has no stored upgrades; using level 0"));
  EXPECT_FLOAT_EQ(car->driveTorque, SpecsOf(kCar).engineMinTorque);
  // Falling back to level 0 must not create a stored entry for a vehicle that had none.
  EXPECT_FALSE(PlayerData::upgradeLevel[kCar].has_value());
}

// Unlike autoLoadUpgrade, LoadUpgrades changes only the vehicle's parts: the controller keeps its
// own array, still all zeros, even after a load with level 15 throughout.
TEST_F(UpgradeManagerTest, GarageSetUpLeavesTheControllersLevelsAlone) {
  Motorcycle_Controller* bike = SpawnSlot(kMotorbike);
  PlayerData::UpgradeLevels* own = bike->upgradesLevel;
  upgrades->LoadUpgrades(*bike, 15, 15, 15, 15, 15);
  EXPECT_EQ(bike->upgradesLevel, own);
  EXPECT_EQ(*own, (PlayerData::UpgradeLevels{}));
}

// On the flat: the fully upgraded engine clearly outruns the stock one.
TEST_F(UpgradeManagerTest, EngineLevelFifteenReachesAHigherTopSpeed) {
  // Runs one bike at full throttle for 40 × 0.25 = 10 s and returns the highest speed sampled, so
  // a dip at the end does not count against it.
  const auto topSpeed = [&](int engineLevel) {
    Motorcycle_Controller* bike = Spawn(kMotorbike);
    upgrades->LoadUpgrades(*bike, engineLevel, 0, 0, 0, 0);
    Settle(*bike, 0.5);
    gameInput->forwardBackward = 1;
    float top = 0;
    for (int i = 0; i < 40; ++i) {
      Advance(0.25);
      top = std::max(top, Speed(*bike));
    }
    // The input object outlives the bike. Without this reset the next bike would have the throttle
    // open while it is meant to settle.
    gameInput->forwardBackward = 0;
    // Both runs spawn at the same spot, so the first bike has to be gone, with a frame for its
    // removal, before the second arrives.
    platform::Destroy(&bike->gameObject());
    Step();
    return top;
  };
  const float stock = topSpeed(0);
  const float tuned = topSpeed(15);
  // Makes sure the stock bike really drove; with a speed near zero the comparison below would mean
  // little.
  EXPECT_GT(stock, 5);
  EXPECT_GT(tuned, stock * 1.3f) << "stock " << stock << " m/s, tuned " << tuned << " m/s";
}

}  // namespace
