// Scores reported through the game-services manager to the desktop's own services kit,
// read back from the cloud folder's leaderboards: the best of every submission is kept,
// a submission made before the sign-in is dropped, and a race's result screen submits
// its whole distance to the level's board; the lookups of the platform identifiers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/content_folder.h"
#include "race/race_test_scene.h"
#include "services/LocalGameStart.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAccount = "Ada";
constexpr const char* kScoreKept = "Request to submit score finished successfully.";

void WriteAccount(const fs::path& dataDir) {
  fs::create_directories(dataDir);
  std::ofstream(dataDir / "account.json") << R"({"name": ")" << kAccount << R"("})";
}

class LeaderboardTest : public ::testing::Test {
 protected:
  LeaderboardTest() { WriteAccount(dataDir); }

  std::optional<std::int64_t> Best(const std::string& board) const { return cloud.Best(board); }

  platform::LogCapture log;
  ScratchFolder scratch{"boards"};
  fs::path dataDir = scratch / "device", cloudDir = scratch / "cloud";
  CloudRecords cloud{cloudDir, kAccount};
};

TEST_F(LeaderboardTest, EverySubmissionGoesOutAndTheBestIsKept) {
  LocalGameStart start(dataDir, cloudDir);
  ASSERT_TRUE(start.SignedIn());
  std::size_t sent = 0;
  for (const std::int64_t score : {900, 400, 1200, 1100}) {
    start.manager->SubmitScore(LeaderboardType::Assets, score);
    ASSERT_TRUE(start.FramesUntil([&] { return log.Count(kScoreKept) > sent; }));
    ++sent;
  }
  EXPECT_EQ(log.Count("SubmitScore. Init? : True"), 4u);
  EXPECT_EQ(Best("leaderboard_assets"), 1200);
  EXPECT_EQ(Best("leaderboard_sunny_speedway"), std::nullopt) << "each board keeps its own scores";
}

TEST_F(LeaderboardTest, ASubmissionBeforeTheSignInIsDropped) {
  LocalGameStart start(dataDir, cloudDir);
  start.manager->SubmitScore(LeaderboardType::DesertDash, 3000);
  EXPECT_TRUE(log.Contains("SubmitScore. Init? : False"));
  EXPECT_TRUE(log.Contains("Service UnInit"));
  ASSERT_TRUE(start.SignedIn());
  start.Frames(5);
  EXPECT_EQ(log.Count(kScoreKept), 0u);
  EXPECT_EQ(Best("leaderboard_desert_dash"), std::nullopt);
}

// The platform identifiers of the services content, found by key or by board index;
// anything else is unknown rather than a row past the table.
class ServiceIdsTest : public EngineTest {};

TEST_F(ServiceIdsTest, KeysAndBoardIndexesFindTheirIdentifiers) {
  const UniversalGameServicesManager& manager = EnsureGameServicesManager(platform::ContentFolder());
  const std::pair<const char*, const char*> achievements[] = {
      {"the_local_hustler", "local.achievement.the_local_hustler"},
      {"the_axle_acrobat", "local.achievement.the_axle_acrobat"},
      {"leaderboard_assets", "Unknown"},
      {"", "Unknown"},
  };
  for (const auto& [key, id] : achievements) EXPECT_EQ(manager.ParseAchivement(key), id) << key;
  const std::pair<const char*, const char*> boards[] = {
      {"2", "local.leaderboard.monster_maze"}, {"6", "Unknown"},  {"-1", "Unknown"},
      {"2x", "Unknown"},                       {"", "Unknown"},   {"99999999999999999999", "Unknown"},
  };
  for (const auto& [index, id] : boards) EXPECT_EQ(manager.ParseLeaderboard(index), id) << index;
  EXPECT_TRUE(log.Contains("androidID : local.leaderboard.monster_maze"));
  EXPECT_TRUE(log.Contains("Unknown Achievement ID"));
}

struct RunCase {
  float metres;
  std::int64_t board;
  bool horizonChaser;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.metres << " m"; }

// A real race on the third level, its result reported to the local kit.
class RaceResultTest : public race_test::RaceTest, public testing::WithParamInterface<RunCase> {
 protected:
  void SetUp() override {
    WriteAccount(dataDir);
    InstallLocalServices(engine, dataDir, cloudDir);
    EnsureGameServicesManager(platform::ContentFolder());
  }

  ScratchFolder scratch{"race-board"};
  fs::path cloudDir = scratch / "cloud";
  CloudRecords cloud{cloudDir, kAccount};
};

TEST_P(RaceResultTest, TheWholeDistanceGoesToTheLevelsBoard) {
  const RunCase& c = GetParam();
  Build(0, RaceTrack{.levelIdx = 2});
  Advance(GameManager::kCountdownSeconds + 0.05);
  ASSERT_TRUE(UniversalGameServicesManager::Instance()->serviceInitialized);
  gm->distancePlayer = c.metres;
  gm->Lose(GameManager::LoseState::Crash);
  gm->FinishGUI();
  for (int frame = 0; frame < 10 && !log.Contains(kScoreKept); ++frame) Step();
  Step(3);
  EXPECT_EQ(cloud.Best("leaderboard_monster_maze"), c.board);
  EXPECT_EQ(cloud.Percent("the_horizon_chaser") == 100.0, c.horizonChaser);
}

INSTANTIATE_TEST_SUITE_P(Runs, RaceResultTest,
                         testing::Values(RunCase{4999.9f, 4999, false}, RunCase{5000.0f, 5000, true},
                                         RunCase{812.7f, 812, false}));

}  // namespace
