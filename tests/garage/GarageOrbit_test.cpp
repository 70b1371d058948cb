#include <gtest/gtest.h>

#include <cmath>

#include "support/garage_test_scene.h"

namespace {

using Phase = GarageManager::Phase;
using platform::Vec2;

// At 1280 x 720 the GUI camera's 768 units fill 720 pixels.
constexpr float kPixelsPerGuiUnit = 720.0f / 768.0f;
// A point of the showroom with no control over it.
constexpr Vec2 kOpenFloor{640, 480};

class GarageOrbitTest : public GarageTest {
 protected:
  float Yaw() const { return garage->cameraPivot->transform().localEulerAngles().y; }

  // Presses the mouse at `from`, moves it `guiUnits` (GUI units) over `frames` frames
  // and lets go.
  void Drag(Vec2 from, Vec2 guiUnits, int frames) {
    input.SetMouse(from, 0, true);
    Step();
    for (int i = 1; i <= frames; ++i) {
      const float share = static_cast<float>(i) / static_cast<float>(frames);
      input.SetMouse({from.x + guiUnits.x * kPixelsPerGuiUnit * share, from.y + guiUnits.y * kPixelsPerGuiUnit * share}, 0,
                     true);
      Step();
    }
    input.SetMouse({from.x + guiUnits.x * kPixelsPerGuiUnit, from.y + guiUnits.y * kPixelsPerGuiUnit}, 0, false);
    Step();
  }
};

}  // namespace

// The orbit's limits: the pitch stays within -90..+8 degrees (270 standing for -90),
// and a release spins the view by the drag's speed, capped at 250 degrees a second.
TEST(GarageOrbitRules, PitchLimitsAndReleaseSpin) {
  const struct {
    float start, deviationY, pitch;
  } pitches[] = {
      {0, 5, 5},     {0, 8, 8},     {0, 20, 8},    {0, -100, 270}, {0, -90, -90}, {0, -30, -30},
      {350, 20, 8},  {300, 0, 300}, {270, 5, 275}, {720, 3, 3},    {0, 200, 270}, {0, 185, 270},
  };
  for (const auto& c : pitches) {
    EXPECT_FLOAT_EQ(GarageManager::OrbitPitch(c.start, c.deviationY), c.pitch) << c.start << " + " << c.deviationY;
  }
  const struct {
    float deviationX, seconds, spin;
  } spins[] = {
      {2, 0.5f, 1.6f}, {-2, 0.5f, 1.6f}, {0, 1, 0}, {1000, 1, 250}, {-1000, 1, 250}, {30, 0.2f, 60},
  };
  for (const auto& c : spins) {
    EXPECT_FLOAT_EQ(GarageManager::OrbitReleaseSpin(c.deviationX, c.seconds), c.spin) << c.deviationX << " in " << c.seconds;
  }
}

// With no drag since start-up the view spins at 46 degrees a second, loses 2 a frame,
// and then alternates between -2 and 0: a slow drift backwards.
TEST_F(GarageOrbitTest, WithoutADragTheSpinSlowsAFrameAtATimeAndThenDrifts) {
  Open();  // one frame: 46 spun, 44 left
  ASSERT_FLOAT_EQ(garage->vx, 44);
  for (float expected = 42; expected >= 0; expected -= 2) {
    const float before = Yaw();
    Step();
    EXPECT_FLOAT_EQ(garage->vx, expected);
    EXPECT_NEAR(std::remainder(Yaw() - before - (expected + 2) / 60, 360.0f), 0, 1e-3f);
  }
  for (int frame = 0; frame < 6; ++frame) {
    Step();
    EXPECT_FLOAT_EQ(garage->vx, frame % 2 == 0 ? -2 : 0);
  }
}

// A drag on the open showroom turns the view with the pointer and leaves it spinning by
// the drag's speed: 10 GUI units to the right in half a second give 1.6 degrees a second,
// of which the frame of the release already took its 2.
TEST_F(GarageOrbitTest, ADragOnTheShowroomTurnsTheViewAndLeavesItSpinning) {
  Open();
  Advance(1);
  Drag(kOpenFloor, {10, 0}, 30);
  EXPECT_NEAR(garage->deviation.x, 2, 1e-3f);
  EXPECT_NEAR(garage->deltaTime, 0.5f, 1e-4f);
  EXPECT_NEAR(garage->vx, 1.6f - 2, 1e-3f);
  EXPECT_NEAR(std::remainder(garage->cameraRotation.y - Yaw(), 360.0f), 0, 0.1f);
}

// Drags that begin on a control, or in the level and mode phases, or under a dialog,
// leave the view alone.
TEST_F(GarageOrbitTest, DragsOnControlsInTheLaterPhasesOrUnderADialogDoNotOrbit) {
  Open();
  Advance(1);
  const auto next = gui().FindControl("NextButton");
  const platform::Vec3 onNext = gui().inputCamera()->WorldToScreenPoint(next->transform().position());
  Drag({onNext.x, onNext.y}, {80, 0}, 20);
  EXPECT_FLOAT_EQ(garage->deviation.x, 0) << "a drag that began on the next button";
  for (const Phase phase : {Phase::SelectLevel, Phase::SelectMode}) {
    garage->SetPhase(phase);
    Settle();
    Drag(kOpenFloor, {80, 0}, 20);
    EXPECT_FLOAT_EQ(garage->deviation.x, 0) << static_cast<int>(phase);
  }
  garage->SetPhase(Phase::SelectVehicle);
  garage->onDialog = true;
  Settle();
  Drag(kOpenFloor, {80, 0}, 20);
  EXPECT_FLOAT_EQ(garage->deviation.x, 0) << "under a dialog";
}
