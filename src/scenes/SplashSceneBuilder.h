// The splash scenes: "Boot", the app's first scene (the game's emblem and name on a dark
// screen, and the jingle), and "Splash", the title (emblem, name and tagline over the
// hills, under a black cover that fades away and back). Timings, texts, colours and the
// jingle's recipe come from <content>/splash/splash.json; the emblem and the hills are
// shapes drawn by the GUI, from <content>/splash/logo.json (the race icons' format).
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio_synth.h"
#include "platform/content_folder.h"
#include "platform/math.h"
#include "scenes/RaceHudLayout.h"
#include "scenes/VehicleContent.h"

class SplashScreen;

struct SplashContent {
  struct StageTimes {
    float in = 1, on = 1, out = 1;  // seconds: fade-in, hold, fade-out
  };

  RaceHudLayout layout;      // text size and element rectangles
  StageTimes boot, title;    // the first stage's and the title's
  float jingleDelaySeconds = 1.6f;  // from the first stage's first frame
  std::string name, tagline, hint;
  platform::Color bootBackground, titleBackground, nameColour, taglineColour, hintColour, cover;
  platform::SynthRecipe jingle;

  static ContentLoad<SplashContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
  // The emblem and the hills, in the race icons' format (HudIcons.h).
  static std::filesystem::path LogoFile(const std::filesystem::path& contentDir);
};

// Builds the stage into the scene being built. When content cannot be read it logs,
// and the stage shows nothing and opens the next scene at once.
SplashScreen* BuildBootScene(const std::filesystem::path& contentDir = platform::ContentFolder());
SplashScreen* BuildTitleScene(const std::filesystem::path& contentDir = platform::ContentFolder());
void RegisterSplashScenes();
