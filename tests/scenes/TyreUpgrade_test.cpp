// The tyre upgrade in the race the game builds: the stored tyre level picks the rear
// wheels' material from the wheel material content, and a better tyre grips the
// ground better (it spins less when the throttle is floored from a standstill).
#include <gtest/gtest.h>

#include <cmath>

#include "controls/DriveBot.h"
#include "platform/physics_body.h"
#include "platform/physics_colliders.h"
#include "platform/settings.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/VehicleContent.h"
#include "world_race_test.h"

using namespace platform;

namespace {

constexpr int kStarter = 0;
constexpr int kTopTyre = 15;

class TyreUpgradeTest : public WorldRaceTest {
 protected:
  // World1 with the starter's stored tyre at `level` (only an unlocked vehicle keeps levels).
  void LoadWithTyre(int level) {
    engine.DestroyAllObjects(true);
    Database::dataLoaded = false;
    PlayerPrefs::SetInt("Unlocked" + std::to_string(kStarter), 1);
    PlayerPrefs::SetInt("Wheel" + std::to_string(kStarter), level);
    Load(0, kStarter);
    Step();  // the race spawns its vehicle and applies the upgrades
    ASSERT_NE(gm->mc, nullptr);
  }

  // Metres the rear tyre's surface slides over the ground in the first seconds of full
  // throttle from the start: the rim's speed against the chassis' speed, summed per step.
  double LaunchWheelspinMetres() {
    EXPECT_NE(DriveBotSetup::Add(DriveBot::Mode::Throttle), nullptr);
    const auto& wheel = gm->mc->rearWheels.front();
    const Rigidbody& tyre = *wheel->GetComponent<Rigidbody>();
    const float radius = wheel->GetComponent<SphereCollider>()->radius();
    double slid = 0;
    for (double t = 0; t < GameManager::kCountdownSeconds + kLaunchSeconds; t += kFrameSeconds) {
      Step();
      slid += std::abs(tyre.angularVelocity().x * radius - gm->mc->body->velocity().z) * kFrameSeconds;
    }
    return slid;
  }

  static constexpr double kFrameSeconds = 1.0 / 60;
  static constexpr double kLaunchSeconds = 6;
};

TEST_F(TyreUpgradeTest, TheStoredTyreLevelGivesTheRearWheelsThatLevelsMaterial) {
  const ContentLoad<WheelMaterials> materials = VehicleContent::LoadWheelMaterials();
  ASSERT_TRUE(materials.ok()) << materials.error;
  for (const int level : {0, 7, kTopTyre}) {
    SCOPED_TRACE("tyre level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(LoadWithTyre(level));
    const PhysicMaterial& expected = materials.value.rear[static_cast<std::size_t>(level)];
    for (const auto& wheel : gm->mc->rearWheels) {
      const auto& material = wheel->GetComponent<SphereCollider>()->sharedMaterial();
      ASSERT_NE(material, nullptr) << "a rear wheel has the engine's default grip";
      EXPECT_FLOAT_EQ(material->staticFriction, expected.staticFriction);
      EXPECT_FLOAT_EQ(material->dynamicFriction, expected.dynamicFriction);
    }
  }
  EXPECT_GT(materials.value.rear[kTopTyre].staticFriction, materials.value.rear[0].staticFriction);
}

TEST_F(TyreUpgradeTest, TheTopTyreSpinsFarLessThanTheStockTyreOnALaunch) {
  ASSERT_NO_FATAL_FAILURE(LoadWithTyre(0));
  const double stock = LaunchWheelspinMetres();
  ASSERT_NO_FATAL_FAILURE(LoadWithTyre(kTopTyre));
  const double tuned = LaunchWheelspinMetres();
  EXPECT_GT(stock, 1) << "the stock tyre should spin on a floored launch";
  EXPECT_LT(tuned, stock / 2) << "stock " << stock << " m of wheelspin, top tyre " << tuned << " m";
}

}  // namespace
