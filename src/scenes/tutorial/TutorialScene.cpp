/*
 * Assembles the tutorial as a one-module race. BuildTutorialScene loads the tutorial's content,
 * the world it borrows its look from and the track module, and hands a RaceTrack to the ordinary
 * race builder. The trigger boxes and the renamed gas can are added by a callback on the module's
 * template, when the module is laid. Effects, theme and the Tutorial component come after the race
 * is built, because they work on objects that the race build creates.
 */
#include "scenes/AdsBuilder.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/tutorial/TutorialScene.h"

#include <optional>
#include <string>
#include <vector>

#include "controls/GameInput.h"
#include "controls/MoveButtonController.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/physics_colliders.h"
#include "platform/scene.h"
#include "race/GameManager.h"
#include "race/GuiList.h"
#include "scenes/EffectLooks.h"
#include "scenes/HudIcons.h"
#include "scenes/ObjectsNamed.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SoundBank.h"
#include "scenes/TrackModuleBuilder.h"
#include "scenes/VehicleBuilder.h"
#include "scenes/WorldScene.h"
#include "scenes/tutorial/TutorialContent.h"
#include "scenes/tutorial/TutorialOverlay.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialTrigger.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr const char* kModuleGasCan = "gas_can";     // what the module builder names its can
constexpr const char* kTutorialTag = "Tutorial";     // markers the race's pick-up and crash rules pass by
constexpr const char* kQuitYesButton = "QuitYesButton";

// Compares against the generated scene names, so a look that names no race world gives nullopt and
// the caller stops with an error.
std::optional<int> LevelOfWorld(const std::string& sceneName) {
  for (int level = 0; level < kWorldCount; ++level) {
    if (WorldSceneName(level) == sceneName) return level;
  }
  return std::nullopt;
}

void AddTrigger(GameObject& module, const TrackProfile& terrain, const TutorialContent::Trigger& trigger) {
  GameObject* box = GameObject::Create(trigger.name);
  box->SetTag(kTutorialTag);
  box->transform().SetParent(&module.transform(), false);
  const float bottom = terrain.HeightAt(trigger.z) + trigger.above;
  // A box is placed by its centre, so half its height goes on top of the bottom edge. With the
  // surface at 2, above 0.5 and height 3, the bottom is 2.5, the centre 4 and the top 5.5.
  box->transform().SetLocalPosition({0, bottom + trigger.height / 2, trigger.z});
  auto* collider = box->AddComponent<BoxCollider>();
  // The extra 2 metres let the box stick out 1 metre past each side of the track, so a vehicle at
  // the very edge still touches it.
  collider->SetSize({terrain.width + 2, trigger.height, trigger.length});
  collider->SetIsTrigger(true);
}

// The module's fuel can becomes the lesson's gas can: named as the tutorial knows it,
// and tagged so the race does not take it away at the first touch (the tutorial burns
// no fuel), so reversing reaches it however the jump before it went.
void KeepGasCan(GameObject& module) {
  for (Transform* child : module.transform().children()) {
    if (child->gameObject().name() != kModuleGasCan) continue;
    child->gameObject().SetName(std::string(TutorialTrigger::kGasCan));
    child->gameObject().SetTag(kTutorialTag);
  }
}

TemplateRef TutorialTrack(const TrackModuleContent& module, const TutorialContent& content) {
  TemplateRef track = MakeModuleTemplate(module);
  // The terrain and triggers are captured by copy, because the callback belongs to the template
  // and may run after the content it was made from has gone.
  track->AfterBuild([terrain = module.terrain, triggers = content.triggers](GameObject& laid) {
    KeepGasCan(laid);
    for (const TutorialContent::Trigger& trigger : triggers) AddTrigger(laid, terrain, trigger);
  });
  return track;
}

std::vector<Ref<GameObject>> HiddenHud(const TutorialContent& content) {
  std::vector<Ref<GameObject>> hidden;
  for (const std::string& name : content.hiddenHud) {
    // One name may match several objects, and each is added; a name that matches nothing adds
    // nothing and raises no error.
    ApplyToObjectsNamed(name, NameMatch::Whole, [&hidden](GameObject& object) { hidden.emplace_back(&object); });
  }
  return hidden;
}

void WireTutorial(const TutorialContent& content, GameManager& race, const fs::path& contentDir) {
  GuiList& gui = *race.GUIList;
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<Tutorial>();
  tutorial->disabledUI = HiddenHud(content);
  // Without a button controller the two button fields keep their defaults, and the rest of the
  // wiring goes on.
  if (gui.buttonController) {
    // The second layout is the one the race puts in use.
    tutorial->throttleBt = gui.buttonController->moveForwardButtonAlt;
    tutorial->brakeBt = gui.buttonController->moveReverseButtonAlt;
  }
  tutorial->airtimeText = gui.HUDBonus;
  tutorial->keyHints = content.keyHints;
  tutorial->guidedAirRotationSpeed = content.guidedAirRotationSpeed;
  auto* sound = tutorial->gameObject().AddComponent<AudioSource>();
  sound->clip = SoundBank::Shared(contentDir).value.Clip(content.sound);
  // Keeps the pop from sounding as the scene starts; it waits until it is played.
  sound->playOnAwake = false;
  tutorial->sound = sound;
  // The overlay hangs below the race HUD, so without an object of that name none of its pieces are
  // made.
  if (GameObject* hud = GameObject::Find("RaceHUD")) BuildTutorialOverlay(content, hud->transform(), *tutorial);
  // The pause menu's Home leaves through the tutorial.
  ApplyToObjectsNamed(kQuitYesButton, NameMatch::Whole, [tutorial](GameObject& object) {
    if (auto* yes = object.GetComponent<UIButton>()) {
      yes->methodToInvoke = std::string(Tutorial::kGoGarage);
      yes->scriptWithMethodToInvoke = tutorial;
    }
  });
}

}  // namespace

void BuildTutorialScene(const fs::path& contentDir) {
  // Both managers are requested before any content is read, so a failed load further down does not
  // skip them.
  EnsureGameServicesManager(contentDir);
  EnsureAdsManager(contentDir, BannerInScene::Hidden);
  // The loads and their checks come before the race is built, so an unreadable file ends the build
  // with a logged error and no half-made track.
  const auto content = TutorialContent::Load(TutorialContent::File(contentDir));
  if (!content.ok()) return Debug::LogError(std::string(kTutorialSceneName) + ": " + content.error);
  const std::optional<int> lookLevel = LevelOfWorld(content.value.look);
  if (!lookLevel) return Debug::LogError(std::string(kTutorialSceneName) + ": no world " + content.value.look);
  const auto world = WorldContent::Load(WorldContent::File(*lookLevel, contentDir));
  if (!world.ok()) return Debug::LogError(std::string(kTutorialSceneName) + ": " + world.error);
  const auto module = TrackModuleContent::Load(content.value.TrackFile(contentDir));
  if (!module.ok()) return Debug::LogError(std::string(kTutorialSceneName) + ": " + module.error);
  // The registry is used here just to learn whether the vehicle content loads; the result is
  // dropped after the check.
  if (const auto registry = VehicleBuilder::CreateRegistry(contentDir); !registry.ok()) {
    return Debug::LogError(std::string(kTutorialSceneName) + ": " + registry.error);
  }
  RaceTrack race;
  race.modul = {TutorialTrack(module.value, content.value)};
  race.terrainParticle = MakeDustTemplate(world.value.theme.dust);
  const float spawnZ = content.value.spawnZ;
  // The spawn height counts from the surface at spawnZ, not from zero: surface 1.5 and spawnHeight
  // 1 at z 10 put the vehicle at (0, 2.5, 10).
  race.vehicleSpawn = {0, module.value.terrain.HeightAt(spawnZ) + content.value.spawnHeight, spawnZ};
  GameManager* controller = BuildRaceScene(race, contentDir);
  if (!controller) return;
  StyleRaceEffects(contentDir);
  DecorateRaceHud(contentDir);
  // Must follow BuildRaceScene, since the theme is written to the cameras it finds in the scene.
  world.value.theme.Apply();
  // Inactive objects count in this search too, so a second GameInput is not added beside one that
  // is switched off.
  if (!FindObjectOfType<GameInput>(true)) GameObject::Create("GameInput")->AddComponent<GameInput>();
  // Looks up HUD objects by name, so it has to run after they have been built.
  WireTutorial(content.value, *controller, contentDir);
}

void RegisterTutorialScene() { SceneManager::Register(kTutorialSceneName, [] { BuildTutorialScene(); }); }
