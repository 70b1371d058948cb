/*
 * Follows a race through GameManager, from the set-up on its first frame over the countdown,
 * driving, fuel, stuck detection and pausing to the end of the run and the way back to the garage.
 * Build puts the scene together and the first Step runs the set-up, so stored values and scene
 * references must be in place before that Step. Started goes straight to a race past its
 * countdown. Many tests then write a field of gm or the body's velocity, run a frame and read the
 * outcome, which spares long drives.
 */
#include "race/GameManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/gui.h"
#include "platform/time.h"
#include "race/Life.h"
#include "race/race_test_scene.h"

using namespace platform;
using race_test::RaceTest;

namespace {

class GameManagerTest : public RaceTest {};

TEST_F(GameManagerTest, FirstFrameShowsTheStoredProgressAndPreparesTheHud) {
  PlayerPrefs::SetInt("Cash", 1200);
  PlayerPrefs::SetInt("Diamonds", 7);
  PlayerPrefs::SetInt("Distance0", 350);
  Build(0, RaceTrack{.levelIdx = 0});
  Step();

  EXPECT_TRUE(Database::dataLoaded);
  EXPECT_EQ(gm->HUDCoin->text, "1200");
  EXPECT_EQ(gm->HUDDiamond->text, "7");
  EXPECT_EQ(gm->bestDistance, 350);
  EXPECT_EQ(gm->bestDistanceText->text, "350m");
  EXPECT_EQ(gm->maxDistanceText->text, "/ 500m");
  EXPECT_FALSE(gui().loadingScreen->activeSelf());
  EXPECT_FALSE(gm->pauseParent->activeSelf());
  EXPECT_EQ(gm->pauseBt->controlState(), UIButton::CONTROL_STATE::DISABLED);
  EXPECT_FALSE(gui().fuelLow->activeSelf());
  EXPECT_FALSE(gm->acceleroBar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(gm->HUDGas->Value(), 1);
  // The red layer's alpha is one minus the fill, so a full tank leaves it invisible.
  EXPECT_FLOAT_EQ(gm->HUDGasRed->color.a, 0);
  EXPECT_FALSE(gm->defaultControl->activeSelf());
  EXPECT_TRUE(gm->independentControl->activeSelf());
  EXPECT_EQ(gui().buttonController->moveForwardButton, gui().buttonController->moveForwardButtonAlt);
  for (const auto& item : gui().finishObjects) EXPECT_EQ(item->transform().localScale(), Vec3::zero());
  for (const auto& picture : gui().endVisual) EXPECT_FALSE(picture->activeSelf());
  EXPECT_FALSE(gui().trophy->activeSelf());
  // Just x and y are folded to nothing here; z stays 1, unlike the finish items above.
  EXPECT_EQ(gui().watchAds->transform().localScale(), (Vec3{0, 0, 1}));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::Water, LayerMask::Bark));
  ASSERT_EQ(gm->coinAudioSource.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const AudioSource& source = *gm->coinAudioSource[static_cast<std::size_t>(i)];
    EXPECT_EQ(source.gameObject().name(), "CoinAudioSource" + std::to_string(i));
    EXPECT_FALSE(source.loop);
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_EQ(source.clip, gm->coinClip);
  }
  EXPECT_EQ(gm->brakeGO->name(), "BrakeAudio");
  EXPECT_EQ(gm->GetBrakeFX()->clip, gm->brakeClip);
}

TEST_F(GameManagerTest, SetUpSpawnsTheStoredSlotWithItsTankAndLives) {
  Build(1);
  Step();

  ASSERT_TRUE(gm->mc);
  EXPECT_EQ(gm->idxCar, 1);
  EXPECT_EQ(gm->mc->carIdx, 1);
  EXPECT_EQ(gm->playerCar.get(), &gm->mc->body->gameObject());
  EXPECT_NEAR(gm->player->transform().position().z, 0, 1e-4f);
  EXPECT_FLOAT_EQ(gm->maxGas, gm->mc->fuelTank);
  EXPECT_FLOAT_EQ(gm->gas, gm->maxGas);
  EXPECT_EQ(gm->life->currentLife, 1);
  EXPECT_FALSE(Database::isBattle);
  EXPECT_TRUE(gui().countDownFX->isPlaying());
  EXPECT_EQ(gui().buttonController->driverAnim, gm->mc->driver);
  EXPECT_EQ(gm->activeModul.size(), 0u);  // no modules given: nothing laid
}

// A damaged or edited store must not make an impossible vehicle: the race uses the
// level-15 engine and tank for a stored level far past 15.
TEST_F(GameManagerTest, AnAbsurdStoredUpgradeLevelRacesAsTheTopLevel) {
  // Level 15 on both parts gives the baseline. The second race has to match it exactly, which it
  // could not do if the largest int were used as a level unchanged.
  PlayerPrefs::SetInt("Engine0", 15);
  PlayerPrefs::SetInt("Gas0", 15);
  Build(0);
  Step();
  const float topSpeed = gm->mc->maxDriveWheelVelocity;
  const float topTank = gm->mc->fuelTank;
  engine.DestroyAllObjects(true);
  // dataLoaded is static and outlives the destroyed objects, so it is cleared to make the second
  // race read the changed levels.
  Database::dataLoaded = false;
  PlayerPrefs::SetInt("Engine0", std::numeric_limits<int>::max());
  PlayerPrefs::SetInt("Gas0", std::numeric_limits<int>::max());
  Build(0);
  Step();
  EXPECT_EQ(gm->mc->maxDriveWheelVelocity, topSpeed);
  EXPECT_EQ(gm->mc->fuelTank, topTank);
}

TEST_F(GameManagerTest, PremiumVehiclesRaceWithThreeLives) {
  Build(13);
  Step();
  ASSERT_TRUE(gm->mc->vehicleSpecs.IsPremium());
  EXPECT_EQ(gm->life->currentLife, 3);
}

TEST_F(GameManagerTest, AStoredSlotOutsideTheVehicleListFallsBackToSlotZero) {
  for (int stored : {30, -1}) {
    Build(0);
    // Written after Build(0), which sets the slot itself, and before the Step whose set-up reads
    // it. 30 lies past the end of the list and -1 before its start.
    PlayerPrefs::SetInt("Car", stored);
    log.Clear();
    Step();
    EXPECT_EQ(gm->idxCar, 0) << stored;
    EXPECT_EQ(gm->mc->carIdx, 0) << stored;
    EXPECT_TRUE(log.Contains("GameManager: stored vehicle slot " + std::to_string(stored) +
                             " is not in the vehicle list; using 0"))
        << stored;
    engine.DestroyAllObjects(true);
    Step();
  }
}

TEST_F(GameManagerTest, StoredSoundSettingsReachTheMusicAndTheToggles) {
  PlayerPrefs::SetFloat("SoundVolume", 0);
  PlayerPrefs::SetInt("SFXVolume", 0);
  Build();
  Step();
  EXPECT_FLOAT_EQ(gm->GetComponent<AudioSource>()->volume, 0);
  EXPECT_EQ(gm->toggleSound->StateName(), "SoundOff");
  EXPECT_FALSE(Database::isSFXon);
  EXPECT_EQ(gm->toggleSFX->StateName(), "SFXOff");
  EXPECT_FALSE(gui().countDownFX->isPlaying());
}

TEST_F(GameManagerTest, OnlyTheWaterVehicleMakesTheSceneWaterSolid) {
  for (int slot : {21, 0}) {
    Build(slot);
    Collider* water = nullptr;
    {
      ConstructionScope scope;
      GameObject* surface = GameObject::Create("waterTop");
      water = surface->AddComponent<BoxCollider>();
      // The surface starts as a trigger, which bodies pass through. For slot 21 the set-up clears
      // the flag and renames the object; the new name matters, since the dead trigger drowns the
      // vehicle in waterTop but treats Water Top as ground.
      water->SetIsTrigger(true);
    }
    gm->waterTop = {water};
    Step();
    EXPECT_EQ(water->isTrigger(), slot != 21) << slot;
    EXPECT_EQ(water->gameObject().name(), slot == 21 ? "Water Top" : "waterTop") << slot;
    engine.DestroyAllObjects(true);
    Step();
  }
}

TEST_F(GameManagerTest, CountdownEndsAfterOneAndAHalfSecondsOfGameTime) {
  Build();
  Advance(1.4);
  EXPECT_FALSE(gm->hasStart);
  EXPECT_FLOAT_EQ(gm->gas, gm->maxGas);  // nothing burns during the countdown
  EXPECT_EQ(gm->pauseBt->controlState(), UIButton::CONTROL_STATE::DISABLED);

  Advance(0.15);
  EXPECT_TRUE(gm->hasStart);
  EXPECT_TRUE(gui().introGo->activeSelf());
  EXPECT_TRUE(gui().introGo->GetComponent<Animator>()->enabled());
  EXPECT_TRUE(gui().countDownStartFX->isPlaying());
  EXPECT_EQ(gm->pauseBt->controlState(), UIButton::CONTROL_STATE::NORMAL);
  EXPECT_EQ(gui().buttonController->moveForwardButton->controlState(), UIButton::CONTROL_STATE::NORMAL);
  EXPECT_TRUE(gm->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(GameManagerTest, TheStartRevSwellsTheEngineAndThenTheThrottleDrivesItsPitch) {
  Build();
  Advance(0.5);
  Motorcycle_Controller& vehicle = *gm->mc;
  const AudioSource& hum = *vehicle.body->GetComponent<AudioSource>();
  EXPECT_TRUE(hum.isPlaying());
  EXPECT_GT(hum.pitch, vehicle.minPitch + 1.5f);  // the swell peaks 2 above after 0.5 s
  Advance(1.05);
  ASSERT_TRUE(gm->hasStart);
  EXPECT_FALSE(vehicle.isPitching);
  ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  // The wait gives the pitch one second per unit it has to climb and half a second to spare; a
  // span of 2 would get 2.5 s.
  Advance(vehicle.maxPitch - vehicle.minPitch + 0.5);
  EXPECT_FLOAT_EQ(hum.pitch, vehicle.maxPitch);
  ASSERT_TRUE(UIManager::instance().ReleaseControl("MoveForwardButton"));
  Advance(1);
  EXPECT_FLOAT_EQ(hum.pitch, vehicle.minPitch);
}

TEST_F(GameManagerTest, DrivingShowsTheFurthestDistanceAndBackingUpOnlySetsBackward) {
  Started();
  ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  Advance(3);
  const float ahead = gm->distancePlayer;
  ASSERT_GT(ahead, 3);
  EXPECT_EQ(gm->distanceText->text, std::to_string(static_cast<int>(ahead)) + "m");
  EXPECT_EQ(gm->bestDistanceText->text, std::to_string(static_cast<int>(ahead)) + "m");  // no record stored

  ASSERT_TRUE(UIManager::instance().ReleaseControl("MoveForwardButton"));
  ASSERT_TRUE(UIManager::instance().PressControl("MoveReverseButton"));
  // Reverses until the vehicle is a metre behind its furthest point, giving up after 900 frames,
  // or 15 s, so that a failure cannot hang the test.
  for (int i = 0; i < 900 && gm->playerCar->transform().position().z > gm->distancePlayer - 1; ++i) Step();
  // Read again here, because the vehicle may have rolled on beyond the earlier reading after the
  // release, before it turned back.
  const float furthest = gm->distancePlayer;
  ASSERT_LT(gm->playerCar->transform().position().z, furthest - 1);
  Step(30);
  EXPECT_TRUE(gm->isBackward);
  EXPECT_FLOAT_EQ(gm->distancePlayer, furthest);
  EXPECT_EQ(gm->distanceText->text, std::to_string(static_cast<int>(furthest)) + "m");
}

TEST_F(GameManagerTest, AStagePassesAtExactlyFiveHundredMetres) {
  Started();
  // The distance is written by hand while the vehicle stands near the start. A vehicle behind the
  // furthest point does not lower it, so the value survives the frame.
  gm->distancePlayer = 499.9f;
  Step();
  EXPECT_EQ(gm->level, 0);
  gm->distancePlayer = 500;
  Step();
  EXPECT_EQ(gm->level, 1);
  EXPECT_EQ(gm->maxDistanceText->text, "/ 1000m");
  Step();
  EXPECT_EQ(gm->level, 1);  // one stage per distance step
}

TEST_F(GameManagerTest, FuelBurnsFourUnitsPerSecondOfGameTimeExceptInTheTutorial) {
  Started();
  const float before = gm->gas;
  // 2 s at 4 units a second burn 8 units; the tolerance of 0.1 leaves room for one extra frame,
  // which burns about 0.07.
  Advance(2);
  EXPECT_NEAR(before - gm->gas, 8, 0.1f);
  EXPECT_NEAR(gm->HUDGas->Value(), gm->gas / gm->maxGas, 1e-5f);
  EXPECT_NEAR(gm->HUDGasRed->color.a, 1 - gm->gas / gm->maxGas, 1e-5f);

  Time::SetTimeScale(0.5f);
  const float slowed = gm->gas;
  // At half speed this takes two real seconds, yet burns 4 units, not 8.
  Advance(1);  // one second of game time
  EXPECT_NEAR(slowed - gm->gas, 4, 0.1f);
  Time::SetTimeScale(1);

  gm->isTutorial = true;
  const float tutorial = gm->gas;
  Advance(2);
  EXPECT_FLOAT_EQ(gm->gas, tutorial);
}

TEST_F(GameManagerTest, TheLowFuelWarningShowsBelowAQuarterTank) {
  Started();
  gm->isTutorial = true;  // hold the fuel where the test puts it
  struct Case {
    float ratio;
    bool warned;
  };
  // The limit itself does not warn. The cases alternate between warned and not, so the panel has
  // to switch on every pass.
  for (const Case c : {Case{0.2499f, true}, Case{0.25f, false}, Case{0.1f, true}, Case{0.9f, false}}) {
    gm->gas = c.ratio * gm->maxGas;
    Step();
    EXPECT_EQ(gui().fuelLow->activeSelf(), c.warned) << c.ratio;
  }
}

TEST_F(GameManagerTest, RunningDryStopsTheEngineAndEndsTheRunOnlyOnceSlow) {
  Started();
  // A frame burns about 0.07 units, so 0.01 is gone within one Step. At 10 m/s the empty tank cuts
  // the engine without ending the run.
  gm->gas = 0.01f;
  gm->mc->body->SetVelocity({0, 0, 10});  // coasting
  Step();
  EXPECT_FALSE(gm->mc->hasFuel);
  EXPECT_FALSE(gm->isDead);

  gm->Refuel();  // a can picked up while coasting
  EXPECT_TRUE(gm->mc->hasFuel);
  EXPECT_FLOAT_EQ(gm->gas, gm->maxGas);

  gm->gas = 0;
  gm->mc->body->SetVelocity(Vec3::zero());
  Step();
  EXPECT_TRUE(gm->isDead);
  EXPECT_EQ(gm->loseState, GameManager::LoseState::Fuel);
  const float frozen = gm->gas;
  Step();
  EXPECT_FLOAT_EQ(gm->gas, frozen);  // nothing is measured once the run is over
}

TEST_F(GameManagerTest, ThePlayerFuelTankEmptiesAfterSixtySecondsWithoutCans) {
  Started();
  // 240 units at 4 a second last 60 s, so 59.9 s leave about 0.4 units and 60.1 s leave none.
  gm->maxGas = gm->gas = 240;
  Advance(59.9);
  EXPECT_TRUE(gm->mc->hasFuel);
  Advance(0.2);
  EXPECT_FALSE(gm->mc->hasFuel);
}

TEST_F(GameManagerTest, TheNextFuelTextPointsToTheNearestCanAhead) {
  Started();
  std::vector<GameObject*> cans;
  {
    ConstructionScope scope;
    // The can at -30 is the closest of the three but lies behind, so the one at 42 has to win over
    // it and over the one at 80.
    for (float z : {-30.0f, 80.0f, 42.0f}) {
      cans.push_back(GameObject::Create("gas"));
      cans.back()->transform().SetPosition({0, 0, z});
    }
  }
  gm->availableFuel = {cans[0], cans[1], cans[2]};
  Step();
  EXPECT_EQ(gm->nextFuel.get(), cans[2]);
  const float away = Distance(cans[2]->transform().position(), gm->playerCar->transform().position());
  EXPECT_EQ(gm->nextFuelText->text, std::to_string(static_cast<int>(away)) + " m");

  gm->RemoveFuel(*cans[2]);
  gm->RemoveFuel(*cans[1]);
  Step();
  EXPECT_EQ(gm->nextFuel.get(), nullptr);  // the one left is behind
  EXPECT_EQ(gm->nextFuelText->text, "");
}

TEST_F(GameManagerTest, AVehicleHeldAgainstAWallIsStuckAndExplodesOnTheFourthCount) {
  Started();
  {
    ConstructionScope scope;
    GameObject* wall = GameObject::Create("wall");
    wall->AddComponent<BoxCollider>()->SetSize({20, 40, 1});
    wall->transform().SetPosition({0, 20, 4});
  }
  ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  Advance(2);
  EXPECT_FALSE(gm->isCounting);
  for (int i = 0; i < 600 && !gm->isCounting; ++i) Step();
  ASSERT_TRUE(gm->isCounting);
  const SpriteText& counter = *gui().stuckCount;
  EXPECT_TRUE(counter.gameObject().activeSelf());
  EXPECT_EQ(counter.text, "3");
  EXPECT_TRUE(gui().countDownFX->isPlaying());

  // The counter starts at 3 and drops once a second, so after 2.1 s it shows 1. One second later
  // comes the fourth count, which ends the run in place of showing a 0.
  Advance(2.1);
  EXPECT_EQ(counter.text, "1");
  EXPECT_FALSE(gm->isDead);
  Advance(1);
  EXPECT_TRUE(gm->isDead);
  EXPECT_EQ(gm->loseState, GameManager::LoseState::Crash);
  EXPECT_FALSE(gm->isCounting);
  EXPECT_FALSE(counter.gameObject().activeSelf());
  const ParticleSystem& blast = *gui().explosion.front();
  EXPECT_TRUE(blast.isPlaying());
  EXPECT_TRUE(blast.transform().IsChildOf(gm->playerCar->transform()));
  EXPECT_TRUE(blast.transform().parent()->gameObject().GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(gm->IsInvoking(GameManager::kPopping));
}

TEST_F(GameManagerTest, ARestingVehicleOnItsWheelsWithoutInputIsNotStuck) {
  Started();
  Advance(gm->stuckAfterSeconds * 2);
  EXPECT_FALSE(gm->isCounting);
}

TEST_F(GameManagerTest, MovingAgainCallsTheStuckCountdownOff) {
  Started();
  gm->mc->body->SetIsKinematic(true);  // held in place: at rest
  ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  Advance(gm->stuckAfterSeconds + 0.2);
  ASSERT_TRUE(gm->isCounting);
  // Physics has to move the body again before the velocity can carry it forward; a speed of 5 then
  // calls the count off.
  gm->mc->body->SetIsKinematic(false);
  gm->mc->body->SetVelocity({0, 0, 5});
  Advance(0.3);
  EXPECT_FALSE(gm->isCounting);
  EXPECT_EQ(gm->stuckCount, GameManager::kStuckStart);
  EXPECT_EQ(gui().stuckCount->transform().localScale(), Vec3::zero());
  EXPECT_FALSE(gui().stuckCount->gameObject().activeSelf());
  EXPECT_FALSE(gm->IsInvoking(GameManager::kPopping));
}

TEST_F(GameManagerTest, BackgroundingPausesOnlyARunningRace) {
  Build();
  Step();
  engine.SetApplicationPaused(true);  // during the countdown
  engine.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(gm->pauseParent->activeSelf());

  // The race is running now, so the same pause and return has to stop time and open the menu, and
  // coming back does not resume by itself.
  Advance(GameManager::kCountdownSeconds);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(gm->pauseParent->activeSelf());
  engine.RunFor(0, 1.0 / 60.0);
  // The time scale is 0 here, so the fade to 0.7 and the sliding bars have to run on real time.
  for (int i = 0; i < 30; ++i) Step();  // half a second of real time
  EXPECT_NEAR(gui().blackScreen->GetComponent<PackedSprite>()->color.a, 0.7f, 1e-4f);
  EXPECT_NEAR(gm->topGUI->transform().localPosition().y, 320, 1e-3f);
  EXPECT_NEAR(gm->bottomGUI->transform().localPosition().y, -250, 1e-3f);

  // Puts the race back in motion by hand, so that a pause after the lost run would show up as a
  // change.
  Time::SetTimeScale(1);
  gm->pauseParent->SetActive(false);
  gm->Lose(GameManager::LoseState::Crash);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(gm->pauseParent->activeSelf());
}

// A 30 m piece of track whose end marker sits at its far end.
TemplateRef ModuleOfThirtyMetres(const char* name) {
  // The template builder captures the pointer and not the text, so name has to outlive the
  // template; the callers pass string literals.
  return MakeTemplate(name, [name] {
    GameObject* root = GameObject::Create(name);
    GameObject* end = GameObject::Create(std::string(GameManager::kModuleEndName));
    // Parenting without keeping the world position makes the marker's place relative to the root,
    // so it moves with the module wherever that is laid.
    end->transform().SetParent(&root->transform(), false);
    end->transform().SetLocalPosition({0, 0, 30});
    return root;
  });
}

TEST_F(GameManagerTest, ModulesAreLaidEndToEndAsTheVehicleAdvances) {
  RaceTrack track;
  track.modul = {ModuleOfThirtyMetres("m0"), ModuleOfThirtyMetres("m1"), ModuleOfThirtyMetres("m2")};
  track.modulBuffer = MakeTemplate("buffer", [] { return GameObject::Create("buffer"); });
  Build(0, track);
  Step();
  ASSERT_EQ(gm->activeModul.size(), 2u);  // the first, and the second laid by the set-up
  EXPECT_EQ(gm->activeModul[0]->transform().position(), Vec3::zero());
  EXPECT_EQ(gm->activeModul[1]->transform().position(), (Vec3{0, 0, 30}));
  // The buffer sits at the end of the newest module, 30 + 30 = 60, where the third module is laid
  // later.
  EXPECT_EQ(gm->modulBufferObject->transform().position(), (Vec3{0, 0, 60}));
  EXPECT_EQ(gm->modulCounter, 2);

  Advance(GameManager::kCountdownSeconds);
  Step();
  EXPECT_EQ(gm->activeModul.size(), 2u);  // not yet 20 m past the newest module's origin
  ASSERT_TRUE(UIManager::instance().PressControl("MoveForwardButton"));
  // The third module is due once the vehicle is 20 m past the origin of the newest one, at 30 + 20
  // = 50. The loop allows 3600 frames, a minute of driving.
  for (int i = 0; i < 3600 && gm->activeModul.size() < 3; ++i) Step();
  ASSERT_EQ(gm->activeModul.size(), 3u);
  EXPECT_GE(gm->playerCar->transform().position().z, 50);
  EXPECT_EQ(gm->activeModul[2]->transform().position(), (Vec3{0, 0, 60}));
  Step(3);
  EXPECT_EQ(gm->activeModul.size(), 3u);  // the sequence is exhausted
}

TEST_F(GameManagerTest, GotoMainShowsTheLoadingScreenAndLeavesForTheGarage) {
  Started();
  SceneManager::Register("Garage", [] {});
  gm->GotoMain();
  EXPECT_TRUE(gui().loadingScreen->activeSelf());
  // The change is put off: one frame later the race scene is still active, which leaves time for
  // the loading screen to be drawn, and 0.1 s more brings the garage and removes the manager.
  Step();
  EXPECT_NE(SceneManager::GetActiveSceneName(), "Garage");
  Advance(0.1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Garage");
  EXPECT_FALSE(GameManager::Exists());
}

}  // namespace
