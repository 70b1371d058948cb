// The guided first race, "Tutorial": a race scene (RaceSceneBuilder.h) on one short
// track module of the ordinary form, in the look of a world, with the tutorial's
// trigger boxes laid into the module, its gas can kept for the lesson, and the
// `Tutorial` component wired to the race HUD. Everything placeable is content:
// content/tutorial/tutorial.json and the module file it names (TutorialContent.h).
//
// The pause menu's Home leaves through the tutorial (GoGarage), so that leaving on
// purpose counts as having seen it.
#pragma once

#include <filesystem>

#include "platform/content_folder.h"
#include "scenes/VehicleContent.h"

inline constexpr const char* kTutorialSceneName = "Tutorial";

// Builds the tutorial into the scene being loaded; logs and builds nothing when its
// content cannot be read.
void BuildTutorialScene(const std::filesystem::path& contentDir = platform::ContentFolder());
void RegisterTutorialScene();
