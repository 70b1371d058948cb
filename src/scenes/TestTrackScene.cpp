/*
 * Turns one track file into a race scene whose only module is that track. The profile and the
 * vehicle registry are both loaded before anything is built, and a failure of either is logged and
 * ends the build. The profile then gives the module template and the spawn point; effects, HUD
 * dressing and input follow only once BuildRaceScene has succeeded.
 */
#include "scenes/TestTrackScene.h"

#include <memory>

#include "controls/GameInput.h"
#include "platform/log.h"
#include "race/GameManager.h"
#include "race/ObjectReference.h"
#include "scenes/EffectLooks.h"
#include "scenes/HudIcons.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/TerrainStrip.h"
#include "scenes/VehicleBuilder.h"

using namespace platform;

namespace {

constexpr const char* kTrackFile = "testtrack";

}  // namespace

TemplateRef MakeTrackModule(const TrackProfile& track) {
  // The factory below may run after this call has returned, so it holds its own copy of the
  // profile.
  auto shared = std::make_shared<const TrackProfile>(track);
  return MakeTemplate(track.name, [shared] {
    GameObject* root = GameObject::Create(shared->name);
    MakeTerrainStrip(*shared, &root->transform());
    GameObject* end = GameObject::Create(std::string(GameManager::kModuleEndName));
    end->transform().SetParent(&root->transform(), false);
    end->transform().SetLocalPosition({0, shared->points.back().y, shared->endZ()});
    root->AddComponent<ObjectReference>()->modulEnd = end;
    return root;
  });
}

void BuildTestTrackScene(const std::filesystem::path& contentDir) {
  const ContentLoad<TrackProfile> track = TrackProfile::Load(TrackProfile::File(kTrackFile, contentDir));
  if (!track.ok()) {
    Debug::LogError("test track: " + track.error);
    return;
  }
  if (const auto registry = VehicleBuilder::CreateRegistry(contentDir); !registry.ok()) {
    Debug::LogError("test track: " + registry.error);
    return;
  }
  RaceTrack race;
  race.modul = {MakeTrackModule(track.value)};
  const float spawnZ = track.value.spawnZ;
  // spawnHeight counts from the surface: ground at 2 and a height of 1.5 put the vehicle at y =
  // 3.5.
  race.vehicleSpawn = {0, track.value.HeightAt(spawnZ) + track.value.spawnHeight, spawnZ};
  if (!BuildRaceScene(race, contentDir)) return;
  StyleRaceEffects(contentDir);
  DecorateRaceHud(contentDir);
  if (!FindObjectOfType<GameInput>(true)) GameObject::Create("GameInput")->AddComponent<GameInput>();
}

void RegisterTestTrackScene() {
  SceneManager::Register(kTestTrackSceneName, [] { BuildTestTrackScene(); });
}
