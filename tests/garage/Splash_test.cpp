// The splash stages as the real scenes run them headless: the first stage ("Boot") and
// the title ("Splash") each open the next scene after their content's durations, or at
// once on a tap, a click or any key; the first stage loads the progress store and plays
// its jingle only with sound effects on; the title reads its keys and fades its cover.
#include <gtest/gtest.h>

#include <string>

#include "garage/SplashScreen.h"
#include "platform/audio.h"
#include "platform/content_folder.h"
#include "platform/gameobject.h"
#include "platform/gui_sprite.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "scenes/GameScenes.h"
#include "scenes/SplashSceneBuilder.h"
#include "support/EngineFixture.h"

namespace {

using platform::KeyCode;
using platform::PlayerPrefs;
using platform::SceneManager;

constexpr double kFrame = 1.0 / 60.0;

class SplashTest : public EngineTest {
 protected:
  SplashTest() {
    Database::dataLoaded = false;
    Database::isSFXon = true;
    Database::rateCount = 0;
    Database::roomTemp.clear();
    RegisterGameScenes();
    const auto content = SplashContent::Load(SplashContent::File(platform::ContentFolder()));
    EXPECT_TRUE(content.ok()) << content.error;
    splash_ = content.value;
  }

  // Opens the stage and runs its first frame.
  void Open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    engine.LoadPendingScene();
    Step();
  }
  static const std::string& Scene() { return SceneManager::GetActiveSceneName(); }
  static double Seconds(const SplashContent::StageTimes& t) { return t.in + t.on + t.out; }
  static platform::AudioSource* Jingle() {
    platform::GameObject* splash = platform::GameObject::Find("SplashScreen");
    return splash ? splash->GetComponent<platform::AudioSource>() : nullptr;
  }

  SplashContent splash_;
};

// Each way a player can skip, in each stage: the next scene opens on the next frame,
// long before the stage would have ended.
TEST_F(SplashTest, ATapAClickOrAnyKeySkipsEachStageAtOnce) {
  enum class Skip { Click, Finger, Escape, Letter, Space };
  const struct {
    const char* stage;
    const char* next;
  } stages[] = {{"Boot", "Splash"}, {"Splash", "Garage"}};
  for (const auto& stage : stages) {
    for (Skip skip : {Skip::Click, Skip::Finger, Skip::Escape, Skip::Letter, Skip::Space}) {
      SCOPED_TRACE(std::string(stage.stage) + ", skip " + std::to_string(static_cast<int>(skip)));
      Open(stage.stage);
      Advance(0.3);
      ASSERT_EQ(Scene(), stage.stage) << "left before anything was pressed";
      switch (skip) {
        case Skip::Click: input.SetMouse({640, 360}, 0, true); break;
        case Skip::Finger: input.TouchDown(0, {200, 500}); break;
        case Skip::Escape: input.PressKey(KeyCode::Escape); break;
        case Skip::Letter: input.PressKey(KeyCode::A); break;
        case Skip::Space: input.PressKey(KeyCode::Space); break;
      }
      Step(2);
      EXPECT_EQ(Scene(), stage.next);
      input.SetMouse({640, 360}, 0, false);
      input.TouchUp(0);
      for (KeyCode key : {KeyCode::Escape, KeyCode::A, KeyCode::Space}) input.ReleaseKey(key);
      Step();
    }
  }
}

// Left alone, the first stage gives way to the title after its three durations, and the
// title to the garage after its own: the stages add nothing beyond what content says.
TEST_F(SplashTest, LeftAloneTheStagesLastTheirDurationsAndEndInTheGarage) {
  Open("Boot");
  Advance(Seconds(splash_.boot) - 2 * kFrame);
  EXPECT_EQ(Scene(), "Boot");
  Step(3);
  ASSERT_EQ(Scene(), "Splash");
  Advance(Seconds(splash_.title) - 2 * kFrame);
  EXPECT_EQ(Scene(), "Splash");
  Step(3);
  EXPECT_EQ(Scene(), "Garage");
}

// The jingle comes 1.6 s into the first stage when sound effects are on, and never when
// the player switched them off; the shared switch follows the stored one.
TEST_F(SplashTest, TheJinglePlaysOnlyWithSoundEffectsOn) {
  const struct {
    int stored;
    bool heard;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("SFXVolume " + std::to_string(c.stored));
    PlayerPrefs::SetInt("SFXVolume", c.stored);
    Open("Boot");
    ASSERT_NE(Jingle(), nullptr);
    ASSERT_NE(Jingle()->clip, nullptr);
    EXPECT_EQ(Database::isSFXon, c.heard);
    Advance(splash_.jingleDelaySeconds - 2 * kFrame);
    EXPECT_FALSE(Jingle()->isPlaying()) << "too early";
    Advance(4 * kFrame);
    EXPECT_EQ(Jingle()->isPlaying(), c.heard);
  }
}

// What each stage reads before the garage needs it: the first stage the progress store,
// the title the race counter and the last live room.
TEST_F(SplashTest, TheStagesLoadTheProgressStoreAndTheKeysTheTitleReads) {
  PlayerPrefs::SetInt("Cash", 777);
  PlayerPrefs::SetInt("RateCount", 12);
  PlayerPrefs::SetString("RoomTemp", "hilltop");
  Open("Boot");
  EXPECT_TRUE(Database::dataLoaded);
  EXPECT_EQ(PlayerData::coins, 777);
  Database::rateCount = 0;
  Database::roomTemp.clear();
  Open("Splash");
  EXPECT_EQ(Database::rateCount, 12);
  EXPECT_EQ(Database::roomTemp, "hilltop");
}

// The title starts under an opaque cover, is clear in the middle of its hold and is
// covered again at its end.
TEST_F(SplashTest, TheTitleFadesInFromBlackAndOutAgain) {
  Open("Splash");
  platform::GameObject* cover = platform::GameObject::Find("BlackScreen");
  ASSERT_NE(cover, nullptr);
  const auto alpha = [cover] { return cover->GetComponent<platform::SpriteRoot>()->color.a; };
  EXPECT_FLOAT_EQ(alpha(), 1);
  Advance(splash_.title.in + splash_.title.on / 2);
  EXPECT_FLOAT_EQ(alpha(), 0);
  Advance(splash_.title.on / 2 + splash_.title.out - kFrame);
  EXPECT_GT(alpha(), 0.95f);
}

}  // namespace
