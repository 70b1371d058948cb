// The race's sound and HUD services: named effects, the coin scale, toggles, slides,
// time-scale effects and the lives row.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controls/CamMarker.h"
#include "platform/gui.h"
#include "platform/time.h"
#include "race/GUIScript.h"
#include "race/GameManager.h"
#include "race/Life.h"
#include "race/race_test_scene.h"

using namespace platform;
using race_test::RaceTest;

namespace {

// Checks the helpers a race calls for sound and display: each test starts a real race, calls
// GameManager or taps a named control, then reads back sources, stored preferences, sprites and
// transforms. The fixture passes the countdown and then silences everything, so Playing() reports
// just the sounds a test sets off. Step runs one frame, a sixtieth of a second of real time, while
// Advance counts game time, and the tests of slides and slow motion depend on that difference.
constexpr const char* kEffectNames[] = {
    "lose", "countdown", "countdownstart", "dead", "deadGirl", "impact", "impactMild", "gas", "yeah",
    "yeahGirl", "crowd", "uhoh", "uhohGirl", "laugh", "laughGirl", "ouch", "diamond", "mockPlayer",
    "mockEnemy", "mockPlayerGirl", "mockEnemyGirl", "alarm", "success", "claps", "explosion"};

class GameManagerServicesTest : public RaceTest {
 protected:
  // Silencing comes after Started, because the start of the race sets off sounds of its own that
  // Playing() would otherwise count.
  void SetUp() override {
    Started();
    StopAllSounds();
  }
  UIManager& manager() { return UIManager::instance(); }
};

// insert returns false in its second member for a source already in the set, which catches two
// names sharing one source. The size check stops the test before front() could be called on an
// empty list.
TEST_F(GameManagerServicesTest, EveryEffectNamePlaysItsOwnSource) {
  std::set<AudioSource*> used;
  for (const char* name : kEffectNames) {
    gm->PlayFX(name);
    const auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u) << name;
    EXPECT_TRUE(used.insert(playing.front()).second) << name << " plays a source another name plays";
    StopAllSounds();
  }
}

// The misspelt name is tried while effects are still on, so the silence there comes from the name
// alone; the valid names follow with effects off.
TEST_F(GameManagerServicesTest, NothingPlaysWithEffectsOffOrForAnUnknownName) {
  gm->PlayFX("countdwn");
  EXPECT_TRUE(Playing().empty());
  Database::isSFXon = false;
  for (const char* name : kEffectNames) gm->PlayFX(name);
  gm->PlayCoin();
  gm->PlayBrakeFX();
  gm->PopSound();
  EXPECT_TRUE(Playing().empty());
}

TEST_F(GameManagerServicesTest, ImpactsGetARandomPitchAndOuchDoesNotRestart) {
  for (int i = 0; i < 20; ++i) {
    gm->PlayFX("impact");
    EXPECT_GE(gui().impactFX->pitch, 0.9f);
    EXPECT_LE(gui().impactFX->pitch, 1.1f);
    gm->PlayFX("impactMild");
    EXPECT_GE(gui().impactMildFX->pitch, 0.85f);
    EXPECT_LE(gui().impactMildFX->pitch, 1.1f);
  }
  gm->PlayFX("ouch");
  Step(6);
  // Six frames move the playback position off zero. A restart would put it back to the beginning,
  // so an unchanged time shows that the second call left the running sound alone.
  const float into = gui().ouchFX->time();
  ASSERT_GT(into, 0);
  gm->PlayFX("ouch");
  EXPECT_FLOAT_EQ(gui().ouchFX->time(), into);
}

TEST_F(GameManagerServicesTest, CoinsInOneStepClimbAndFallTheScaleOnFiveSources) {
  // Indices into Database::coin_pitch: the scale is climbed to 5, walked back to 0 and climbed
  // again. No frame passes between the coins, so they all count as one step. Coin 6, for example,
  // plays index 4 on source 6 % 5 = 1.
  const int expected[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2};
  for (int i = 0; i < 13; ++i) {
    gm->PlayCoin();
    const auto& scale = Database::coin_pitch;
    EXPECT_FLOAT_EQ(gm->coinPitch, scale[static_cast<std::size_t>(expected[i])]) << "coin " << i;
    const AudioSource& source = *gm->coinAudioSource[static_cast<std::size_t>(i % 5)];
    EXPECT_FLOAT_EQ(source.pitch, gm->coinPitch) << "coin " << i;
    EXPECT_TRUE(source.isPlaying());
  }
}

TEST_F(GameManagerServicesTest, OnlyCoinsWithinAMillisecondClimb) {
  const auto& scale = Database::coin_pitch;
  gm->PlayCoin();
  // Backdating lastCoinTime replaces waiting: half a millisecond still climbs to index 1, two
  // milliseconds drop back to index 0. A whole frame is about 17 ms, so the coin after Step starts
  // over as well.
  gm->lastCoinTime = Time::time() - 0.0005f;
  gm->PlayCoin();
  EXPECT_FLOAT_EQ(gm->coinPitch, scale[1]);
  gm->lastCoinTime = Time::time() - 0.002f;
  gm->PlayCoin();
  EXPECT_FLOAT_EQ(gm->coinPitch, scale[0]);
  Step();
  gm->PlayCoin();
  EXPECT_FLOAT_EQ(gm->coinPitch, scale[0]);
}

// The stored 0.3 is there to show that switching the sound back on gives the default 0.8 and not
// the earlier level.
TEST_F(GameManagerServicesTest, SoundToggleStoresTheVolumeAndRestoresTheDefault) {
  PlayerPrefs::SetFloat("SoundVolume", 0.3f);
  gm->pauseParent->SetActive(true);
  AudioSource& music = *gm->GetComponent<AudioSource>();
  ASSERT_TRUE(manager().TapControl("ToggleSound"));
  Step(2);
  EXPECT_FLOAT_EQ(music.volume, 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume", -1), 0);
  ASSERT_TRUE(manager().TapControl("ToggleSound"));
  Step(2);
  EXPECT_FLOAT_EQ(music.volume, 0.8f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume", -1), 0.8f);
}

TEST_F(GameManagerServicesTest, VibrateAndEffectTogglesWriteTheirKeys) {
  gm->pauseParent->SetActive(true);
  ASSERT_TRUE(manager().TapControl("ToggleVibrate"));
  Step(2);
  ASSERT_TRUE(manager().TapControl("ToggleSFX"));
  Step(2);
  // The fallback of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("IsVibrate", -1), 0);
  EXPECT_FALSE(Database::isVibrate);
  EXPECT_EQ(PlayerPrefs::GetInt("SFXVolume", -1), 0);
  EXPECT_FALSE(Database::isSFXon);
  EXPECT_FALSE(gm->mc->audioSource->enabled());
  gm->PlayFX("alarm");
  EXPECT_TRUE(Playing().empty());

  ASSERT_TRUE(manager().TapControl("ToggleVibrate"));
  Step(2);
  ASSERT_TRUE(manager().TapControl("ToggleSFX"));
  Step(2);
  EXPECT_EQ(PlayerPrefs::GetInt("IsVibrate", -1), 1);
  EXPECT_TRUE(Database::isVibrate);
  EXPECT_EQ(PlayerPrefs::GetInt("SFXVolume", -1), 1);
  EXPECT_TRUE(gm->mc->audioSource->enabled());
}

TEST_F(GameManagerServicesTest, HudBarsSlideAwayWhilePausedAndBackOnGameTime) {
  // With game time stopped, the bars can reach their hidden places only on real time; twenty
  // frames are a third of a second.
  Time::SetTimeScale(0);
  gm->HideGui();
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_NEAR(gm->topGUI->transform().localPosition().y, 320, 1e-3f);
  EXPECT_NEAR(gm->bottomGUI->transform().localPosition().y, -250, 1e-3f);
  gm->ShowGui();
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_NEAR(gm->topGUI->transform().localPosition().y, 320, 1e-3f);  // waits for game time
  Time::SetTimeScale(1);
  Advance(0.3);
  EXPECT_NEAR(gm->topGUI->transform().localPosition().y, 0, 1e-3f);
  EXPECT_NEAR(gm->bottomGUI->transform().localPosition().y, 0, 1e-3f);
}

TEST_F(GameManagerServicesTest, PopButtonGrowsAndSettlesWithThePopSound) {
  gui().finishBG->SetActive(true);  // the result panel is up
  GameObject* button = &gui().retryBt->gameObject();
  gm->PopButton(button);
  EXPECT_TRUE(gui().finishBG->GetComponent<AudioSource>()->isPlaying());
  Advance(0.24);
  EXPECT_GT(button->transform().localScale().x, 1.25f);
  Advance(0.25);
  EXPECT_NEAR(button->transform().localScale().x, 1, 1e-3f);
}

TEST_F(GameManagerServicesTest, TimeScaleEffects) {
  gm->SlowMo();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  gm->SlowMoOff();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // SlowMo lasts until SlowMoOff, whereas SlowMotion ends by itself, between 0.35 and 0.45 s of
  // game time. At a scale of 0.2 the first 0.35 s take 1.75 s of real time.
  gm->SlowMotion();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  Advance(0.35);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  Advance(0.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  gm->FinishGUI();  // the winning shot follows the end of the run
  gm->WinningScene();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  for (int i = 0; i < 120; ++i) Step();  // two seconds of real time
  const Vec3 camera = gm->cameraMain->transform().localPosition();
  EXPECT_NEAR(camera.x, 8, 1e-3f);
  EXPECT_NEAR(camera.y, -5, 1e-3f);
  EXPECT_NEAR(camera.z, -1, 1e-3f);
  EXPECT_NEAR(CamMarker::instance()->transform().localEulerAngles().y, 300, 0.01f);
}

TEST_F(GameManagerServicesTest, TheTrophyPopsAway) {
  GameObject& trophy = *gui().trophy;
  gm->HideTrophy();
  Advance(0.21);
  EXPECT_NEAR(trophy.transform().localScale().x, 1.1f, 0.02f);
  Advance(0.2);
  EXPECT_NEAR(trophy.transform().localScale().x, 0, 1e-3f);
}

TEST_F(GameManagerServicesTest, BrakeSoundPlaysOnItsOwnSource) {
  gm->PlayBrakeFX();
  const auto playing = Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing.front(), gm->GetBrakeFX().get());
}

TEST_F(GameManagerServicesTest, LivesShowOneSpritePerLifeAndFadeTheLostOne) {
  Life& life = *gm->life;
  ASSERT_EQ(life.lifeSprites.size(), 3u);
  const auto shown = [&life] {
    int count = 0;
    for (const auto& heart : life.lifeSprites) count += heart->gameObject().activeSelf() ? 1 : 0;
    return count;
  };
  // Five lives still show three sprites, the size of the row. The order ends on 3 so that the
  // Decrement below takes the last sprite, index 2.
  for (const int n : {2, 5, 0, 3}) {
    life.SetLife(n);
    EXPECT_EQ(shown(), std::min(n, 3)) << n;
  }
  life.Decrement();
  Advance(2.1);
  const SpriteRoot& lost = *life.lifeSprites[2];
  EXPECT_NEAR(lost.color.a, 0, 1e-3f);
  EXPECT_NEAR(lost.transform().localScale().x, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(life.lifeSprites[1]->color.a, 1);

  life.SetLife(0);
  life.Decrement();
  EXPECT_EQ(life.currentLife, -1);
  EXPECT_EQ(shown(), 0);
}

TEST_F(GameManagerServicesTest, ReplayDoesNothingInALiveRace) {
  auto* script = gui().finishBG->GetComponent<GUIScript>();
  ASSERT_NE(script, nullptr);
  gm->racemode = GarageManager::RaceMode::Multiplayer;
  // Cleared so that the empty log below speaks for ShowInterstitial alone.
  log.Clear();
  script->ShowInterstitial();
  Step();
  EXPECT_TRUE(GameManager::Exists());
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
