// How the race HUD is laid out and tuned, as <content>/hud/race_hud.json gives it: the
// rectangle of every element the HUD builders place (by key, each given exactly once),
// which of them are pinned to a screen point and slide in from beyond an edge, the lives
// row, the effect counts, the stage banner and "GO!" timings, the stuck rule and the
// camera rig. The file is read strictly: an unknown or missing key fails it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/GuiScreenReposition.h"
#include "platform/math.h"
#include "scenes/VehicleContent.h"

class ContentObject;

// Tuning of the race HUD and the stuck rule, as race_hud.json gives it.
struct RaceHudLayout {
  struct Rect {
    float x = 0, y = 0;           // centre, GUI units in the parent's space; the offset from the anchor if pinned
    float width = 0, height = 0;  // GUI units
    // Pinned to this point of the screen, so it follows the screen's edges.
    std::optional<GuiScreenReposition::eRelativePoint> anchor;
    // Waits beyond the screen in this direction until it is shown (pinned elements only).
    std::optional<GuiScreenReposition::eHideDirection> hide;
  };
  static constexpr std::uintmax_t kMaxFileBytes = 32 * 1024;

  float textSize = 30;  // GUI units per text line
  bool pauseAsRespawn = false;  // the pause button lifts the vehicle back instead of pausing
  std::vector<std::pair<std::string, Rect>> elements;
  int hearts = 3;            // sprites of the lives row
  float heartSpacing = 40;   // GUI units between hearts
  int pickupCopies = 2;      // effects per pick-up kind
  int explosionSystems = 2;  // particle systems of the explosion
  float bannerSlideSeconds = 0.3f;  // a stage banner slides in and out this fast
  float bannerHoldSeconds = 1.2f;   // and stays this long in between
  float bannerOffscreenX = 1400;    // GUI units beside its place where it waits
  float introHoldSeconds = 0.8f;  // "GO!" stays in the middle this long
  float introExitSeconds = 0.3f;  // then flies out over this time
  float introExitY = 700;         // GUI units upwards, beyond the top of any screen
  float stuckAfterSeconds = 3;
  float stuckMoveMetres = 0.5f;  // movement that counts as progress
  float stuckTiltDegrees = 60;  // tilt from upright that counts as lying off the wheels
  float waitingSeconds = 0.25f;  // a live race looks for a partner this often; after 20 looks it races a bot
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
  // One rectangle as the layout files write it ({"x", "y", "width", "height"} and the
  // optional "anchor" and "hide"); menu layouts read theirs with it too.
  static Rect ReadRect(ContentObject rect);
  // The element's rectangle; every name the builder asks for is in the file.
  const Rect& Element(std::string_view name) const;
};
