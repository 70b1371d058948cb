// A race scene for the race tests: a long flat ground, the vehicle registry from the
// real content, the input singleton and the race parts of the race scene builder, with
// the shared state reset to a fresh process.
#pragma once

#include <string>
#include <vector>

#include "controls/GameInput.h"
#include "controls/MoveButtonController.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "race/GuiList.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/VehicleBuilder.h"
#include "support/EngineFixture.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/vehicle_test_scene.h"

namespace race_test {

class RaceTest : public EngineTest {
 protected:
  RaceTest() {
    Database::racemode = GarageManager::RaceMode::Single;
    Database::isSFXon = true;
    Database::isVibrate = true;
    Database::isBattle = true;
    Database::againstGhost = false;
    Database::dataLoaded = false;
  }

  // Builds the scene for vehicle slot `slot`; the first frame has not run yet.
  GameManager& Build(int slot = 0, RaceTrack track = {}) {
    platform::PlayerPrefs::SetInt("Car", slot);
    platform::ConstructionScope scope;
    VehicleBuilder::CreateRegistry(vehicle_test::AllContent(), vehicle_test::Stunts());
    if (flatGround) {
      platform::GameObject* ground = platform::GameObject::Create("ground");
      ground->AddComponent<platform::BoxCollider>()->SetSize({20, 1, 4000});
      ground->transform().SetPosition({0, -0.5f, 1900});
    }
    gameInput = platform::GameObject::Create("GameInput")->AddComponent<GameInput>();
    if (track.vehicleSpawn == platform::Vec3{0, 1, 0}) {
      track.vehicleSpawn = {0, vehicle_test::RestHeight(vehicle_test::AllContent().at(static_cast<std::size_t>(slot))), 0};
    }
    gm = BuildRaceScene(track);
    EXPECT_NE(gm, nullptr);
    return *gm;
  }

  // A race on level 0 in `mode` (the shared state the garage leaves), first frame run.
  GameManager& RaceOnLevel0(GarageManager::RaceMode mode) {
    engine.DestroyAllObjects(true);
    Database::SetRaceMode(mode);
    Build(0, RaceTrack{.levelIdx = 0});
    Step();
    return *gm;
  }

  // Builds, runs the first frame and the countdown.
  GameManager& Started(int slot = 0) {
    Build(slot);
    Advance(GameManager::kCountdownSeconds + 0.05);
    EXPECT_TRUE(gm->hasStart);
    return *gm;
  }

  GuiList& gui() { return *gm->GUIList; }

  // Sources of the race scene that are sounding now.
  static std::vector<platform::AudioSource*> Playing() {
    std::vector<platform::AudioSource*> playing;
    for (auto* source : platform::FindObjectsOfType<platform::AudioSource>(true)) {
      if (source->isPlaying()) playing.push_back(source);
    }
    return playing;
  }
  static void StopAllSounds() {
    for (auto* source : platform::FindObjectsOfType<platform::AudioSource>(true)) source->Stop();
  }

  GameManager* gm = nullptr;
  GameInput* gameInput = nullptr;
  bool flatGround = true;  // false: the modules' own terrain is all there is
};

}  // namespace race_test
