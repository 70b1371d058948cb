// The Collector in the real garage: every vehicle bought through the unlock button and
// its confirmation is one step, kept by the desktop's services kit and counted again at
// the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "garage/DialogueBox.h"
#include "platform/content_folder.h"
#include "scenes/ServicesBuilder.h"
#include "services/LocalGameStart.h"
#include "services/UniversalGameServicesManager.h"
#include "support/ScratchFolder.h"
#include "support/garage_test_scene.h"

namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;

constexpr int kCoinVehicle = 1;     // priced 2500 coins
constexpr int kDiamondVehicle = 9;  // priced 400 diamonds

class CollectorTest : public GarageTest {
 protected:
  // The local kit on the test's folders, signed in before the garage opens, as the
  // boot scene leaves it.
  void SignIn() {
    std::ofstream(dataDir / "account.json") << R"({"name": "Ada"})";
    InstallLocalServices(engine, dataDir, cloudDir);
    UniversalGameServicesManager& manager = EnsureGameServicesManager(platform::ContentFolder());
    for (int frame = 0; frame < 10 && manager.achievementsDescription.empty(); ++frame) Step();
    ASSERT_FALSE(manager.achievementsDescription.empty());
  }
  // Opens the garage at the vehicle and buys it through the unlock button and the OK.
  void Buy(int vehicle) {
    PlayerPrefs::SetInt("Car", vehicle);
    Open();
    ASSERT_TRUE(Tappable("UnlockButton"));
    Tap("UnlockButton");
    const auto* box = garage->dialogBox ? garage->dialogBox->GetComponent<DialogueBox>() : nullptr;
    ASSERT_TRUE(box && Shown(garage->dialogBox)) << "no confirmation is showing";
    Tap(box->okButton->name());
    ASSERT_FALSE(garage->IsCarLocked(vehicle));
  }
  bool Answered(const std::string& line) {
    for (int frame = 0; frame < 10 && !log.Contains(line); ++frame) Step();
    return log.Contains(line);
  }
  ScratchFolder scratch{"collector"};
  fs::path cloudDir = scratch / "cloud";
  CloudRecords cloud{cloudDir, "Ada"};
};

TEST_F(CollectorTest, EachPurchaseIsOneStepAcrossRestarts) {
  PlayerPrefs::SetInt("Cash", 10'000);
  PlayerPrefs::SetInt("Diamonds", 1'000);
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(Buy(kCoinVehicle));
  ASSERT_TRUE(Answered("Steps : 1 / 10"));
  EXPECT_EQ(cloud.Percent("the_collector"), 10);
  engine.DestroyAllObjects(true);  // the game is closed; the next start signs in again
  Database::dataLoaded = false;
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(Buy(kDiamondVehicle));
  ASSERT_TRUE(Answered("Steps : 2 / 10"));
  EXPECT_EQ(cloud.Percent("the_collector"), 20);
}

}  // namespace
