// The tutorial scene as content/tutorial/tutorial.json describes it: whose world it
// looks like, its one track module (a module file of the ordinary form, kept beside
// it), where the vehicle starts, the trigger boxes the tutorial reacts to, the HUD
// objects it hides, and where its own labels, OK button and arrow sit on the HUD.
// The file is outside input: the reader is strict and bounded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content_folder.h"
#include "scenes/ContentLoad.h"
#include "scenes/VehicleContent.h"

struct TutorialContent {
  static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;

  // A trigger box across the track: centred at z, `length` metres long, reaching from
  // `above` metres over the surface at z up by `height` metres.
  struct Trigger {
    std::string name;
    float z = 0, length = 1, above = 0, height = 1;
  };
  // A HUD rectangle, GUI units: centre and size.
  struct Box {
    float x = 0, y = 0, width = 0, height = 0;
  };

  std::string look;          // the world whose sky, fog, backdrop and dust the tutorial wears ("World1")
  std::string track;         // the module file content/tutorial/<track>.json
  float spawnZ = 0;          // metres along the track
  float spawnHeight = 1;     // metres above its surface
  bool keyHints = true;      // instructions name the bound keys
  float guidedAirRotationSpeed = 1;
  std::string sound;         // sound bank clip of the tutorial's pop
  std::string inAirHint;     // the second label's text while the vehicle is held in the air
  std::vector<Trigger> triggers;
  std::vector<std::string> hiddenHud;  // HUD object names scaled to nothing
  float textSize = 34;       // GUI units per line of the labels
  Box instruction, inAir, okButton, arrow;

  static ContentLoad<TutorialContent> Load(const std::filesystem::path& file);
  // content/tutorial/tutorial.json
  static std::filesystem::path File(const std::filesystem::path& contentDir = platform::ContentFolder());
  // content/tutorial/<track>.json
  std::filesystem::path TrackFile(const std::filesystem::path& contentDir = platform::ContentFolder()) const;
};
