/*
 * Checks the fork travel of opponents built from the real content: a motorcycle's forks get the
 * full travel from its specs, with the sign set by the side of the anchor, while a car keeps the
 * limits of its template. Each test spawns an opponent, lets one frame pass and then reads the
 * hinge limits and the log.
 */
#include "vehicle/SetSuspension.h"

#include <gtest/gtest.h>

#include "platform/physics.h"
#include "vehicle_test_scene.h"

using platform::HingeJoint;
using vehicle_test::AllContent;
using vehicle_test::VehicleTest;

namespace {

class SetSuspensionTest : public VehicleTest {
 protected:
  platform::GameObject* SpawnOpponent(int slot) {
    const platform::TemplateRef opponent = VehicleBuilder::OpponentTemplate(AllContent()[slot]);
    platform::GameObject* root = platform::Instantiate(*opponent, {-4, 1, 0}, platform::Quat::identity());
    Step();
    return root;
  }
  // Finds the fork by its child name, so it works only for vehicles whose forks carry the names
  // used below.
  static platform::JointLimits Limits(platform::GameObject& root, const char* fork) {
    return root.transform().Find(fork)->gameObject().GetComponent<HingeJoint>()->limits;
  }
};

// Forks ahead of their pivot (anchor z < 0 in the fork's frame) swing to -L, the others to +L.
TEST_F(SetSuspensionTest, GivesMotorcycleForksTheirFullTravelByAnchorSide) {
  const float L = AllContent()[0].specs.suspensionMaxLimit;
  platform::GameObject* bike = SpawnOpponent(0);
  const platform::JointLimits front = Limits(*bike, "front_fork");
  const platform::JointLimits rear = Limits(*bike, "rear_fork");
  // Confirms the premise of the negative sign: the front fork's anchor lies behind zero on z.
  EXPECT_LT(bike->transform().Find("front_fork")->gameObject().GetComponent<HingeJoint>()->anchor().z, 0);
  EXPECT_FLOAT_EQ(front.min, -L);
  EXPECT_FLOAT_EQ(front.max, 0);
  EXPECT_FLOAT_EQ(rear.min, L);
  EXPECT_FLOAT_EQ(rear.max, 0);
  // One line for each of the two forks.
  EXPECT_EQ(log.Count("Max Limit : 28"), 2u);
  EXPECT_TRUE(log.Contains("front_fork Anchor : (0.0, "));
}

TEST_F(SetSuspensionTest, LeavesCarsWithTheirTemplateTravel) {
  const WheelContent& firstWheel = AllContent()[2].body.wheels.front();
  platform::GameObject* car = SpawnOpponent(2);
  // The content lists wheels, not forks, so the fork's name follows from the axle of the first
  // wheel.
  const char* fork = firstWheel.axle == Axle::Front ? "front_fork" : "rear_fork";
  EXPECT_FLOAT_EQ(Limits(*car, fork).min, firstWheel.fork.lowerLimit);
  EXPECT_FLOAT_EQ(Limits(*car, fork).max, firstWheel.fork.upperLimit);
  EXPECT_FALSE(log.Contains("Max Limit"));
}

}  // namespace
