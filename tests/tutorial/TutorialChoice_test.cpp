// Whether the garage sends the next race to the tutorial: a first launch does, a player
// who has finished or left it (or raced before it existed) does not, and the options
// screen's "Play the tutorial again" (the operation "PlayTutorial" reached by name)
// makes the next race the tutorial again.
#include <gtest/gtest.h>

#include <functional>

#include "platform/settings.h"
#include "scenes/tutorial/TutorialScene.h"
#include "support/garage_test_scene.h"
#include "tutorial/TutorialProgress.h"

using namespace platform;

namespace {

class TutorialChoiceTest : public GarageTest {
 protected:
  TutorialChoiceTest() {
    RegisterTutorialScene();
    PlayerPrefs::DeleteKey(tutorial_progress::kDoneKey);
  }
};

TEST_F(TutorialChoiceTest, OnlyANewPlayersFirstRaceGoesToTheTutorial) {
  struct Case {
    const char* stored;
    std::function<void()> store;
    bool goTuts;
  };
  const Case cases[] = {
      {"nothing (a first launch)", [] {}, true},
      {"the tutorial done", [] { PlayerPrefs::SetInt(tutorial_progress::kDoneKey, 1); }, false},
      {"a distance record from before the tutorial", [] { PlayerPrefs::SetInt("Distance2", 340); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine.DestroyAllObjects(true);
    PlayerPrefs::DeleteAll();
    Database::dataLoaded = false;
    c.store();
    Open();
    EXPECT_EQ(garage->goTuts, c.goTuts);
  }
}

TEST_F(TutorialChoiceTest, PlayTheTutorialAgainSendsTheNextRaceThere) {
  tutorial_progress::MarkDone();
  Open();
  ASSERT_FALSE(garage->goTuts);
  garage->ShowOption();
  ASSERT_TRUE(garage->gameObject().SendMessage(GarageManager::kPlayTutorial));
  EXPECT_TRUE(garage->goTuts);
  EXPECT_FALSE(Shown(garage->optionScreen)) << "back in the garage, where the race starts";
  garage->SetPhase(GarageManager::Phase::SelectMode);
  Settle();
  Press("ModeSingle");
  Advance(0.1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), kTutorialSceneName);
  EXPECT_EQ(Database::racemode, GarageManager::RaceMode::Single);
}

}  // namespace
