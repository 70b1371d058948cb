// The splash scenes: "Boot", the app's first scene (the game's emblem and name on a dark
// screen, and the jingle), and "Splash", the title (emblem, name and tagline over the
// hills, under a black cover that fades away and back). Timings, texts, colours and the
// jingle's recipe come from <content>/splash/splash.json; the emblem and the hills are
// shapes drawn by the GUI, from <content>/splash/logo.json (the race icons' format).
#pragma once

#include <filesystem>

#include "scenes/VehicleContent.h"

class SplashScreen;

// Builds the stage into the scene being built. When content cannot be read it logs,
// and the stage shows nothing and opens the next scene at once.
SplashScreen* BuildBootScene(const std::filesystem::path& contentDir = std::filesystem::path(kDefaultContentDir));
SplashScreen* BuildTitleScene(const std::filesystem::path& contentDir = std::filesystem::path(kDefaultContentDir));
void RegisterSplashScenes();
