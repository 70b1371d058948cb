// The stunt content: the shipped file reads and lands on every part of a built player
// vehicle; a bad file is refused naming the file and the field.
#include "scenes/StuntContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "vehicle/RollcageHandler.h"
#include "vehicle/vehicle_test_scene.h"

using namespace platform;

namespace {

constexpr int kRollcageSlot = 2;  // a car whose content gives it a rollcage

class StuntContentTest : public EngineTest {
 protected:
  // The shipped file with `from` replaced by `to`, written to the data folder.
  ContentLoad<StuntTuning> LoadChanged(const std::string& from, const std::string& to) {
    std::ifstream in(StuntContent::File());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the first match is replaced, so `from` has to carry the field's name as well as its
    // value. If it isn't found, the test is marked failed and the replace is skipped, because
    // replacing at npos would throw.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const auto file = dataDir / "stunts.json";
    std::ofstream(file) << text;
    return StuntContent::Load(file);
  }
};

TEST_F(StuntContentTest, TheShippedNumbersReachTheControllerTheWheelsAndTheCage) {
  const StuntTuning& tuning = vehicle_test::Stunts();
  EXPECT_EQ(tuning.flips.coins, 50);
  EXPECT_EQ(tuning.rollcage.hits, 2);
  // The numbers are read from an instance, not from the template, so they must also survive the
  // copying that Instantiate does.
  GameObject* vehicle = Instantiate(
      *VehicleBuilder::PlayerTemplate(vehicle_test::AllContent().at(kRollcageSlot), tuning));
  const auto& controller = *vehicle->GetComponent<Motorcycle_Controller>();
  EXPECT_FLOAT_EQ(controller.airtime.BonusAfter(3), 25);
  EXPECT_FLOAT_EQ(controller.flips.backFlipAtDegrees, 320);
  EXPECT_FLOAT_EQ(controller.stuntSounds.laughAboveSpeed, 30);
  // Without this check an empty list would let the loop below pass without comparing anything.
  ASSERT_FALSE(controller.groundDetect.empty());
  for (const auto& detector : controller.groundDetect) EXPECT_FLOAT_EQ(detector->impact.impactPerMassSq, 7);
  EXPECT_FLOAT_EQ(vehicle->GetComponent<RollcageHandler>()->maxRollcageInvincibilityTime, 5);
}

// Each case makes one edit that breaks one rule. Some rules concern a single field, others a pair:
// a mild impact of 8 is within reach by itself, but not above the impactPerMassSq of 7 that the
// wheels receive in the test before.
TEST_F(StuntContentTest, ABadFileIsRefusedNamingTheField) {
  const struct {
    std::string from, to, message;
  } cases[] = {
      {R"("coins": 50)", R"("coins": -1)", "stunts.json: flips.coins: must be between 0 and 100000"},
      {R"("thirdSlope": 20,)", "", "stunts.json: airtime.thirdSlope: missing"},
      {R"("hits": 2,)", R"("hits": 2, "hit": 3,)", "stunts.json: rollcage.hit: unknown key"},
      {R"("amazingAfterSeconds": 3.5)", R"("amazingAfterSeconds": 1.5)",
       "stunts.json: airtime.amazingAfterSeconds: must not come before awesomeAfterSeconds"},
      {R"("impactMildPerMassSq": 3)", R"("impactMildPerMassSq": 8)",
       "stunts.json: impact.impactMildPerMassSq: must not be above impactPerMassSq"},
      {R"("armBelowDegrees": 220)", R"("armBelowDegrees": 200)",
       "stunts.json: flips.armBelowDegrees: must be above armAboveDegrees"},
      {R"("blinkHalfSeconds": 0.3)", R"("blinkHalfSeconds": 0)", "stunts.json: rollcage.blinkHalfSeconds: must be between"},
      {R"("version": 1)", R"("version": 2)", "stunts.json: version: must be between 1 and 1"},
  };
  for (const auto& c : cases) {
    const ContentLoad<StuntTuning> loaded = LoadChanged(c.from, c.to);
    // The error must begin with the message, so the file name comes first, while details such as a
    // range may follow. An error shorter than the message, even an empty one, simply compares
    // unequal.
    EXPECT_EQ(loaded.error.substr(0, c.message.size()), c.message) << loaded.error;
    // The shipped value is 50, so a 0 here shows that fields read before the fault are dropped
    // too.
    EXPECT_EQ(loaded.value.flips.coins, 0) << "a refused file gives nothing";
  }
  // The same kind of edit with a legal number loads, which shows that the refusals come from the
  // values and not from rewriting the file.
  EXPECT_TRUE(LoadChanged(R"("coins": 50)", R"("coins": 70)").ok());
}

}  // namespace
