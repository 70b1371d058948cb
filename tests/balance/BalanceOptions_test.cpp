// What the balance tools read from the game: the price table it prints, a headless run
// that ends with its race, and the vehicle's pitch rate a race reports.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/physics.h"
#include "platform/report.h"
#include "race/Database.h"
#include "race/race_test_scene.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"
#include "vehicle/VehicleReference.h"

namespace {

nlohmann::json LastJsonLine(const std::string& out) {
  const auto start = out.rfind("\n{");
  return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1));
}

// Every vehicle's step prices are the garage's own: the same rule, the vehicle's own base.
TEST(BalancePriceTableTest, ListsEveryVehicleWithTheGaragesStepPrices) {
  const CommandResult run = RunCommand(std::string(TORVIQUE_BINARY) + " --price-table");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const nlohmann::json table = nlohmann::json::parse(run.out);
  ASSERT_EQ(table["vehicles"].size(), static_cast<std::size_t>(Database::VEHICLE_COUNT));
  ASSERT_EQ(table["levelPrices"].size(), static_cast<std::size_t>(Database::LEVEL_COUNT));
  for (const nlohmann::json& vehicle : table["vehicles"]) {
    const int base = vehicle["baseUpgradePrice"];
    ASSERT_EQ(vehicle["upgradeSteps"].size(), table["upgradeKinds"].size());
    for (int kind = 0; kind < static_cast<int>(table["upgradeKinds"].size()); ++kind) {
      const nlohmann::json& steps = vehicle["upgradeSteps"][static_cast<std::size_t>(kind)];
      ASSERT_EQ(steps.size(), static_cast<std::size_t>(table["maxUpgradeLevel"].get<int>()));
      for (int level = 0; level < static_cast<int>(steps.size()); ++level) {
        EXPECT_EQ(steps[static_cast<std::size_t>(level)], Database::GetPriceFromBase(kind, level, base))
            << vehicle["name"] << " kind " << kind << " step " << level;
      }
    }
  }
  EXPECT_EQ(table["vehicles"][1]["priceType"], "Coins");
  EXPECT_GT(table["vehicles"][1]["price"].get<int>(), 0);
}

// The starter runs dry on World1 long before the cut: the run stops there, with its end
// reported, instead of idling on the result panel until the cut.
TEST(BalanceRunTest, AHeadlessRunCanEndWithItsRace) {
  const ScratchFolder dir{"until-race-end"};
  const std::string game = std::string(TORVIQUE_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                           " --scene World1 --car 0 --bot smart --seconds 900";
  const CommandResult ended = RunCommand(game + " --until-race-end 2>&1");
  ASSERT_EQ(ended.exitCode, 0) << ended.out;
  const nlohmann::json result = LastJsonLine(ended.out);
  EXPECT_EQ(result["values"]["isFinish"], true);
  EXPECT_EQ(result["values"]["loseStateName"], "Fuel");
  EXPECT_LT(result["unscaledTime"].get<double>(), 600);
  const CommandResult refused = RunCommand(std::string(TORVIQUE_BINARY) + " --scene World1 --until-race-end 2>&1");
  EXPECT_EQ(refused.exitCode, 2) << "only a headless run ends with its race";
}

class BalancePitchRateTest : public race_test::RaceTest {};

// The lean measurements read the nose-up rate: a chassis turning nose-up reads positive,
// in degrees per second, and a vehicle resting on the ground says so.
TEST_F(BalancePitchRateTest, ReportsTheNoseUpRateInDegreesPerSecond) {
  Started();
  Step(30);
  const auto& reports = engine.Get<platform::Reports>();
  EXPECT_EQ(reports.Read("onGround"), true);
  for (const float noseUpDegrees : {-90.0f, 45.0f}) {
    gm->mc->body->SetAngularVelocity({-noseUpDegrees * platform::mathf::kDeg2Rad, 0, 0});
    EXPECT_NEAR(reports.Read("pitchRate").get<float>(), noseUpDegrees, 0.01f);
  }
}

}  // namespace
