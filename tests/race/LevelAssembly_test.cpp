// Level assembly on the real race scene: modules from content/modules/test laid from
// the object pool, recycled after the fourth, their pick-ups back on reuse, bridge and
// bark pieces rebuilt per lay, and an exhausted sequence that simply ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui.h"
#include "race/ObjectPool.h"
#include "race/ObjectReference.h"
#include "race/RotateForever.h"
#include "race/TrackBlocking.h"
#include "race/race_test_scene.h"
#include "scenes/TrackModuleBuilder.h"

using namespace platform;

namespace {

class LevelAssemblyTest : public race_test::RaceTest {
 protected:
  GameManager& BuildLevel(const std::vector<std::string>& names) {
    auto modules = LoadModuleSequence(names);
    EXPECT_TRUE(modules.ok()) << modules.error;
    RaceTrack track;
    track.modul = modules.value;
    return Build(0, track);
  }

  // Holds the throttle until the body is past z (or the time is up).
  void DriveTo(float z, double maxSeconds = 30) {
    ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
    for (double t = 0; t < maxSeconds && gm->playerCar->transform().position().z < z; t += 1.0 / 60) Step();
    ASSERT_GE(gm->playerCar->transform().position().z, z);
  }

  static std::vector<std::string> Repeat(const std::vector<std::string>& names, int times) {
    std::vector<std::string> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), names.begin(), names.end());
    return all;
  }

  static ObjectReference& Descriptor(const Ref<GameObject>& module) { return *module->GetComponent<ObjectReference>(); }
};

TEST_F(LevelAssemblyTest, TheSetUpLaysTwoModulesEndToEndAndTheThirdFollowsTheVehicle) {
  BuildLevel({"test/pickups", "test/plain", "test/plain", "test/plain"});
  Step();
  ASSERT_EQ(gm->activeModul.size(), 2u);
  EXPECT_EQ(gm->activeModul[0]->transform().position(), Vec3::zero());
  EXPECT_EQ(gm->activeModul[1]->transform().position(), (Vec3{0, 0, 60}));
  EXPECT_EQ(gm->modulCounter, 2);
  EXPECT_EQ(gm->availableFuel.size(), 1u);  // the first module's can

  Advance(GameManager::kCountdownSeconds);
  DriveTo(81);
  EXPECT_EQ(gm->activeModul.size(), 3u);
  EXPECT_EQ(gm->activeModul[2]->transform().position(), (Vec3{0, 0, 100}));
}

TEST_F(LevelAssemblyTest, AModuleReusedFromThePoolHasAllItsPickupsAndNewBridgeAndBark) {
  BuildLevel({"test/pickups", "test/plain", "test/plain", "test/plain", "test/pickups"});
  Advance(GameManager::kCountdownSeconds + 0.05);
  const Ref<GameObject> first = gm->activeModul.front();
  ObjectReference& pickups = Descriptor(first);
  ASSERT_TRUE(pickups.newBridge);
  const Ref<GameObject> firstBridge = pickups.newBridge;
  EXPECT_EQ(firstBridge->transform().parent(), &first->transform());
  EXPECT_EQ(firstBridge->transform().localScale(), (Vec3{1, 1, 6}));
  ASSERT_EQ(pickups.newBarks.size(), 1u);
  EXPECT_EQ(pickups.newBarks[0]->layer(), LayerMask::Bark);

  DriveTo(62);
  ASSERT_GT(gm->cash, 0);
  ASSERT_FALSE(pickups.gas->activeSelf());
  while (gm->modulCounter < 5) gm->SpawnLevel();  // the fourth lay parks the first module
  Step();
  EXPECT_FALSE(firstBridge);  // destroyed with the clean-up
  ASSERT_EQ(gm->activeModul.size(), 3u);
  const Ref<GameObject> reused = gm->activeModul.back();
  ASSERT_EQ(reused.get(), first.get());  // the pooled copy, not a new one
  EXPECT_EQ(reused->transform().position(), (Vec3{0, 0, 180}));
  Step();
  for (const auto& coin : pickups.coins) {
    EXPECT_TRUE(coin->activeInHierarchy()) << coin->name();
    EXPECT_EQ(coin->GetComponents<RotateForever>().size(), 1u);  // the first use made it spin, once
  }
  for (const auto& diamond : pickups.diamonds) EXPECT_TRUE(diamond->activeInHierarchy());
  EXPECT_TRUE(pickups.gas->activeInHierarchy());
  EXPECT_EQ(pickups.gas->layer(), LayerMask::Gas);
  EXPECT_EQ(std::count(gm->availableFuel.begin(), gm->availableFuel.end(), pickups.gas), 1);
  ASSERT_TRUE(pickups.newBridge);
  EXPECT_EQ(pickups.newBridge->transform().position().z, 180 + 49);
}

TEST_F(LevelAssemblyTest, RecyclingKeepsThreeModulesAndTheLiveObjectCountFlat) {
  BuildLevel(Repeat({"test/pickups", "test/plain"}, 15));
  Advance(GameManager::kCountdownSeconds + 0.05);
  std::size_t objectsAfterWarmUp = 0;
  while (gm->modulCounter < static_cast<int>(gm->modul.size())) {
    gm->SpawnLevel();
    Step(3);
    EXPECT_EQ(gm->activeModul.size(), 3u);
    if (gm->modulCounter == 8) objectsAfterWarmUp = engine.objects().size();
  }
  EXPECT_EQ(engine.objects().size(), objectsAfterWarmUp);
  // Two copies of each module exist at most: the laid ones and the parked ones.
  const ObjectPool& pool = *ObjectPool::instance();
  EXPECT_EQ(pool.Stock("pickups") + pool.Stock("plain"), 1);
  // The blocking piece stands at the origin of the oldest laid module.
  ASSERT_TRUE(gm->trackBlocking);
  EXPECT_EQ(gm->trackBlocking->transform().position(), gm->activeModul.front()->transform().position());
  // Cans of recycled modules left the fuel list; the laid ones are in it.
  for (const auto& can : gm->availableFuel) EXPECT_TRUE(can->activeInHierarchy());
}

TEST_F(LevelAssemblyTest, TheOneTimeSkipJumpsOverModulSkipTemplates) {
  BuildLevel(Repeat({"test/plain"}, 25));
  gm->testModul = true;
  gm->modulSkip = 20;
  Step();
  EXPECT_EQ(gm->modulCounter, 22);  // modul[1] was laid, then the skip
  EXPECT_FALSE(gm->testModul);
  gm->SpawnLevel();
  EXPECT_EQ(gm->modulCounter, 23);
}

TEST_F(LevelAssemblyTest, AnExhaustedSequenceLaysNothingAndTheVehicleDrivesToTheEnd) {
  BuildLevel({"test/plain", "test/plain"});
  Advance(GameManager::kCountdownSeconds + 0.05);
  DriveTo(81);
  EXPECT_EQ(gm->activeModul.size(), 2u);
  EXPECT_EQ(gm->modulCounter, 2);
  gm->SpawnLevel();
  EXPECT_EQ(gm->activeModul.size(), 2u);
  EXPECT_FALSE(gm->isDead);
  EXPECT_FALSE(log.Contains("cannot be laid"));
}

}  // namespace
