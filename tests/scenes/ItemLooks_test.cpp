// How track items look: the shipped looks dress each item, and a bad looks file is
// refused naming the file and the field.
#include "scenes/ItemLooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content_folder.h"
#include "platform/render.h"
#include "support/EngineFixture.h"

using namespace platform;
using nlohmann::json;

namespace {

class ItemLooksTest : public EngineTest {
 protected:
  // Parses the shipped file anew on each call, so a caller may alter the result without affecting
  // the next one.
  static json Shipped() { return json::parse(std::ifstream(ItemLooks::File(platform::ContentFolder()))); }
  // Writes the looks under the file name that the expected error messages begin with.
  ContentLoad<ItemLooks> LoadText(const json& looks) {
    const auto file = dataDir / "item_looks.json";
    std::ofstream(file) << looks.dump();
    return ItemLooks::Load(file);
  }
};

TEST_F(ItemLooksTest, CoinsGrowWithTheirValueAndWaterIsSeeThrough) {
  const ContentLoad<ItemLooks> looks = ItemLooks::Load(ItemLooks::File(platform::ContentFolder()));
  ASSERT_TRUE(looks.ok()) << looks.error;
  // Starting at 0 makes the first coin prove that it has a positive diameter; each later one must
  // then be strictly wider than the one before.
  float previous = 0;
  for (int value : {1, 5, 10}) {
    GameObject* coin = GameObject::Create("coin");
    DressCoin(*coin, value, looks.value);
    const float diameter = coin->GetComponent<MeshRenderer>()->meshSize.x;
    EXPECT_GT(diameter, previous) << "value " << value;
    previous = diameter;
    ASSERT_NE(coin->transform().Find("face"), nullptr);
  }
  GameObject* water = GameObject::Create("waterTop");
  DressWater(*water, {4, 2, 10}, looks.value);
  // An alpha below 1 is what makes the water see-through.
  EXPECT_LT(water->GetComponent<MeshRenderer>()->material().color.a, 1);
  GameObject* diamond = GameObject::Create("diamond");
  DressDiamond(*diamond, looks.value);
  EXPECT_FALSE(diamond->transform().Find("gem")->gameObject().GetComponent<MeshRenderer>()->mesh->triangles.empty());
}

TEST_F(ItemLooksTest, ABadFileIsRefusedNamingTheField) {
  struct Case {
    std::function<void(json&)> spoil;
    std::string message;
  };
  // Each function makes one change to an otherwise valid file. Setting the second coin's value to
  // 10 breaks the sequence 1, 5, 10, and erasing index 2 leaves two coins. An alpha of 1.5 is too
  // large, "red" is not accepted as a colour, "knots" is an extra key, and "finish" is a required
  // section.
  const Case cases[] = {
      {[](json& j) { j["coins"][1]["value"] = 10; }, "item_looks.json: coins[1].value: coins go 1, 5, 10"},
      {[](json& j) { j["coins"].erase(2); }, "item_looks.json: coins: "},
      {[](json& j) { j["water"]["alpha"] = 1.5; }, "item_looks.json: water.alpha: "},
      {[](json& j) { j["drum"]["hoop"] = "red"; }, "item_looks.json: drum.hoop: "},
      {[](json& j) { j["bark"]["knots"] = 3; }, "item_looks.json: bark.knots: unknown key"},
      {[](json& j) { j.erase("finish"); }, "item_looks.json: finish: "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.message);
    // A fresh copy for each case, so that the changes do not add up and hide which one caused the
    // error.
    json looks = Shipped();
    test.spoil(looks);
    const ContentLoad<ItemLooks> loaded = LoadText(looks);
    EXPECT_FALSE(loaded.ok());
    // rfind with position 0 checks that the error starts with the expected text. Most of the
    // messages end after the field's name, which leaves the wording that follows free to change.
    EXPECT_EQ(loaded.error.rfind(test.message, 0), 0u) << loaded.error;
  }
}

}  // namespace
