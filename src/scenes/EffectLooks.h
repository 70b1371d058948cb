// How the race's particle effects look: coin flares, the fuel-can and diamond sparkle,
// the drum explosion's fireball, smoke and sparks, the water splash. The race builders
// make the systems and game code fires them; content/effects/race_effects.json gives
// each system, found by the start of its object's name, its colour, size, speed, life
// and spread. The first entry whose name starts the object's name wins.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content_folder.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "scenes/VehicleContent.h"

struct EffectLook {
  std::string name;  // matches every system whose object's name starts with it
  platform::Color colour;  // with its alpha
  float size = 1, speed = 1, lifetime = 1, cone = 25, gravity = 0, rate = 10, duration = 0.5f;

  // Gives the system this look: colour, size, speed, lifetime, cone, gravity, rate, duration.
  void ApplyTo(platform::ParticleSystem& system) const;
};

struct EffectLooks {
  static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;
  static constexpr std::size_t kMaxLooks = 40;

  std::vector<EffectLook> looks;

  static ContentLoad<EffectLooks> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir = platform::ContentFolder());
  const EffectLook* Find(std::string_view objectName) const;
  // Restyles every particle system of the scene (active or not) that a look names.
  void Apply() const;
};

// Loads the race's looks and applies them, logging a file that cannot be read.
void StyleRaceEffects(const std::filesystem::path& contentDir = platform::ContentFolder());
