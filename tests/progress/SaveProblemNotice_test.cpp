// The race HUD's notice that progress cannot be saved, on the race scene the game
// builds, over the engine's real store: hidden while saving works, naming the reason
// while it does not, gone again once the waiting writes are in the file.
#include "progress/SaveProblemNotice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "race/RaceEnd.h"
#include "race/race_test_scene.h"
#include "support/OutsideConnection.h"

using namespace platform;

namespace {

class SaveProblemNoticeTest : public race_test::RaceTest {
 protected:
  std::filesystem::path file() const { return dataDir / "settings.sqlite3"; }
  SpriteText& Notice() { return *FindObjectOfType<SaveProblemNotice>()->label; }
};

TEST_F(SaveProblemNoticeTest, AStoreThatCanOnlyBeReadShowsItsProgressAndSaysSo) {
  SettingsStore(file().string()).SetInt("Cash", 4321);
  std::fstream(file(), std::ios::binary | std::ios::in | std::ios::out).seekp(18).put('\x03');  // a newer format
  Build();
  Step();
  EXPECT_EQ(gm->HUDCoin->text, "4321");
  ASSERT_TRUE(Notice().gameObject().activeInHierarchy());
  EXPECT_EQ(Notice().text, "Progress cannot be saved:\nthe settings file is from a newer version");
}

TEST_F(SaveProblemNoticeTest, ALockedFileIsNamedUntilTheWaitingWritesAreIn) {
  Started();
  EXPECT_FALSE(Notice().gameObject().activeInHierarchy());
  OutsideConnection outside(file());
  outside.Execute("BEGIN EXCLUSIVE");
  gm->cash = 25;
  gm->Lose(GameManager::LoseState::Crash);
  gm->FinishGUI();
  Advance(RaceEnd::kFinishDelaySeconds + 0.1);
  ASSERT_TRUE(gm->isPaidOut);
  ASSERT_TRUE(Notice().gameObject().activeInHierarchy());
  EXPECT_EQ(Notice().text, "Progress cannot be saved:\nanother program is using the settings file");

  outside.Execute("COMMIT");
  Advance(1);
  EXPECT_FALSE(Notice().gameObject().activeInHierarchy());
  EXPECT_EQ(SettingsStore(file().string()).GetInt("Cash"), 25);
}

}  // namespace
