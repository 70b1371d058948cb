/*
 * Turns a world's content file into a playable race scene. Registration ties each scene name to a
 * build function, which loads and checks the world, its first module, the module sequence and the
 * vehicle registry before it puts a race together. The race description gathers the track, spawn
 * point, dust and storm, and the race builder consumes it. Ground behind the start, effect looks,
 * HUD decoration, theme and camera weather are then laid over the finished race, since they follow
 * what it has created. A failed step ends the build early.
 */
#include "scenes/AdsBuilder.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/WorldScene.h"

#include <algorithm>

#include "controls/GameInput.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/ContentJson.h"
#include "scenes/EffectLooks.h"
#include "scenes/HudIcons.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SoundBank.h"
#include "scenes/TerrainStrip.h"
#include "scenes/TrackModuleBuilder.h"
#include "scenes/VehicleBuilder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 5;  // root > theme > backdrop > [i] > field
constexpr std::size_t kMaxLibrary = 64;
constexpr std::size_t kMaxSequence = 400;

std::vector<std::string> ReadModuleNames(ContentObject& root, std::string_view key, const std::string& folder,
                                         std::size_t minCount, std::size_t maxCount) {
  std::vector<std::string> names;
  for (ContentObject& entry : root.List(key, minCount, maxCount)) {
    // Names are stored with their folder in front, so folder "desert" and module "hill" give
    // "desert/hill". Library and sequence both pass through here, which lets CheckLibrary compare
    // them as plain strings.
    names.push_back(folder + "/" + entry.Identifier("module"));
    entry.Finish();
  }
  return names;
}

// The library must name each module once, and the sequence may use only modules from it. The
// sequence itself may repeat a module, and a library module may go unused.
void CheckLibrary(ContentObject& root, const WorldContent& world) {
  for (std::size_t i = 0; i < world.library.size(); ++i) {
    // Searches just the entries before i, so the first of two equal names passes and the second is
    // reported. For i = 0 the range is empty and nothing counts as repeated.
    const bool repeated = std::find(world.library.begin(), world.library.begin() + static_cast<long>(i),
                                    world.library[i]) != world.library.begin() + static_cast<long>(i);
    root.Require(!repeated, "library", "lists " + world.library[i] + " twice");
  }
  for (const std::string& name : world.modul) {
    const bool known = std::find(world.library.begin(), world.library.end(), name) != world.library.end();
    root.Require(known, "modul", name + " is not in the library");
  }
}


}  // namespace

TemplateRef MakeDustTemplate(Color colour) {
  // The colour is captured by value, so the template does not depend on the caller's variable.
  return MakeTemplate("TerrainDust", [colour] {
    GameObject* dust = GameObject::Create("TerrainDust");
    auto* particles = dust->AddComponent<ParticleSystem>();
    // The dust stays still until something plays it. At 30 particles a second living 0.7 seconds,
    // about 21 are in the air at once.
    particles->playOnAwake = false;
    particles->startLifetime = 0.7f;
    particles->startSize = 0.5f;
    particles->startSpeed = 1.5f;
    particles->emissionRate = 30;
    particles->startColor = Color{colour.r, colour.g, colour.b, 0.75f};
    return dust;
  });
}

ContentLoad<WorldContent> WorldContent::Load(const fs::path& file) {
  const auto read = [](ContentObject& root, WorldContent& world, ContentErrors& errors) {
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    world.name = root.Name("name");
    world.levelIdx = root.Int("levelIdx", 0, kWorldCount - 1);
    // Skipped once an error is recorded, because the name or index may then be unread and a
    // mismatch would mean nothing. Index 0 requires the name "World1".
    root.Require(errors.failed() || world.name == WorldSceneName(world.levelIdx), "name",
                 "must be " + WorldSceneName(world.levelIdx));
    ContentObject themeSection = root.Object("theme");
    world.theme = WorldTheme::Read(themeSection);
    themeSection.Finish();
    ContentObject spawn = root.Object("spawn");
    world.spawnZ = spawn.Float("z", 0, 50);
    world.spawnHeight = spawn.Float("height", 0, 10);
    spawn.Finish();
    // Must be read before the two module lists, which put it in front of each name.
    const std::string folder = root.Identifier("folder");
    world.library = ReadModuleNames(root, "library", folder, kMinLibrary, kMaxLibrary);
    world.modul = ReadModuleNames(root, "modul", folder, 1, kMaxSequence);
    if (auto weatherSection = root.OptionalObject("weather")) world.weather = WeatherContent::Read(std::move(*weatherSection));
    // Runs on complete lists only; after a failed read, missing entries would raise misleading
    // complaints about the library.
    if (!errors.failed()) CheckLibrary(root, world);
  };
  return LoadContentFile<WorldContent>(file, kMaxFileBytes, kMaxDepth, read);
}

fs::path WorldContent::File(int levelIdx, const fs::path& contentDir) {
  // File numbers start at 1 while indices start at 0, so index 0 reads worlds/world1.json.
  return contentDir / "worlds" / ("world" + std::to_string(levelIdx + 1) + ".json");
}

std::string WorldSceneName(int levelIdx) { return "World" + std::to_string(levelIdx + 1); }

namespace {

// Flat ground behind the start at the first module's height, so the opening shot
// shows the world going on behind the vehicle instead of the cliff where it begins.
void BuildStartApron(const TrackProfile& firstModule) {
  constexpr float kApronMetres = 80;
  // Copying the whole module keeps its ground settings; just the outline and the features are
  // replaced. The new outline is a level line from -80 to 0 at the module's starting height, so it
  // meets the track without a step.
  TrackProfile apron = firstModule;
  const float height = firstModule.HeightAt(0);
  apron.points = {{-kApronMetres, height}, {0, height}};
  apron.features.clear();
  MakeTerrainStrip(apron);
}

}  // namespace

void BuildWorldScene(int levelIdx, const fs::path& contentDir) {
  EnsureGameServicesManager(contentDir);
  EnsureAdsManager(contentDir, BannerInScene::Hidden);
  const std::string scene = WorldSceneName(levelIdx);
  const auto world = WorldContent::Load(WorldContent::File(levelIdx, contentDir));
  if (!world.ok()) return Debug::LogError(scene + ": " + world.error);
  // The sequence has at least one module by the reader's minimum, so front() is valid. This module
  // is loaded on its own because its terrain is needed for the spawn height and the apron.
  const auto first = TrackModuleContent::Load(TrackModuleContent::File(world.value.modul.front(), contentDir));
  if (!first.ok()) return Debug::LogError(scene + ": " + first.error);
  auto modul = LoadModuleSequence(world.value.modul, contentDir);
  if (!modul.ok()) return Debug::LogError(scene + ": " + modul.error);
  if (const auto registry = VehicleBuilder::CreateRegistry(contentDir); !registry.ok()) {
    return Debug::LogError(scene + ": " + registry.error);
  }
  RaceTrack race;
  race.levelIdx = world.value.levelIdx;
  race.modul = std::move(modul.value);
  const float spawnZ = world.value.spawnZ;
  // The spawn height is measured from the ground at spawnZ, not from zero. With ground at 2, a
  // height of 1 and z at 5, the vehicle starts at (0, 3, 5).
  race.vehicleSpawn = {0, first.value.terrain.HeightAt(spawnZ) + world.value.spawnHeight, spawnZ};
  race.terrainParticle = MakeDustTemplate(world.value.theme.dust);
  // The storm has to be built before the race, because its thunder object travels in the race
  // description.
  race.weather = BuildStorm(world.value.weather, SoundBank::Shared(contentDir).value.Clip("thunder"));
  if (!BuildRaceScene(race, contentDir)) return;
  BuildStartApron(first.value.terrain);
  StyleRaceEffects(contentDir);
  DecorateRaceHud(contentDir);
  world.value.theme.Apply();
  // Comes after BuildRaceScene, since it looks for cameras already in the scene.
  AttachWeatherToCameras(world.value.weather);
  // Adds an input object only when the scene has none, so there are never two from here.
  if (!FindObjectOfType<GameInput>(true)) GameObject::Create("GameInput")->AddComponent<GameInput>();
}

void RegisterWorldScenes() {
  for (int level = 0; level < kWorldCount; ++level) {
    // The level is captured by value because the function runs when the scene is loaded, long
    // after the loop variable is gone.
    SceneManager::Register(WorldSceneName(level), [level] { BuildWorldScene(level); });
  }
}
