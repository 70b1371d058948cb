// The splash of a vehicle driving into the test pond (a surface at y 0 over 3.5 m of
// water): it plays on the surface, where the vehicle meets the water, both when the
// chassis enters and when the rider drowns.
#include <gtest/gtest.h>

#include "platform/gui.h"
#include "platform/particles.h"
#include "race/ItemTrigger.h"
#include "race/race_test_scene.h"
#include "scenes/TrackModuleBuilder.h"

using namespace platform;

namespace {

constexpr float kSpawnZ = 3;  // metres into the pond's lead-in

class WaterSplashTest : public race_test::RaceTest {
 protected:
  void SetUp() override {
    auto modules = LoadModuleSequence({"test/pond", "test/plain"});
    ASSERT_TRUE(modules.ok()) << modules.error;
    RaceTrack track;
    track.modul = modules.value;
    flatGround = false;  // the pond's own banks and bed
    track.vehicleSpawn = {0, vehicle_test::RestHeight(vehicle_test::AllContent().front()), kSpawnZ};
    Build(0, track);
    Advance(GameManager::kCountdownSeconds + 0.05);
    ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
    splash = GameObject::Find(std::string(ItemTrigger::kWaterSplashName));
    ASSERT_NE(splash, nullptr);
    const GameObject* water = GameObject::Find("waterTop");
    ASSERT_NE(water, nullptr);
    const auto* box = water->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    surface = water->transform().position().y + box->size().y / 2;
  }

  bool Splashing() const {
    for (const ParticleSystem* system : splash->GetComponentsInChildren<ParticleSystem>()) {
      if (system->isPlaying()) return true;
    }
    return false;
  }

  GameObject* splash = nullptr;
  float surface = 0;
};

TEST_F(WaterSplashTest, ThePondSplashesOnItsSurface) {
  ASSERT_FALSE(Splashing());
  for (double t = 0; t < 20 && !Splashing(); t += 1.0 / 60) Step();
  ASSERT_TRUE(Splashing()) << "the chassis never reached the water";
  EXPECT_NEAR(splash->transform().position().y, surface, 0.01f) << "the chassis' splash";
  for (double t = 0; t < 20 && !gm->isDead; t += 1.0 / 60) Step();
  ASSERT_EQ(gm->loseState, GameManager::LoseState::Drown);
  EXPECT_NEAR(splash->transform().position().y, surface, 0.01f) << "the drowning's splash";
  EXPECT_TRUE(Splashing());
}

}  // namespace
