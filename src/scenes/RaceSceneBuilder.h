// Builds what every race scene has besides its track: the race controller with its
// music source, the HUD (GUI camera, top and bottom bars, drive buttons, pause panel,
// result panel) with its GuiList, the camera rig, the pick-up and explosion effects and
// the named sound sources. HUD layout comes from <content>/hud/race_hud.json, the
// sound clips from the content's sound bank (SoundBank.h).
//
// A level scene (the test track, the worlds) builds its terrain and modules, then calls
// BuildRaceScene with them inside its scene builder. The vehicle registry must already
// exist (it lives across scenes); the race controller spawns the vehicle of the "Car"
// slot from it on its first frame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/content_folder.h"
#include "platform/physics_colliders.h"
#include "platform/scene.h"
#include "scenes/RaceHudLayout.h"
#include "scenes/VehicleContent.h"

class GameManager;

// The level's part of a race scene.
struct RaceTrack {
  int levelIdx = -1;                          // 0..4; -1: a scene without a level record
  std::vector<platform::TemplateRef> modul;   // track modules in track order; the first is laid at the origin
  platform::TemplateRef modulBuffer;          // optional marker kept at the newest module's end
  platform::Vec3 vehicleSpawn{0, 1, 0};       // where the vehicle starts ("vehicle_spawn")
  std::vector<platform::Ref<platform::Collider>> waterTop;  // the scene's own water surfaces
  platform::Ref<platform::GameObject> weather;  // optional effect that follows the camera
  platform::TemplateRef terrainParticle;        // the level's dust effect
  std::string selectEnemy;                      // opponent vehicle name
};

// Builds the race parts into the scene being built; logs and returns null when the
// HUD or sound content cannot be read.
GameManager* BuildRaceScene(const RaceTrack& track,
                            const std::filesystem::path& contentDir = platform::ContentFolder());
