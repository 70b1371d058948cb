/*
 * Builds the vehicles of all 30 content slots and checks how the finished objects stand, look and
 * behave in a running scene. Player vehicles come from the fixture's Spawn and are left to the
 * physics, while opponents are instantiated from their own template and must be kinematic. Both
 * kinds are set out in a row along z, one spacing per slot, so a whole set shares one scene and
 * one stretch of simulated time. The remaining tests cover the blob shadow, the colours, and the
 * wheel materials file in its shipped form and with bad fields.
 */
#include "scenes/VehicleBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../vehicle/vehicle_test_scene.h"
#include "vehicle/BlobShadowFollow.h"
#include "vehicle/SetSuspension.h"
#include "vehicle/UpgradeManager.h"

namespace fs = std::filesystem;
using platform::Vec3;
using vehicle_test::AllContent;
using vehicle_test::VehicleTest;

namespace {

constexpr float kSpacing = 25;  // metres between test vehicles along the track

// isfinite rejects infinities as well as NaN, so a simulation that blows up is caught in either
// form.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every slot left alone on flat ground for a few seconds settles on its wheels: nothing
// turns NaN, no wheel leaves its fork or sinks into the ground, the chassis comes to rest.
TEST_F(VehicleTest, EveryPlayerTemplateStandsOnFlatGround) {
  std::vector<Motorcycle_Controller*> vehicles;
  // All the vehicles are spawned before time advances, so three seconds are simulated once and not
  // thirty times. The index in the list is the slot, and the last vehicle stands at 29 * 25 = 725
  // m.
  for (int slot = 0; slot < 30; ++slot) vehicles.push_back(Spawn(slot, {0, 0, kSpacing * static_cast<float>(slot)}));
  Advance(3);
  for (int slot = 0; slot < 30; ++slot) {
    const Motorcycle_Controller& vehicle = *vehicles[slot];
    SCOPED_TRACE("slot " + std::to_string(slot) + " " + vehicle.vehicleSpecs.vehicleName);
    const Vec3 chassis = vehicle.body->transform().position();
    // Fatal, because once the position is not a number every later measurement would fail too and
    // bury the cause.
    ASSERT_TRUE(Finite(chassis));
    EXPECT_NEAR(chassis.z, kSpacing * static_cast<float>(slot), 0.5f);
    EXPECT_GT(chassis.y, 0);
    EXPECT_LT(vehicle.body->velocity().magnitude(), 0.3f);
    // DeltaAngle gives the short way round from 0, so a nose tilted 10 degrees up counts as -10
    // and not as 350.
    const float pitch = platform::mathf::DeltaAngle(0, vehicle.body->transform().eulerAngles().x);
    EXPECT_LT(std::abs(pitch), 20) << "degrees nose down";
    // The shadow follows the chassis but lies at the wheels' feet (the springs' sag may
    // sink it into the ground), never across the body.
    const float shadow = vehicle.blobShadow->transform().Find("patch")->position().y;
    EXPECT_LT(shadow, 0.05f);
    EXPECT_GT(shadow, -0.4f);
    const auto& wheels = AllContent()[slot].body.wheels;
    // The content lists the wheels of both axles together, while the vehicle keeps one list per
    // axle. Each counter moves on only for its own axle: front, rear, rear becomes front 0, rear
    // 0, rear 1. This holds as long as the builder keeps the content's order within an axle.
    std::size_t front = 0, rear = 0;
    for (const WheelContent& content : wheels) {
      const bool isFront = content.axle == Axle::Front;
      const std::size_t i = isFront ? front++ : rear++;
      const Vec3 wheel = (isFront ? vehicle.frontWheels : vehicle.rearWheels)[i]->transform().position();
      const Vec3 fork = (isFront ? vehicle.frontForks : vehicle.rearForks)[i]->transform().position();
      ASSERT_TRUE(Finite(wheel));
      EXPECT_LT(platform::Distance(wheel, fork), 0.05f) << "wheel " << i << " off its fork";
      // The wheel's centre less its radius is its lowest point, and the ground is at 0, so it may
      // sink in by 5 cm at most.
      EXPECT_GT(wheel.y - content.radius, -0.05f) << "wheel " << i << " sunk into the ground";
    }
  }
}

TEST_F(VehicleTest, OpponentTemplatesReadNoInputAndFollowTheirRecording) {
  for (int slot = 0; slot < 30; ++slot) {
    const platform::TemplateRef opponent = VehicleBuilder::OpponentTemplate(AllContent()[slot]);
    // Placed 3 m up with nothing to stand on, so that the height check after the loop can tell a
    // kinematic body from a falling one.
    platform::GameObject* root = platform::Instantiate(*opponent, {-4, 3, kSpacing * static_cast<float>(slot)},
                                                       platform::Quat::identity());
    SCOPED_TRACE("slot " + std::to_string(slot));
    // Passing true takes in inactive children, so a controller that is merely switched off would
    // be found as well.
    EXPECT_EQ(root->GetComponentInChildren<Motorcycle_Controller>(true), nullptr);
    for (auto* body : root->GetComponentsInChildren<platform::Rigidbody>(true)) EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(root->GetComponentsInChildren<SetSuspension>(true).size(), AllContent()[slot].body.wheels.size());
    EXPECT_NE(root->transform().Find("body/exhaust/exhaust_smoke"), nullptr);
    EXPECT_NE(root->transform().Find("rear_wheel"), nullptr);
    EXPECT_NE(root->transform().Find("front_wheel"), nullptr);
    ASSERT_NE(root->transform().Find("blob_shadow"), nullptr);
    EXPECT_NE(root->transform().Find("blob_shadow")->gameObject().GetComponent<BlobShadowFollow>(), nullptr);
  }
  // In one second a free body falls about 4.9 m, more than the 3 m to the ground, so a body still
  // within a millimetre of 3 was not moved by gravity.
  Advance(1);
  const platform::GameObject* first = platform::GameObject::Find("sprocket");
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->transform().Find("body")->position().y, 3, 1e-3f) << "kinematic: gravity does not move it";
}

TEST_F(VehicleTest, BlobShadowFollowKeepsUnderItsTarget) {
  platform::GameObject* target = platform::GameObject::Create("target");
  auto* shadow = platform::GameObject::Create("shadow")->AddComponent<BlobShadowFollow>();
  shadow->target = target;
  target->transform().SetPosition({0, 2, 7});
  Step();
  EXPECT_EQ(shadow->transform().position(), Vec3(0, 2, 7));
  platform::Destroy(target);
  // Running on with the target gone also shows that the shadow doesn't use the destroyed object.
  Step(2);  // a gone target leaves the shadow where it was
  EXPECT_EQ(shadow->transform().position(), Vec3(0, 2, 7));
}

// The rider, the shell and the wheels carry the content's colours, so vehicles read apart.
TEST_F(VehicleTest, RenderersCarryTheContentColours) {
  const VehicleContent& content = AllContent()[2];
  Motorcycle_Controller* car = Spawn(2);
  // Takes the first mesh renderer on the part or below it, inactive ones included, so the
  // comparison depends on which renderer comes first in the hierarchy.
  const auto colourOf = [](platform::Transform* part) {
    return part->gameObject().GetComponentInChildren<platform::MeshRenderer>(true)->sharedMaterial()->color;
  };
  EXPECT_EQ(colourOf(&car->body->transform()), content.colours.body);
  EXPECT_EQ(colourOf(car->rearWheels.front()->transform().Find("tyre")), content.colours.wheel);
  EXPECT_EQ(colourOf(car->body->transform().Find("driver/Driver_Bip001/torso")), content.colours.rider);
  // Checks both directions: a cage in the content must be built, and a car without one must not
  // get it.
  EXPECT_EQ(car->body->transform().Find("rollcage") != nullptr, content.body.rollcage.has_value());
}

TEST(WheelMaterialsTest, ShippedFileHasSixteenRearGripsRisingWithTheLevel) {
  const ContentLoad<WheelMaterials> loaded = VehicleContent::LoadWheelMaterials();
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // Fatal, since the loop below indexes levels 0 to 15 without any further check.
  ASSERT_EQ(loaded.value.rear.size(), 16u);
  for (std::size_t level = 1; level < 16; ++level) {
    EXPECT_GT(loaded.value.rear[level].staticFriction, loaded.value.rear[level - 1].staticFriction);
  }
}

// The bad files go into a folder laid out like the content, with the file under "upgrades", and
// that folder's root is passed to AddUpgradeManager. An empty rear list and a missing one are both
// refused.
TEST_F(VehicleTest, AWheelMaterialsFileWithABadFieldIsRefused) {
  const fs::path folder = dataDir / "upgrades";
  fs::create_directories(folder);
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"version": 1, "rear": [], "front": {"staticFriction": 0, "dynamicFriction": 0.6}})", "rear"},
      {R"({"version": 1, "front": {"staticFriction": 0, "dynamicFriction": 0.6}})", "rear: missing"},
  };
  for (const auto& c : cases) {
    std::ofstream(folder / "wheel_materials.json") << c.text;
    // A new object for each case, so that the check for an absent component concerns this load
    // alone. A refused file must leave the race without a manager, not with one that holds no
    // materials.
    platform::GameObject* race = platform::GameObject::Create("race");
    const ContentLoad<UpgradeManager*> loaded = VehicleBuilder::AddUpgradeManager(*race, dataDir);
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(race->GetComponent<UpgradeManager>(), nullptr);
    EXPECT_NE(loaded.error.find(std::string("wheel_materials.json: ") + c.field), std::string::npos) << loaded.error;
  }
}

}  // namespace
