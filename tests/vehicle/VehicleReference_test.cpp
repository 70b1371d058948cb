/*
 * Builds the registry of all vehicles and checks lookup by name, the slot given to vehicles made
 * from its templates, and that a single registry survives scene loads and duplicates. The last
 * test feeds the builder a damaged content folder and expects an error instead of a registry.
 */
#include "vehicle/VehicleReference.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content_folder.h"
#include "platform/scene.h"
#include "vehicle_test_scene.h"

namespace fs = std::filesystem;
using vehicle_test::AllContent;
using vehicle_test::VehicleTest;

namespace {

class VehicleReferenceTest : public VehicleTest {
 protected:
  // The frame after creation lets the registry start up before a test uses it.
  void SetUp() override {
    registry = VehicleBuilder::CreateRegistry(AllContent(), vehicle_test::Stunts());
    Step();
  }
  VehicleReference* registry = nullptr;
};

TEST_F(VehicleReferenceTest, ListsEverySlotAndFindsVehiclesByName) {
  ASSERT_EQ(VehicleReference::Instance(), registry);
  ASSERT_EQ(registry->vehicles.size(), 30u);
  EXPECT_EQ(registry->enemyVehicles.size(), 30u);
  EXPECT_EQ(registry->GetIndexOf("sprocket"), 0);
  EXPECT_EQ(registry->GetIndexOf(AllContent()[29].specs.vehicleName), 29);
  EXPECT_EQ(registry->GetIndexOf("no_such_vehicle"), -1);

  const VehicleSpecs* third = registry->GetSpecsOf(AllContent()[2].specs.vehicleName);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->realVehicleName, AllContent()[2].specs.realVehicleName);
  // GetSpecsOf logs each slot it looks at and stops at the match, so finding slot 2 takes three
  // lines (0, 1, 2). The GetIndexOf calls above add none.
  EXPECT_EQ(log.Count("Vehicle Idx = "), 3u);
  EXPECT_TRUE(log.Contains("Vehicle Idx = 0. Vehicle Name = sprocket"));

  log.Clear();
  EXPECT_EQ(registry->GetSpecsOf("no_such_vehicle"), nullptr);
  // An unknown name is compared with all 30 slots before null comes back.
  EXPECT_EQ(log.Count("Vehicle Idx = "), 30u);
}

TEST_F(VehicleReferenceTest, VehiclesBuiltFromItsTemplatesKnowTheirSlot) {
  for (const int slot : {0, 7, 29}) {
    platform::GameObject* root = platform::Instantiate(*registry->vehicles[slot], {0, 5, 20.0f * slot},
                                                       platform::Quat::identity());
    EXPECT_EQ(root->GetComponent<Motorcycle_Controller>()->carIdx, slot);
    EXPECT_EQ(root->GetComponent<Motorcycle_Controller>()->vehicleSpecs.vehicleName,
              registry->vehicleSpecs[slot].vehicleName);
  }
}

TEST_F(VehicleReferenceTest, OneRegistryLivesAcrossSceneLoads) {
  platform::SceneManager::Register("Elsewhere", [] {});
  platform::SceneManager::LoadScene("Elsewhere");
  Step();
  EXPECT_EQ(VehicleReference::Instance(), registry);

  EXPECT_EQ(VehicleBuilder::CreateRegistry(AllContent(), vehicle_test::Stunts()), registry) << "the kept one stays the one";
  platform::GameObject* copy = platform::GameObject::Create("copy");
  // A second registry must give way by removing its whole object within a frame, leaving the first
  // as the instance.
  copy->AddComponent<VehicleReference>();
  Step();
  EXPECT_EQ(platform::GameObject::Find("copy"), nullptr);
  EXPECT_EQ(VehicleReference::Instance(), registry);
}

// Uses the plain vehicle fixture, because the registry that VehicleReferenceTest creates in SetUp
// would defeat the final check that none exists.
TEST_F(VehicleTest, ARefusedVehicleFileBuildsNoRegistry) {
  const fs::path content = dataDir / "content";
  fs::create_directories(content);
  // Works on a copy in the test's data folder, so the real content is never altered.
  fs::copy(platform::ContentFolder() / "vehicles", content / "vehicles");
  const fs::path broken = content / "vehicles" / "05_flea.json";
  std::ifstream in(broken);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Misspells the key while keeping the JSON well formed, so the file is refused for its content
  // and not its syntax. The key has to be in the file, or replace would throw on the failed
  // search.
  text.replace(text.find("\"wheelieStrength\""), std::string("\"wheelieStrength\"").size(), "\"wheelyStrength\"");
  std::ofstream(broken) << text;

  const ContentLoad<VehicleReference*> loaded = VehicleBuilder::CreateRegistry(content);
  EXPECT_EQ(loaded.value, nullptr);
  // The error must name both the file and the key, so that whoever edits content can find the
  // mistake.
  EXPECT_NE(loaded.error.find("05_flea.json"), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find("wheelieStrength"), std::string::npos) << loaded.error;
  EXPECT_EQ(platform::FindObjectOfType<VehicleReference>(), nullptr);
}

}  // namespace
