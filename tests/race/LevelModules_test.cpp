// Track module files: the test modules build into templates with their descriptor, and
// a bad file is refused at load with a message naming the file and the item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "race/ItemSpawnRandomizer.h"
#include "race/ObjectReference.h"
#include "scenes/TrackModuleBuilder.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Feeds small JSON modules to the track module loader and checks both outcomes: a usable template,
// or an error text that a content author can act on. The refusal cases go through LoadItems, which
// wraps an item list in a valid terrain, so the items alone decide the result. Shipped test
// modules are loaded by name instead, one alone and one in a sequence with a missing partner. The
// spawn chance test needs no module and works on bare objects in the fixture's engine.
class LevelModulesTest : public EngineTest {
 protected:
  ContentLoad<TrackModuleContent> LoadItems(const std::string& items) {
    // Each call overwrites the same file, so a result must be used for its own items before the
    // next call. The unnamed stream closes at the end of its statement, which puts the whole text
    // on disk before Load reads it.
    const auto file = dataDir / "bad.json";
    std::ofstream(file) << R"({"version": 1, "name": "bad", "terrain": {"width": 4, "groundDepth": 2, "sampleSpacing": 1,
        "startZ": 0, "colours": {"surface": "#112233", "earth": "#445566"},
        "segments": [{"name": "run", "kind": "flat", "length": 30}]}, "items": [)" << items << "]}";
    return TrackModuleContent::Load(file);
  }
};

TEST_F(LevelModulesTest, ATestModuleBuildsIntoATemplateWithItsDescriptor) {
  const auto loaded = TrackModuleContent::Load(TrackModuleContent::File("test/pickups"));
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  GameObject* module = Instantiate(*MakeModuleTemplate(loaded.value));
  const auto& ref = *module->GetComponent<ObjectReference>();
  EXPECT_EQ(module->name(), "pickups");
  ASSERT_EQ(ref.coins.size(), 8u);
  EXPECT_EQ(ref.coins.front()->name(), "item_coin_1pts");
  EXPECT_EQ(ref.coins.back()->name(), "item_coin_10pts");
  EXPECT_TRUE(ref.coins.front()->CompareTag("Coin"));
  EXPECT_FALSE(ref.isRotated);
  ASSERT_EQ(ref.diamonds.size(), 1u);
  ASSERT_TRUE(ref.gas);
  EXPECT_TRUE(ref.gas->CompareTag("Gas"));
  ASSERT_TRUE(ref.modulEnd);
  EXPECT_EQ(ref.modulEnd->transform().position(), (Vec3{0, 0, 60}));
  EXPECT_TRUE(ref.bridge);
  EXPECT_EQ(ref.barks.size(), 1u);
}

TEST_F(LevelModulesTest, ABadModuleIsRefusedNamingTheFileAndTheItem) {
  const std::string end = R"({"tag": "end", "z": 30})";
  // The terrain is 30 long. In the fifth case nine coins 4 apart from z 3 reach 3 + 8 x 4 = 35,
  // past the end, although the first coin lies well inside.
  const struct {
    std::string items;
    std::string expected;
  } cases[] = {
      {R"({"tag": "coim", "z": 3}, )" + end, "bad.json: items[0].tag: unknown item tag \"coim\""},
      {R"({"tag": "drum", "z": 3})", "bad.json: items: no end marker"},
      {R"({"tag": "water", "name": "water_top", "y": 0, "depth": 1, "length": 2, "z": 3}, )" + end,
       "bad.json: items[0].name: a water surface is named waterTop or waterMiddle"},
      {R"({"tag": "gas", "height": 1, "z": 3}, {"tag": "gas", "height": 1, "z": 9}, )" + end,
       "bad.json: items[1].tag: a module holds at most one gas can (items[0] is the first)"},
      {R"({"tag": "coin", "value": 5, "pattern": "line", "count": 9, "spacing": 4, "height": 1, "z": 3}, )" + end,
       "bad.json: items[0].z: the item reaches beyond the module's end"},
      {R"({"tag": "coin", "value": 3, "pattern": "line", "count": 1, "spacing": 1, "height": 1, "z": 3}, )" + end,
       "bad.json: items[0].value: must be 1, 5 or 10"},
  };
  for (const auto& c : cases) {
    const auto loaded = LoadItems(c.items);
    EXPECT_FALSE(loaded.ok()) << c.items;
    // Just the start of the message is compared, so a loader may add detail after the expected
    // words.
    EXPECT_EQ(loaded.error.substr(0, c.expected.size()), c.expected) << loaded.error;
  }
  // The control case: the end marker alone loads, so the refusals above come from the items and
  // not from the shared terrain.
  EXPECT_TRUE(LoadItems(end).ok());
}

TEST_F(LevelModulesTest, AnItemIsPresentWithItsSpawnChance) {
  int present = 0;
  for (const int percent : {0, 100}) {
    for (int i = 0; i < 50; ++i) {
      ConstructionScope scope;
      // The percentage is assigned while the construction scope is still open, so it is in place
      // before the component's own draw.
      GameObject::Create("diamond")->AddComponent<ItemSpawnRandomizer>()->spawnPercentage = percent;
    }
  }
  for (const auto* item : FindObjectsOfType<ItemSpawnRandomizer>(true)) {
    EXPECT_EQ(item->gameObject().activeSelf(), item->spawnPercentage == 100);
    present += item->gameObject().activeSelf() ? 1 : 0;
  }
  // Fifty objects at 0 percent give none and fifty at 100 give all, so no luck is involved here.
  EXPECT_EQ(present, 50);
  GameObject* half = GameObject::Create("diamond");
  auto* draw = half->AddComponent<ItemSpawnRandomizer>();
  draw->spawnPercentage = 50;
  int drawn = 0;
  for (int i = 0; i < 1000; ++i) drawn += draw->ShouldSpawn() ? 1 : 0;
  // For 1000 even draws the standard deviation is about 16, so a margin of 80 is five of them and
  // a chance failure is very rare.
  EXPECT_NEAR(drawn, 500, 80);
}

TEST_F(LevelModulesTest, ASequenceWithABadModuleLoadsNothing) {
  const auto sequence = LoadModuleSequence({"test/plain", "test/missing"});
  EXPECT_FALSE(sequence.ok());
  EXPECT_NE(sequence.error.find("missing.json"), std::string::npos) << sequence.error;
}

}  // namespace
