// The race's confetti, as <content>/effects/confetti.json describes it: its colours,
// the rain (a row of emitters along the top of the screen, raining down) and the two
// bursts of the fireworks (one emitter per colour, shooting up and falling back). All of
// it lives far from the track on the "UI" layer, drawn only by its own camera, which
// sees the screen in pixels over the HUD. Sizes and speeds are in pixels.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/gameobject.h"
#include "platform/math.h"
#include "scenes/VehicleContent.h"

struct ConfettiContent {
  static constexpr std::uintmax_t kMaxFileBytes = 8 * 1024;

  struct Emitter {
    float rate = 10;      // pieces per second
    float duration = 5;   // seconds of one emission cycle (bursts only)
    float lifetime = 4;   // seconds
    float speed = 100;    // pixels per second
    float size = 12;      // pixels
    float gravity = 10;   // times 9.81 pixels per second squared
    float cone = 30;      // degrees around the emitter's direction
  };

  std::vector<platform::Color> colours;
  int rainEmitters = 8;
  Emitter rain;
  Emitter burst;

  static ContentLoad<ConfettiContent> Load(const std::filesystem::path& file);
  // <content>/effects/confetti.json
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};

// The "ConfettiManager" object with its ConfettiParticle.
platform::GameObject* BuildConfetti(const ConfettiContent& confetti);
