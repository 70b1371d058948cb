// A world's weather, as the optional "weather" block of its world file gives it:
//
//   "weather": {
//     "saturation": 0.8,              colour filter on the race cameras (1 unchanged, 0 grey)
//     "lightning": {                  a thunderstorm
//       "min_interval": 4, "max_interval": 10,            seconds between strikes
//       "normal_intensity": 0.35, "small_flash_intensity": 1.2, "big_flash_intensity": 2.2,
//       "min_thunder_delay": 0.2, "max_thunder_delay": 0.8,  seconds from flash to thunder
//       "light": "#d8e0f0",           the storm light's colour (it is the world's sun)
//       "light_angles": {"x": 50, "y": -30, "z": 0},   where it shines, Euler degrees
//       "flash_sky": "#d6ddef",       the sky at a full flash
//       "bolt": {"colour": "#ffffff", "distance": 60, "top": 22, "length": 28,
//                "spread": 28, "width": 1.2, "segments": 8, "jag": 2.5, "taper": 0.7}
//     }
//   }
//
// The storm is built in two steps: its objects before the race parts (the thunder rides
// along with the camera rig as the race's weather object), then, once the race cameras
// exist, the sky flash and the colour filter on them.
#pragma once

#include <optional>

#include "platform/audio.h"
#include "platform/gameobject.h"
#include "platform/math.h"
#include "scenes/ContentJson.h"

struct WeatherContent {
  struct Bolt {
    platform::Color colour;
    float distance = 60;  // metres in front of the camera
    float top = 22;       // metres above the view's centre line
    float length = 34;    // metres from top to tip
    float spread = 28;    // metres either side of the view's centre
    float width = 0.6f;   // metres
    int segments = 8;     // zigzag pieces
    float jag = 2.5f;     // metres a bend may stray sideways
    float taper = 0.7f;   // share of the width the bolt loses towards its tip
  };
  struct Lightning {
    float minInterval = 4, maxInterval = 10;
    float normalIntensity = 0.35f, smallFlashIntensity = 1.2f, bigFlashIntensity = 2.2f;
    float minThunderDelay = 0.2f, maxThunderDelay = 0.8f;
    platform::Color light;
    platform::Vec3 lightAngles;  // Euler degrees; the light shines along its +z
    platform::Color flashSky;
    Bolt bolt;
  };

  std::optional<float> saturation;
  std::optional<Lightning> lightning;

  static WeatherContent Read(ContentObject weather);
};

// The storm's objects, or null for a world without lightning; `thunder` is the clip the
// strikes play (none: a silent storm).
platform::GameObject* BuildStorm(const WeatherContent& weather, platform::AudioClipRef thunder);
// Puts the colour filter on the race's world cameras and lets the storm flash their sky.
void AttachWeatherToCameras(const WeatherContent& weather);
