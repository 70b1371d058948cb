// Achievements reported through the game-services manager to the desktop's own services
// kit, read back from what the kit keeps in the cloud folder: the balance thresholds,
// the steps of an incremental achievement (across restarts and with the rounding of
// stored progress), an increment that comes before the descriptions, reports made
// before the sign-in, and the views that ask for a sign-in first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/content_folder.h"
#include "progress/PlayerData.h"
#include "services/LocalGameStart.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Progress = std::map<std::string, double>;

constexpr const char* kSubmitted = "Request to submit progress finished successfully.";

class AchievementTest : public ::testing::Test {
 protected:
  // A data folder of its own for each device name, all on the test's cloud folder.
  fs::path Device(const std::string& name) {
    const fs::path folder = scratch / name;
    fs::create_directories(folder);
    std::ofstream(folder / "account.json") << R"({"name": "Ada"})";
    return folder;
  }

  // What the account has made progress on, as the service keeps it.
  static Progress Made(LocalGameStart& start) {
    const auto stored = start.StoredProgress();
    if (!stored) return {{"the progress could not be read", 0}};
    Progress made;
    for (const auto& [key, percent] : *stored) {
      if (percent > 0) made[key] = percent;
    }
    return made;
  }

  bool AnsweredLines(LocalGameStart& start, const std::string& line, std::size_t count) {
    return start.FramesUntil([&] { return log.Count(line) >= count; });
  }

  platform::LogCapture log;
  ScratchFolder scratch{"awards"};
  fs::path cloudDir = scratch / "cloud";
};

struct BalanceCase {
  const char* name;
  void (*set)(int);
  std::vector<int> balances;
  Progress made;
};

// The unlock goes out again on every balance past its threshold; the service unlocks it once.
TEST_F(AchievementTest, BalancePastAThresholdUnlocksItsAchievementOnce) {
  const BalanceCase cases[] = {
      {"coins below", PlayerData::SetCoins, {9'999}, {}},
      {"coins twice", PlayerData::SetCoins, {20'000, 30'000}, {{"the_local_hustler", 100}}},
      {"coins top", PlayerData::SetCoins, {1'000'000}, {{"the_transcontinental_tycoon", 100}}},
      {"diamonds below", PlayerData::SetDiamonds, {999}, {}},
      {"diamonds twice", PlayerData::SetDiamonds, {1'000, 99'999}, {{"the_diamond_noble", 100}}},
      {"diamonds top", PlayerData::SetDiamonds, {100'000}, {{"the_jewel_sovereign", 100}}},
  };
  for (const BalanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    cloudDir = scratch / c.name;  // an account of its own
    log.Clear();
    LocalGameStart start(Device(std::string(c.name) + " device"), cloudDir);
    ASSERT_TRUE(start.SignedIn());
    for (const int balance : c.balances) c.set(balance);
    const std::size_t sent = c.made.empty() ? 0 : c.balances.size();
    ASSERT_TRUE(AnsweredLines(start, kSubmitted, sent));
    start.Frames(3);
    EXPECT_EQ(log.Count(kSubmitted), sent) << "one report per balance past the threshold";
    EXPECT_EQ(Made(start), c.made);
  }
}

struct StepCase {
  double storedPercent;
  const char* submittedLine;
  double reached;
};

// Ten steps: 30 % stored are 3 steps; 25 % are 2.5 steps, which count as 2 (halves go
// to the even neighbour).
TEST_F(AchievementTest, AStepAddsToTheStepsTheServiceHoldsRoundedToEven) {
  const StepCase cases[] = {
      {30, "Request to submit progress finished successfully. Steps : 4 / 10", 40},
      {25, "Request to submit progress finished successfully. Steps : 3 / 10", 30},
      {35, "Request to submit progress finished successfully. Steps : 5 / 10", 50},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.storedPercent);
    cloudDir = scratch / ("steps " + std::to_string(c.storedPercent));
    log.Clear();
    LocalGameStart start(Device("device " + std::to_string(c.storedPercent)), cloudDir);
    ASSERT_TRUE(start.SignedIn());
    start.manager->IncrementAchievement("the_collector", c.storedPercent);
    ASSERT_TRUE(AnsweredLines(start, "Request to submit progress finished successfully. Progress : ", 1));
    start.manager->IncrementAchievement(AchievementType::TheCollector, 1);
    ASSERT_TRUE(AnsweredLines(start, c.submittedLine, 1));
    EXPECT_EQ(Made(start), (Progress{{"the_collector", c.reached}}));
  }
}

// Each start reads the steps back from the service, so the purchases of earlier starts,
// and of another device of the same account, are counted.
TEST_F(AchievementTest, StepsAddUpAcrossRestartsAndDevices) {
  const fs::path phone = Device("phone");
  {
    LocalGameStart first(phone, cloudDir);
    ASSERT_TRUE(first.SignedIn());
    first.manager->IncrementAchievement(AchievementType::TheCollector, 1);
    ASSERT_TRUE(AnsweredLines(first, "Steps : 1 / 10", 1));
    first.manager->IncrementAchievement(AchievementType::TheCollector, 1);
    ASSERT_TRUE(AnsweredLines(first, "Steps : 2 / 10", 1));
  }
  {
    LocalGameStart again(phone, cloudDir);
    ASSERT_TRUE(again.SignedIn());
    again.manager->IncrementAchievement(AchievementType::TheCollector, 1);
    ASSERT_TRUE(AnsweredLines(again, "Steps : 3 / 10", 1));
  }
  LocalGameStart tablet(Device("tablet"), cloudDir);
  ASSERT_TRUE(tablet.SignedIn());
  tablet.manager->IncrementAchievement(AchievementType::TheCollector, 2);
  ASSERT_TRUE(AnsweredLines(tablet, "Steps : 5 / 10", 1));
  EXPECT_EQ(Made(tablet), (Progress{{"the_collector", 50}}));
}

// Increments asked for before the first is reported would each read the same stored
// steps; every one of them must still count.
TEST_F(AchievementTest, StepsAskedForTogetherAllCount) {
  LocalGameStart start(Device("device"), cloudDir);
  ASSERT_TRUE(start.SignedIn());
  for (int purchase = 0; purchase < 3; ++purchase) start.manager->IncrementAchievement(AchievementType::TheCollector, 1);
  ASSERT_TRUE(AnsweredLines(start, "Steps : 3 / 10", 1));
  start.manager->IncrementAchievement(AchievementType::TheCollector, 1);
  ASSERT_TRUE(AnsweredLines(start, "Steps : 4 / 10", 1));
  EXPECT_EQ(Made(start), (Progress{{"the_collector", 40}}));
}

// Signed in, but the descriptions the sign-in asked for have not come yet: the step
// has no total to count against and is dropped.
TEST_F(AchievementTest, AStepBeforeTheDescriptionsArriveIsDropped) {
  LocalGameStart start(Device("device"), cloudDir);
  bool stepped = false;
  start.kit().authStatusChanged.Subscribe([&](const platform::AuthStatus& status) {
    if (!status.authenticated || stepped) return;
    stepped = true;
    start.manager->IncrementAchievement(AchievementType::TheCollector, 1);
  });
  ASSERT_TRUE(start.SignedIn());
  ASSERT_TRUE(stepped);
  EXPECT_TRUE(log.Contains("Achievement not Found : the_collector"));
  start.Frames(5);
  EXPECT_EQ(Made(start), Progress{});
  EXPECT_EQ(log.Count("Request to submit progress"), 0u);
}

// Reports made before the sign-in are logged and dropped, never sent once it succeeds.
TEST_F(AchievementTest, ReportsBeforeTheSignInAreDropped) {
  LocalGameStart start(Device("device"), cloudDir);
  start.manager->UnlockAchievement(AchievementType::TheHorizonChaser);
  start.manager->IncrementAchievement(AchievementType::TheCollector, 1);
  start.manager->IncrementAchievement("the_collector", 50.0);
  EXPECT_EQ(log.Count("UNAUTHENTICATED. Not recording ACHIEVEMENT."), 3u);
  ASSERT_TRUE(start.SignedIn());
  start.Frames(5);
  EXPECT_EQ(Made(start), Progress{});
}

struct ViewCase {
  void (UniversalGameServicesManager::*show)();
  const char* requestLine;
  const char* unavailableLine;
  int loginAction;
};

const ViewCase kViews[] = {
    {&UniversalGameServicesManager::ShowAchievement, "Show Achievement", "Unavailable Achievement",
     UniversalGameServicesManager::kOpenAchievements},
    {&UniversalGameServicesManager::ShowLeaderboard, "Show Leaderboards", "Unavailable Leaderboard",
     UniversalGameServicesManager::kOpenLeaderboards},
};

// Not signed in: the request signs in first and the sign-in opens the view.
TEST_F(AchievementTest, AViewAskedForBeforeTheSignInOpensOnceItSucceeds) {
  for (const ViewCase& view : kViews) {
    SCOPED_TRACE(view.requestLine);
    log.Clear();
    LocalGameStart start(Device(std::string("device ") + view.requestLine), cloudDir);
    (start.manager->*view.show)();
    EXPECT_TRUE(log.Contains("Not Auth. Sign In"));
    EXPECT_EQ(start.manager->idxLoginAction, view.loginAction);
    ASSERT_TRUE(start.SignedIn());
    EXPECT_EQ(start.manager->idxLoginAction, UniversalGameServicesManager::kNoLoginAction);
    EXPECT_EQ(log.Count(view.requestLine), 2u) << "the sign-in asked for the view again";
    EXPECT_EQ(log.Count("Not Auth. Sign In"), 1u);
  }
}

// Without game services on the device the request stays pending: nothing can sign in.
class AchievementViewsWithoutServicesTest : public EngineTest {};

TEST_F(AchievementViewsWithoutServicesTest, TheRequestWaitsForASignInThatCannotCome) {
  UniversalGameServicesManager& manager = EnsureGameServicesManager(platform::ContentFolder());
  Step(3);
  for (const ViewCase& view : kViews) {
    SCOPED_TRACE(view.requestLine);
    (manager.*view.show)();
    EXPECT_TRUE(log.Contains(view.unavailableLine));
    EXPECT_EQ(manager.idxLoginAction, view.loginAction);
    Step(3);
    EXPECT_FALSE(manager.serviceInitialized);
  }
}

}  // namespace
