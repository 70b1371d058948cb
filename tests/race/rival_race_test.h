// A race test whose rival recordings come from its own data folder ("rivals/World<n>/"),
// so each test ships the rivals it races; the shipped ladders are restored afterwards.
#pragma once

#include <filesystem>

#include "race/EnemyManager.h"
#include "race/race_test_scene.h"

namespace race_test {

class RivalRaceTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    savedRivals_ = EnemyManager::rivalsFolder;
    EnemyManager::rivalsFolder = dataDir / "rivals";
  }
  void TearDown() override {
    EnemyManager::rivalsFolder = savedRivals_;
    RaceTest::TearDown();
  }

 private:
  std::filesystem::path savedRivals_;
};

}  // namespace race_test
