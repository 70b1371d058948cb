// The race's effect looks: read strictly, matched by the start of a system's name with
// the first matching entry winning, and applied to the effects of a built race.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/gameobject.h"
#include "platform/particles.h"
#include "race/race_test_scene.h"
#include "scenes/EffectLooks.h"
#include "scenes/WorldScene.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class EffectLooksTest : public EngineTest {
 protected:
  // Puts the given entries, separated by commas, into an otherwise valid file, so an error can
  // come from them alone. An empty string yields an empty systems array. The temporary stream is
  // closed before Load opens the file.
  ContentLoad<EffectLooks> LoadText(const std::string& systems) {
    const auto file = dataDir / "effects.json";
    std::ofstream(file) << R"({"version": 1, "systems": [)" << systems << "]}";
    return EffectLooks::Load(file);
  }
  // Builds one complete entry; apart from the name and colour its values are fixed, and the tests
  // compare against them. The extra text goes in just before the closing brace, so it must start
  // with a comma.
  static std::string Entry(const std::string& name, const std::string& colour, const std::string& extra = {}) {
    return R"({"name": ")" + name + R"(", "colour": ")" + colour +
           R"(", "alpha": 0.5, "size": 2, "speed": 3, "lifetime": 0.4, "cone": 180, "gravity": 1, "rate": 20, "duration": 0.3)" +
           extra + "}";
  }
  static ParticleSystem* System(const char* name) {
    return GameObject::Create(name)->AddComponent<ParticleSystem>();
  }
};

TEST_F(EffectLooksTest, TheFirstEntryStartingTheNameStylesASystemAndOthersAreLeftAlone) {
  // The longer name has to come first. "ExplosionPS" also starts "ExplosionPS0", so in the
  // opposite order the fire would turn green as well.
  const auto looks = LoadText(Entry("ExplosionPS0", "#ff0000") + ", " + Entry("ExplosionPS", "#00ff00"));
  ASSERT_TRUE(looks.ok()) << looks.error;
  ParticleSystem* fire = System("ExplosionPS0");
  ParticleSystem* sparks = System("ExplosionPS2");
  ParticleSystem* other = System("TerrainDust");
  // Differs from the size of 2 in both entries, so a wrongly styled system would show.
  other->startSize = 7;
  looks.value.Apply();
  // The colour's red, green and blue come from the hex text and its alpha from the separate
  // "alpha" field, 0.5 in Entry.
  EXPECT_EQ(fire->startColor, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(sparks->startColor, (Color{0, 1, 0, 0.5f}));
  EXPECT_FLOAT_EQ(sparks->startSize, 2);
  EXPECT_FLOAT_EQ(sparks->coneAngle, 180);
  EXPECT_FLOAT_EQ(sparks->gravityModifier, 1);
  EXPECT_FLOAT_EQ(other->startSize, 7);
}

TEST_F(EffectLooksTest, ABadFileIsRefusedNamingTheField) {
  struct Case {
    std::string systems, message;
  };
  const Case cases[] = {
      {"", "systems: must hold 1 to 40 entries"},
      {Entry("Coin1PS", "#ffcc00", R"(, "sparkle": 1)"), "systems[0].sparkle: unknown key"},
      {Entry("Coin1PS", "gold"), "systems[0].colour"},
      {Entry("Coin 1", "#ffcc00"), "systems[0].name"},
  };
  for (const Case& c : cases) {
    const auto loaded = LoadText(c.systems);
    // Searches for the message anywhere in the error, since the expected texts leave out the file
    // name in front.
    EXPECT_NE(loaded.error.find(c.message), std::string::npos) << c.message << "\n got: " << loaded.error;
  }
}

class RaceEffectLooksTest : public race_test::RaceTest {};

TEST_F(RaceEffectLooksTest, AWorldRaceGetsTheShippedLooksOnItsCoinFlaresAndSplash) {
  const auto looks = EffectLooks::Load(EffectLooks::File());
  ASSERT_TRUE(looks.ok()) << looks.error;
  // The world scenes must be registered before one can be loaded by name. LoadScene leaves the
  // scene pending, and the engine call below builds it at once, without running frames.
  RegisterWorldScenes();
  SceneManager::LoadScene(WorldSceneName(0));
  engine.LoadPendingScene();
  for (const char* name : {"Coin10PS0", "spray"}) {
    const GameObject* object = GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    const EffectLook* look = looks.value.Find(name);
    ASSERT_NE(look, nullptr) << name;
    // Compares with the look found in the loaded file rather than a fixed colour, so restyling the
    // shipped effects does not break the test.
    EXPECT_EQ(object->GetComponent<ParticleSystem>()->startColor, look->colour) << name;
  }
}

}  // namespace
