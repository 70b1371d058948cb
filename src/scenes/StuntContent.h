// Reads the stunt, impact and rollcage numbers from <content>/race/stunts.json
// (strict and bounded like every content file: every field required, in range, no
// unknown keys) and sets them on a built player vehicle.
#pragma once

#include <filesystem>

#include "platform/content_folder.h"
#include "platform/gameobject.h"
#include "scenes/VehicleContent.h"
#include "vehicle/StuntTuning.h"

struct StuntContent {
  static constexpr std::uintmax_t kMaxFileBytes = 8 * 1024;

  static std::filesystem::path File(const std::filesystem::path& contentDir = platform::ContentFolder());
  static ContentLoad<StuntTuning> Load(const std::filesystem::path& file);
  // Onto the vehicle controller, every ground detector and the rollcage handler below `vehicle`.
  static void Apply(platform::GameObject& vehicle, const StuntTuning& tuning);
};
