// "TestTrack": a race on one module of terrain made from content/tracks/testtrack.json
// (a start area, flat ground, rolling hills, a 25 degree climb, a ramp with a gap, a long
// downhill and a wall at the end), with the full race HUD, controller and camera.
// Headless runs, bots and benchmarks drive on it.
#pragma once

#include <filesystem>

#include "platform/content_folder.h"
#include "platform/scene.h"
#include "scenes/TrackProfile.h"

inline constexpr const char* kTestTrackSceneName = "TestTrack";

// The track as one race module: a root named after the track with the terrain strip
// and its "modulEnd" marker at the profile's last point.
platform::TemplateRef MakeTrackModule(const TrackProfile& track);
// Builds the scene into the scene being loaded; logs and builds nothing when the
// content cannot be read.
void BuildTestTrackScene(const std::filesystem::path& contentDir = platform::ContentFolder());
void RegisterTestTrackScene();
