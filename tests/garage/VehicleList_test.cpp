// The vehicle choice: the arrow keys walk the list, the statistics follow the selected
// vehicle, and the selected vehicle stands on the turntable as a still display piece.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "garage/VehicleStatsGui.h"
#include "platform/physics.h"
#include "support/garage_test_scene.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

namespace {

// What a statistics row reads for Low, Medium and High.
constexpr const char* kLevelWords[] = {"low", "med", "high"};

// Adds to the garage fixture a way to walk the selection by key and a way to look up the stored
// specs, so the tests can compare what the scene shows with the data behind it.
class VehicleListTest : public GarageTest {
 protected:
  // Walks one key press at a time and only to the right: a target at or left of the selection
  // presses nothing, and a target past the last entry would never be reached, so callers stay
  // below the number of specs.
  void StepTo(int vehicle) {
    while (garage->selectedCar < vehicle) Key(KeyCode::RightArrow);
  }
  static const VehicleSpecs& Specs(int vehicle) {
    return VehicleReference::Instance()->vehicleSpecs[static_cast<std::size_t>(vehicle)];
  }
};

TEST_F(VehicleListTest, TheStatisticsFollowEveryVehicleTheKeysSelect) {
  Open();
  const VehicleStatsGui& stats = *garage->vehicleStatsGui;
  const int count = static_cast<int>(VehicleReference::Instance()->vehicleSpecs.size());
  // No key is pressed for entry 0, so the first pass also checks what the garage shows on opening;
  // each later pass presses the key once.
  for (int i = 0; i < count; ++i) {
    StepTo(i);
    ASSERT_EQ(garage->selectedCar, i);
    const VehicleSpecs& specs = Specs(i);
    EXPECT_EQ(garage->selectedCarNameText->text, specs.realVehicleName);
    EXPECT_EQ(stats.vehicleType->text, "Type: " + specs.vehicleTypeName);
    const struct {
      const VehicleStatItemGui* row;
      StatLevel level;
    } rows[] = {{stats.maxSpeedStat.get(), specs.maxSpeedStatLevel},
                {stats.accelerationStat.get(), specs.accelerationStatLevel},
                {stats.stabilityStat.get(), specs.stabilityStatLevel},
                {stats.tiltSpeedStat.get(), specs.tiltSpeedStatLevel}};
    // The level's numeric value indexes kLevelWords, so the enum and that array must keep the same
    // order. Of the three images just the one for the level may show, which catches a picture left
    // over from the vehicle before.
    for (const auto& [row, level] : rows) {
      EXPECT_EQ(row->levelText->text, kLevelWords[static_cast<int>(level)]) << specs.vehicleName << " " << row->name();
      EXPECT_EQ(Shown(row->lowImage), level == StatLevel::Low) << specs.vehicleName << " " << row->name();
      EXPECT_EQ(Shown(row->medImage), level == StatLevel::Medium) << specs.vehicleName << " " << row->name();
      EXPECT_EQ(Shown(row->highImage), level == StatLevel::High) << specs.vehicleName << " " << row->name();
    }
  }
  // The loop ends on the last entry, so one more press must neither wrap to 0 nor run past the
  // end.
  Key(KeyCode::RightArrow);
  EXPECT_EQ(garage->selectedCar, count - 1) << "the last entry is the end of the list";
}

TEST_F(VehicleListTest, TheSelectedEntryIsFullSizeAndTheOthersSmaller) {
  Open();
  Key(KeyCode::RightArrow);
  Advance(0.2);  // the new entry overshoots a little before it settles
  // Looks at both neighbours of entry 1: entry 0 was selected and must have shrunk back to 0.8,
  // entry 2 never was.
  for (int i = 0; i < 3; ++i) {
    const float scale = garage->carButton[static_cast<std::size_t>(i)]->transform().localScale().x;
    EXPECT_FLOAT_EQ(scale, i == 1 ? 1.0f : 0.8f) << "entry " << i;
  }
  // The list widget keeps an index of its own, which has to agree with the garage's selection.
  EXPECT_EQ(garage->ListCar->selectedIndex(), 1);
}

TEST_F(VehicleListTest, TheListScrollsByWheelAndByDragWithoutChangingTheChoice) {
  Open();
  UIScrollList& list = *garage->ListCar;
  // The mouse works in screen coordinates, so the list's centre is projected through the GUI
  // camera first.
  const Vec3 middle = garage->GUICamera->WorldToScreenPoint(list.worldCentre());
  const Vec2 over{middle.x, middle.y};
  input.SetMousePosition(over);
  input.ScrollWheel({0, -3});  // towards the last entries
  Step();
  const float wheeled = list.ScrollPosition();
  EXPECT_GT(wheeled, 0);

  // The button goes down one step before the pointer moves, so the drag has a starting point. Ten
  // moves of 30 then add up to 300, and the release happens at that same last position.
  input.SetMouse(over, 0, true);
  Step();
  for (int i = 1; i <= 10; ++i) {
    input.SetMouse({over.x - 30.0f * static_cast<float>(i), over.y}, 0, true);  // dragging the content left
    Step();
  }
  input.SetMouse({over.x - 300, over.y}, 0, false);
  Settle();
  EXPECT_GT(list.ScrollPosition(), wheeled);
  EXPECT_EQ(garage->selectedCar, 0) << "a drag picks no entry";
  // Clicking the selected vehicle when it is owned leads on to the upgrades, so a drag mistaken
  // for a click on entry 0 would show in the phase and not in the selection.
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle);
}

// The chassis' lowest wheel point and its up direction.
struct Pose {
  Vec3 chassis;
  float wheelBottom = 0;
  float upright = 0;  // the chassis' up . world up
};

// Measures the body's transform, not the controller's, and takes the lowest point over front and
// rear wheels as wheel centre height minus tyre radius. Each wheel object must carry its own
// SphereCollider, as the result is used unchecked.
Pose PoseOf(const Motorcycle_Controller& vehicle) {
  Pose pose;
  pose.chassis = vehicle.body->transform().position();
  pose.upright = Dot(vehicle.body->transform().up(), Vec3::up());
  // Starts far above the scene so that the first wheel replaces it; a vehicle with no wheels would
  // keep this value and fail the height check.
  pose.wheelBottom = 1e9f;
  for (const auto* wheels : {&vehicle.frontWheels, &vehicle.rearWheels}) {
    for (const auto& wheel : *wheels) {
      const auto* tyre = wheel->GetComponent<SphereCollider>();
      pose.wheelBottom = std::min(pose.wheelBottom, wheel->transform().position().y - tyre->radius());
    }
  }
  return pose;
}

// The parameter is the vehicle's index in the list.
class DisplayPiece : public VehicleListTest, public ::testing::WithParamInterface<int> {};

TEST_P(DisplayPiece, StandsStillOnTheTurntable) {
  Open();
  StepTo(GetParam());
  ASSERT_TRUE(garage->vehicle);
  const Motorcycle_Controller& vehicle = *garage->vehicle;
  EXPECT_FALSE(vehicle.enabled()) << "nothing drives it";
  // Walking to entry 2 or 21 puts other vehicles on show along the way, so a count of one proves
  // that they were removed.
  EXPECT_EQ(FindObjectsOfType<Motorcycle_Controller>().size(), 1u) << "the vehicle shown before is gone";
  EXPECT_FALSE(log.Contains("You can only have one instance"));
  Advance(3);  // settled on its springs
  // Two poses four seconds apart are compared, so a slow creep adds up to something measurable.
  const Pose start = PoseOf(vehicle);
  Advance(4);
  const Pose end = PoseOf(vehicle);
  EXPECT_NEAR(end.chassis.x, start.chassis.x, 1e-3f);
  EXPECT_NEAR(end.chassis.z, start.chassis.z, 1e-3f) << "it does not roll off";
  EXPECT_NEAR(end.chassis.y, start.chassis.y, 0.01f) << "it has come to rest";
  // This is the cosine of the tilt: 1 is upright, 0 lies on its side, and 0.97 allows about 14
  // degrees.
  EXPECT_GT(end.upright, 0.97f) << "it stands on its wheels";
  EXPECT_NEAR(end.wheelBottom, 0, 0.03f)
      << "its wheels rest on the turntable's top (the turntable's collider must be its top), not in it or above it";
}

// A motorcycle, a car and the hovercraft.
INSTANTIATE_TEST_SUITE_P(Garage, DisplayPiece, ::testing::Values(0, 2, 21));

TEST_F(VehicleListTest, TheShownVehicleHumsOnlyWithSoundEffectsOn) {
  // Stored before the scene opens, so the vehicle starts silent. The audio source is fetched once,
  // which means SetSFX has to reach the vehicle already on show.
  PlayerPrefs::SetInt("SFXVolume", 0);
  Open();
  const AudioSource* hum = garage->vehicle->body->GetComponent<AudioSource>();
  EXPECT_FALSE(hum->enabled());
  garage->SetSFX(true);
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_FLOAT_EQ(hum->pitch, garage->vehicle->minPitch);
}

}  // namespace
