// The vehicle's item trigger on the real race scene: driving through the test modules
// collects every coin, the diamond and the can exactly once, a stopper zone takes grip
// while the throttle is held, a drum ends the run with a blast, the finish line starts
// the race end.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "race/ItemTrigger.h"
#include "race/ObjectReference.h"
#include "race/Player.h"
#include "race/TerrainModifier.h"
#include "race/race_test_scene.h"
#include "scenes/TrackModuleBuilder.h"

using namespace platform;

namespace {

class ItemTriggerTest : public race_test::RaceTest {
 protected:
  void Race(const std::vector<std::string>& names) {
    auto modules = LoadModuleSequence(names);
    ASSERT_TRUE(modules.ok()) << modules.error;
    RaceTrack track;
    track.modul = modules.value;
    Build(0, track);
    Advance(GameManager::kCountdownSeconds + 0.05);
    ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  }
  void DriveTo(float z, double maxSeconds = 30) {
    for (double t = 0; t < maxSeconds && !gm->isDead && gm->playerCar->transform().position().z < z; t += 1.0 / 60) {
      Step();
    }
  }
  float RearGrip() const { return gm->mc->rearWheels.front()->GetComponent<Collider>()->material().staticFriction; }
  ObjectReference& Module(std::size_t i) const { return *gm->activeModul.at(i)->GetComponent<ObjectReference>(); }
};

TEST(ItemTriggerCoinValue, ComesFromTheMarkerInTheName) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"item_coin_1pts", 1}, {"item_coin_5pts (2)", 5}, {"big_item_coin_10pts", 10}, {"coin", 0}};
  for (const auto& [name, value] : cases) EXPECT_EQ(ItemTrigger::CoinValue(name), value) << name;
}

TEST_F(ItemTriggerTest, EveryCoinTheDiamondAndTheCanAreCollectedOnce) {
  Race({"test/pickups", "test/plain"});
  const ObjectReference& pickups = Module(0);
  gm->gas = gm->maxGas / 2;
  DriveTo(62);
  EXPECT_EQ(gm->cash, 3 * 1 + 3 * 5 + 2 * 10);
  EXPECT_EQ(gui().coinText->text, std::to_string(gm->balance + gm->cash));
  for (const auto& coin : pickups.coins) EXPECT_FALSE(coin->activeSelf()) << coin->name();
  EXPECT_EQ(gm->diamond, 1);
  EXPECT_EQ(gui().diamondText->text, std::to_string(gm->diamondBalance + 1));
  EXPECT_FALSE(pickups.gas->activeSelf());
  EXPECT_GT(gm->gas, gm->maxGas * 0.9f);  // full at the can, a little burnt since
  EXPECT_TRUE(gm->availableFuel.empty());
  EXPECT_FALSE(gm->isDead);
}

// A balance at the top of the int range: the counters stay there as the run earns
// more, instead of wrapping round to a negative number.
TEST_F(ItemTriggerTest, ARichPlayersCountersStopAtTheTopOfTheRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  PlayerPrefs::SetInt("Cash", kMax - 5);
  PlayerPrefs::SetInt("Diamonds", kMax);
  Race({"test/pickups", "test/plain"});
  EXPECT_EQ(gui().coinText->text, std::to_string(kMax - 5));
  DriveTo(62);
  ASSERT_EQ(gm->cash, 38);
  ASSERT_EQ(gm->diamond, 1);
  EXPECT_EQ(gui().coinText->text, "2147483647");
  EXPECT_EQ(gui().diamondText->text, "2147483647");
}

TEST_F(ItemTriggerTest, ThePlayerMarkerKeepsWheelsOffThePickupsAndTheVehiclesPartsApart) {
  Race({"test/plain"});
  ASSERT_NE(Player::instance(), nullptr);
  EXPECT_EQ(Player::instance()->bikeControl.get(), gm->mc.get());
  for (const auto& [a, b] : Player::kIgnoredLayerPairs) EXPECT_TRUE(Physics::GetIgnoreLayerCollision(a, b)) << a << "/" << b;
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::Wheel, LayerMask::Coin));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::Vehicle, LayerMask::Coin));  // the chassis collects
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::Wheel, LayerMask::Default));
}

TEST_F(ItemTriggerTest, AStopperZoneTakesGripWhileTheThrottleIsHeldAndGivesItBackOnExit) {
  Race({"test/hazards", "test/plain"});
  const float grip = gm->mc->defaultRearFriction;
  ASSERT_GT(grip, 0);
  DriveTo(8);
  EXPECT_TRUE(gm->mc->inStopper);
  EXPECT_FLOAT_EQ(RearGrip(), 0.5f * grip);
  DriveTo(14);
  EXPECT_FALSE(gm->mc->inStopper);
  EXPECT_FLOAT_EQ(RearGrip(), grip);
}

TEST_F(ItemTriggerTest, AVehicleTheZonePrefersKeepsItsGripAndIsNeverTipped) {
  Race({"test/hazards", "test/plain"});
  auto* zone = FindObjectOfType<TerrainModifier>();
  ASSERT_NE(zone, nullptr);
  zone->preferredVehicles = {"someone_else", gm->mc->vehicleSpecs.vehicleName};
  const float grip = gm->mc->defaultRearFriction;
  DriveTo(8);
  ASSERT_TRUE(gm->mc->inStopper);
  EXPECT_FLOAT_EQ(RearGrip(), grip);
  EXPECT_EQ(gm->mc->body->GetComponent<ConstantForce>(), nullptr);
}

// The second zone starts while the vehicle is still in the first: only the first one
// changes the grip, and once it is left the grip is whole again for good.
TEST_F(ItemTriggerTest, ASecondZoneEnteredInsideTheFirstLeavesTheVehicleAlone) {
  Race({"test/stoppers", "test/plain"});
  const float grip = gm->mc->defaultRearFriction;
  DriveTo(13.5f);
  ASSERT_TRUE(gm->mc->inStopper);
  EXPECT_FLOAT_EQ(RearGrip(), 0.5f * grip) << "the first zone's share, not the second's";
  for (float z : {16.0f, 20.0f, 25.0f}) {
    DriveTo(z);
    EXPECT_FLOAT_EQ(RearGrip(), grip) << z;
  }
  EXPECT_FALSE(gm->mc->inStopper);
  EXPECT_EQ(gm->mc->body->GetComponent<ConstantForce>(), nullptr) << "the tilt went with the first zone";
}

TEST_F(ItemTriggerTest, ADrumEndsTheRunAsACrashAndPushesTheVehicle) {
  Race({"test/hazards", "test/plain"});
  DriveTo(40);
  ASSERT_TRUE(gm->isDead);
  EXPECT_EQ(gm->loseState, GameManager::LoseState::Crash);
  EXPECT_TRUE(gui().explosion.front()->isPlaying());
  Step(3);
  EXPECT_GT(gm->mc->body->velocity().y, 1);  // the blast lifts
}

// The dead trigger on the vehicle's seat, dropped into a water volume around the vehicle:
// a surface named as the contract says drowns, a renamed one (the water vehicle's) is
// plain ground and crashes.
TEST_F(ItemTriggerTest, WaterByItsContractNameDrownsAndRenamedWaterCrashes) {
  for (const auto& [name, expected] : {std::pair{"waterTop", GameManager::LoseState::Drown},
                                       std::pair{"Water Top", GameManager::LoseState::Crash}}) {
    engine.DestroyAllObjects(true);
    Step();
    Race({"test/plain"});
    Step();
    {
      ConstructionScope scope;
      GameObject* water = GameObject::Create(name);
      water->AddComponent<BoxCollider>()->SetSize({10, 10, 10});
      water->GetComponent<BoxCollider>()->SetIsTrigger(true);
      water->transform().SetPosition(gm->playerCar->transform().position());
    }
    Step(3);
    EXPECT_TRUE(gm->isDead) << name;
    EXPECT_EQ(gm->loseState, expected) << name;
  }
}

TEST_F(ItemTriggerTest, TheFinishLineStartsTheRaceEnd) {
  Race({"test/hazards", "test/plain"});
  for (Transform* child : gm->activeModul.front()->transform().children()) {
    if (child->gameObject().CompareTag("Drum")) child->gameObject().SetActive(false);
  }
  DriveTo(47);
  EXPECT_TRUE(gm->isFinish);
  EXPECT_TRUE(gm->isDead);
}

}  // namespace
