// The first cloud synchronisation of a run, in the real garage on the desktop's real game
// services: another device of the same player has left a cloud save (or none), and the
// richer of it and the local progress wins; a tie, a marked or unreadable save and a
// failed synchronisation change nothing anywhere.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/alert_dialog.h"
#include "services/CloudDevice.h"
#include "services/UniversalGameServicesManager.h"
#include "support/ScratchFolder.h"
#include "support/garage_test_scene.h"

using namespace platform;
using namespace cloud_test;

namespace {

constexpr double kFirstSyncSeconds = 4;  // sign-in, synchronisation, the comparison and the apply

class CloudTest : public GarageTest {
 protected:
  // The cloud record of a player with the first-start progress and these balances.
  static std::string Save(int coins, int diamonds) {
    PlayerData::LoadLocalData();
    Database::dataLoaded = false;  // the garage loads this device's own store at its start
    PlayerData::AndroidData record = PlayerData::BuildAndroidData();
    record.coins = coins;
    record.diamonds = diamonds;
    return CloudTextOf(record);
  }
  void OtherDeviceStores(const std::string& text) { OtherDevice(engine, other_, cloud_).Store(text); }
  std::optional<std::string> CloudSave() { return OtherDevice(engine, other_, cloud_).Read(); }

  // This device starts in the garage and lets its first synchronisation finish.
  void StartAndSynchronise() {
    InstallLocalKit(engine, dataDir, cloud_);
    Open();
    Advance(kFirstSyncSeconds);
  }
  // The game ends; the next start loads its progress from the settings again.
  void StartAgain() {
    engine.DestroyAllObjects(true);
    Database::dataLoaded = false;
  }
  static AlertDialog* Alert() { return FindObjectOfType<AlertDialog>(); }

  ScratchFolder root_{"cloud-test"};
  const std::filesystem::path other_ = root_ / "other", cloud_ = root_ / "cloud";
};

TEST_F(CloudTest, RicherLocalProgressBecomesTheCloudSave) {
  OtherDeviceStores(Save(100, 0));
  PlayerPrefs::SetInt("Cash", 5000);
  PlayerPrefs::SetInt("Diamonds", 3);
  StartAndSynchronise();
  const auto uploaded = RecordOf(CloudSave());
  ASSERT_TRUE(uploaded) << "the cloud holds no record";
  EXPECT_EQ(uploaded->coins, 5000);
  EXPECT_EQ(uploaded->diamonds, 3);
  EXPECT_EQ(PlayerData::GetCoins(), 5000);
  EXPECT_EQ(Alert(), nullptr);
}

// The garage says so and starts again on OK, so every view shows the restored store.
TEST_F(CloudTest, RicherCloudProgressIsAppliedAndTheGarageReloadsOnOk) {
  OtherDeviceStores(Save(9000, 7));
  PlayerPrefs::SetInt("Cash", 40);
  StartAndSynchronise();
  EXPECT_EQ(PlayerData::GetCoins(), 9000);
  EXPECT_EQ(PlayerData::GetDiamonds(), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 9000);
  AlertDialog* alert = Alert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Saved Data Found!");
  EXPECT_EQ(alert->message(), "Loading latest save data...");
  EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
  const Ref<GarageManager> before = garage;  // a new garage may reuse the old one's address
  alert->Press(0);
  engine.LoadPendingScene();
  Step();
  ASSERT_NE(GarageManager::Instance(), nullptr);
  EXPECT_EQ(before.get(), nullptr) << "the garage started again";
  EXPECT_EQ(GarageManager::Instance()->cash, 9000);
}

// While migrating, a restored save goes up again as the local progress now is; the
// coin multiplier, which a restore leaves alone, shows which record the cloud holds.
TEST_F(CloudTest, WhileMigratingTheRestoredProgressIsUploadedAgain) {
  for (const bool migrating : {false, true}) {
    SCOPED_TRACE(migrating ? "migrating" : "not migrating");
    PlayerPrefs::DeleteAll();
    OtherDeviceStores(Save(9000, 7));
    PlayerPrefs::SetInt("CoinMultiplier", 1);
    InstallLocalKit(engine, dataDir, cloud_);
    Open();
    UniversalGameServicesManager::Instance()->cloudMigrating = migrating;
    Advance(kFirstSyncSeconds + 1.5);  // and the upload's own delay
    ASSERT_EQ(PlayerData::GetCoins(), 9000) << "the cloud save was applied";
    const auto save = RecordOf(CloudSave());
    ASSERT_TRUE(save);
    EXPECT_EQ(save->coins, 9000);
    EXPECT_EQ(save->coinMultiplier, migrating ? 1 : 0);
    StartAgain();
  }
}

// Neither side wins a tie, and a save that is marked, not Base64 or not a record is
// neither applied nor overwritten.
TEST_F(CloudTest, ATieOrAnUnusableCloudSaveChangesNothing) {
  struct Case {
    const char* what;
    std::string cloudText;
    bool compared;
  };
  const std::vector<std::uint8_t> recordBytes = platform::DecodeBase64(Save(0, 5)).value();
  const std::vector<std::uint8_t> truncated(recordBytes.begin(), recordBytes.begin() + recordBytes.size() / 2);
  const Case cases[] = {
      {"the same asset, other contents", Save(0, 5), true},
      {"the take-over marker", "Migrating", false},
      {"no Base64", "not base64!", false},
      {"a truncated record", EncodeBase64(truncated), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OtherDeviceStores(c.cloudText);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Cash", 500);
    log.Clear();
    StartAndSynchronise();
    EXPECT_EQ(log.Contains("Comparing Data.."), c.compared);
    EXPECT_EQ(PlayerData::GetCoins(), 500);
    EXPECT_EQ(PlayerData::GetDiamonds(), 0);
    EXPECT_EQ(CloudSave(), c.cloudText) << "the cloud save was overwritten";
    EXPECT_EQ(Alert(), nullptr);
    StartAgain();
  }
}

// The store was read when the kit started, so it may hold a save that a failed
// synchronisation did not bring up to date: no comparison is made against it.
TEST_F(CloudTest, AFailedOrUnansweredSynchronisationChangesNothing) {
  for (const char* fault : {"fail", "never"}) {
    SCOPED_TRACE(fault);
    const std::string richer = Save(9000, 7);
    OtherDeviceStores(richer);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Cash", 500);
    std::ofstream(dataDir / "services_faults.json") << R"({"synchronize": ")" << fault << R"("})";
    StartAndSynchronise();
    EXPECT_TRUE(UniversalGameServicesManager::Instance()->serviceInitialized);
    EXPECT_EQ(PlayerData::GetCoins(), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 500);
    EXPECT_EQ(CloudSave(), richer);
    EXPECT_EQ(Alert(), nullptr);
    StartAgain();
  }
}

// Later synchronisations of the run (after an upload, say) never compare again, so a
// richer save that arrives with them is not applied.
TEST_F(CloudTest, OnlyTheFirstSynchronisationOfARunCompares) {
  PlayerPrefs::SetInt("Cash", 500);
  StartAndSynchronise();
  ASSERT_TRUE(UniversalGameServicesManager::Instance()->initCloudSync);
  OtherDeviceStores(Save(9000, 7));
  Services::Current().Synchronize();
  Advance(kFirstSyncSeconds);
  EXPECT_EQ(log.Count("[ CLOUD ] Synchronize callback done : True"), 2u);
  EXPECT_EQ(PlayerData::GetCoins(), 500);
  EXPECT_EQ(Alert(), nullptr);
}

}  // namespace
