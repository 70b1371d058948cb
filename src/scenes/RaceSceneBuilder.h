// Builds what every race scene has besides its track: the race controller with its
// music source, the HUD (GUI camera, top and bottom bars, drive buttons, pause panel,
// result panel) with its GuiList, the camera rig, the pick-up and explosion effects and
// the named sound sources. HUD layout comes from <content>/hud/race_hud.json, sound
// clip lengths from <content>/sounds/race_sounds.json.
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
#include "platform/physics_colliders.h"
#include "platform/scene.h"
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

// Tuning of the race HUD and the stuck rule, as race_hud.json gives it.
struct RaceHudLayout {
  struct Rect {
    float x = 0, y = 0;           // centre, GUI units in the parent's space
    float width = 0, height = 0;  // GUI units
  };
  static constexpr std::uintmax_t kMaxFileBytes = 32 * 1024;

  float textSize = 30;  // GUI units per text line
  std::vector<std::pair<std::string, Rect>> elements;
  int hearts = 3;            // sprites of the lives row
  float heartSpacing = 40;   // GUI units between hearts
  int pickupCopies = 2;      // effects per pick-up kind
  int explosionSystems = 2;  // particle systems of the explosion
  float bannerSlideSeconds = 0.3f;  // a stage banner slides in and out this fast
  float bannerHoldSeconds = 1.2f;   // and stays this long in between
  float bannerOffscreenX = 1400;    // GUI units beside its place where it waits
  float stuckAfterSeconds = 3;
  float stuckMoveMetres = 0.5f;  // movement that counts as progress
  float stuckTiltDegrees = 60;  // tilt from upright that counts as lying off the wheels
  // The camera rig: how it trails the chassis and how the race camera inside it looks.
  struct CameraRig {
    float distance = 1;         // metres behind the chassis
    float height = 9;           // metres above the chassis
    float targetHeight = 9;     // metres above the chassis that the rig aims at
    float heightDamping = 2;    // per second
    float rotationDamping = 0;  // per second; 0 holds the heading along the track
    platform::Vec3 cameraRotation{8, 270, 0};  // the race camera's local Euler degrees
    float fieldOfView = 40;                     // vertical, degrees
  } camera;

  static ContentLoad<RaceHudLayout> Load(const std::filesystem::path& file);
  // The element's rectangle; every name the builder asks for is in the file.
  const Rect& Element(std::string_view name) const;
};

// Clip names and lengths of the race's sounds.
struct RaceSoundList {
  static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;
  std::vector<std::pair<std::string, float>> clips;  // name, seconds

  static ContentLoad<RaceSoundList> Load(const std::filesystem::path& file);
  // <content>/sounds/race_sounds.json
  static std::filesystem::path File(const std::filesystem::path& contentDir);
  platform::AudioClipRef Clip(std::string_view name) const;
};

// Builds the race parts into the scene being built; logs and returns null when the
// HUD or sound content cannot be read.
GameManager* BuildRaceScene(const RaceTrack& track,
                            const std::filesystem::path& contentDir = std::filesystem::path(kDefaultContentDir));
