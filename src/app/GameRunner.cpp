#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/DisplaySync.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/ProcessClock.h"
#include "app/RaceModeChoice.h"
#include "app/SceneListing.h"
#include "app/ScriptPlayer.h"
#include "platform/ads_sdk.h"
#include "platform/audio_device.h"
#include "platform/content_folder.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/local/local_ads.h"
#include "platform/log.h"
#include "platform/report.h"
#include "platform/local/local_services.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "progress/DesktopOptions.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/GameScenes.h"
#include "scenes/SoundBank.h"
#include "scenes/SplashSceneBuilder.h"
#include "scenes/VehicleContent.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

platform::EngineConfig MakeConfig(const LaunchOptions& options) {
  platform::EngineConfig config;
  config.seed = options.seed;
  config.dataDir = platform::ResolveDataFolder(options.dataDir);
  config.optionsDir = platform::ResolveOptionsFolder(options.dataDir);
  config.screenWidth = options.width;
  config.screenHeight = options.height;
  config.headless = options.headless;
  return config;
}

// A run on a data folder of its own (a test's, a scratch "device") keeps its cloud in
// it unless told which one to share: an upload overwrites the cloud save, and a scratch
// run's must never land in the player's.
std::string CloudFolder(const LaunchOptions& options) {
  if (!options.cloudDir.empty()) return options.cloudDir;
  if (options.dataDir.empty()) return platform::local::DefaultCloudFolder();
  return (std::filesystem::path(platform::ResolveDataFolder(options.dataDir)) / "cloud").string();
}

// The desktop's game services and cloud save, in place before any scene asks for them.
void InstallLocalServices(platform::Engine& engine, const LaunchOptions& options) {
  const platform::local::LocalServicesConfig config{
      .dataDir = platform::ResolveDataFolder(options.dataDir),
      .cloudDir = CloudFolder(options),
      .definitionsPath = (platform::ContentFolder() / "local_services.json").string(),
  };
  engine.Get<platform::Services>().Install(platform::local::MakeLocalServices(engine, config));
}

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

bool RunIsOver(const platform::Engine& engine, double clockSeconds, double seconds) {
  return engine.quitRequested() || (seconds > 0 && clockSeconds >= seconds - 1e-9);
}

// A sweep of many races only needs each one up to its end, not the result panel after it.
bool RaceHasEnded(platform::Engine& engine) { return engine.Get<platform::Reports>().Read("isFinish") == true; }

void PrintResult(platform::Engine& engine, const ScriptPlayer& player, double wallSeconds) {
  const platform::Clock& clock = engine.clock();
  const nlohmann::json result = {
      {"frames", clock.frameCount},
      {"gameTime", clock.time},
      {"unscaledTime", clock.unscaledTime},
      {"wallTime", wallSeconds},
      {"scene", platform::SceneManager::GetActiveSceneName()},
      {"logLines", platform::Debug::lineCount()},
      {"values", engine.Get<platform::Reports>().ReadAll()},
      {"reports", player.reports()},
  };
  std::printf("%s\n", result.dump().c_str());
}

// The window as the player left it, unless the command line says otherwise for this run.
DesktopOptions::Display LaunchDisplay(const LaunchOptions& options) {
  DesktopOptions::Display display = DesktopOptions::ReadFile(platform::ResolveOptionsFolder(options.dataDir));
  display.fullscreen = options.fullscreen.value_or(display.fullscreen);
  display.frameCap = options.fps.value_or(display.frameCap);
  return display;
}

// The colour the game opens on: the splash's, which a player meets first.
std::optional<platform::Color> OpeningColour() {
  const auto splash = SplashContent::Load(SplashContent::File(platform::ContentFolder()));
  if (!splash.ok()) return std::nullopt;
  return splash.value.bootBackground;
}

// A visible window for play, or a hidden one whose GL context draws screenshots.
std::unique_ptr<platform::Window> OpenWindow(const LaunchOptions& options, const DesktopOptions::Display& display) {
  platform::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = display.fullscreen;
  window.hidden = !options.screenshot.empty();
  window.frameCap = display.frameCap;
  if (!window.hidden) window.openingColour = OpeningColour();
  std::string error;
  auto opened = platform::Window::Open(window, error);
  if (!opened) std::fprintf(stderr, "torvique: %s\n", error.c_str());
  return opened;
}

bool StartRenderer(platform::Engine& engine, const LaunchOptions& options) {
  platform::GraphicsOptions graphics;
  graphics.offscreen = !options.screenshot.empty();
  std::string error;
  if (platform::StartGraphics(engine, graphics, error)) return true;
  std::fprintf(stderr, "torvique: %s\n", error.c_str());
  return false;
}

// Runs on the virtual clock up to `--at` (at least one frame) and writes what was drawn.
// Only the last frame is drawn: the run up to it needs no pictures.
int TakeScreenshot(platform::Engine& engine, ScriptPlayer& player, const LaunchOptions& options) {
  while (!engine.quitRequested() && engine.clock().unscaledTime + options.frameSeconds < options.at - 1e-9) {
    player.RunDue(engine.clock().unscaledTime);
    engine.Frame(options.frameSeconds);
  }
  if (!StartRenderer(engine, options)) return 1;
  player.RunDue(engine.clock().unscaledTime);
  engine.Frame(options.frameSeconds);
  std::string error;
  if (!platform::SaveScreenshot(engine, options.screenshot, error)) {
    std::fprintf(stderr, "torvique: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// The real-time loop: events, a paced frame, the picture.
// `opened`: when the window showed its opening colour.
void PlayInWindow(platform::Engine& engine, platform::Window& window, ScriptPlayer& player, const LaunchOptions& options,
                  SteadyClock::time_point opened) {
  const int frameCap = DesktopOptions::display().frameCap;
  FramePacer pacer(frameCap, window.vsync());
  DisplaySync display(window, pacer, frameCap);
  FrameStats stats(ProcessLaunched(), opened);
  while (!RunIsOver(engine, engine.clock().unscaledTime, options.seconds)) {
    player.RunDue(engine.clock().unscaledTime);
    const bool eventsArrived = window.PumpEvents(engine);
    display.Apply();
    const double frameSeconds = pacer.WaitForFrame(engine, eventsArrived);
    platform::SetDrawing(engine, pacer.draws());
    engine.Frame(frameSeconds);
    if (pacer.draws()) window.Present();
    stats.Record(engine, frameSeconds, pacer.draws());
  }
  if (options.stats) stats.Print();
}

// Only a game played in real time is heard; its clips are made before the first scene.
void StartSoundFor(platform::Engine& engine, bool playing) {
  if (platform::StartSound(engine, !playing) == platform::SoundBackend::OpenAL) SoundBank::Shared().value.Synthesise();
}

// The desktop's own ad network in the place of a phone's SDK: house ads, and the faults
// of the data folder's fault file.
void InstallAdNetwork(platform::Engine& engine) {
  const std::filesystem::path houseAds = platform::ContentFolder() / "ads" / "house_ads.json";
  const platform::local::LocalAdsConfig ads{engine.dataDir(), houseAds.string()};
  engine.Get<platform::AdsSdk>().Install(platform::local::MakeLocalAdNetwork(engine, ads));
}

bool AddBot(const std::string& name) {
  const auto mode = DriveBotSetup::ModeNamed(name);
  if (!mode) std::fprintf(stderr, "torvique: unknown bot \"%s\"\n", name.c_str());
  return mode && DriveBotSetup::Add(*mode);
}

}  // namespace

int RunGame(const LaunchOptions& options, const std::optional<RunScript>& script) {
  // Opened before the engine and closed after it: the renderer frees its GL objects first.
  const auto display = options.headless ? DesktopOptions::Display{} : LaunchDisplay(options);
  std::unique_ptr<platform::Window> window = options.headless ? nullptr : OpenWindow(options, display);
  if (!options.headless && !window) return 1;
  const auto opened = SteadyClock::now();
  const bool playing = window && options.screenshot.empty();
  platform::Engine engine(MakeConfig(options));
  if (playing) DesktopOptions::UseForThisRun(options.fullscreen, options.fps);
  if (playing && !StartRenderer(engine, options)) return 1;
  platform::ManualInput scriptedInput;
  platform::ManualInput& input = playing ? window->input() : scriptedInput;
  engine.SetInputSource(&input);
  StartSoundFor(engine, playing);
  InstallLocalServices(engine, options);
  InstallAdNetwork(engine);
  RegisterGameScenes();
  const std::string scene = options.scene.empty() ? FirstSceneName() : options.scene;
  if (!platform::SceneManager::Exists(scene)) {
    std::fprintf(stderr, "torvique: unknown scene \"%s\"; the scenes are %s\n", scene.c_str(), SceneNamesText().c_str());
    return 2;
  }
  // As the garage does before it loads a race.
  if (options.car >= 0) platform::PlayerPrefs::SetInt("Car", options.car);
  if (!options.mode.empty()) ChooseRaceMode(options.mode);
  platform::SceneManager::LoadScene(scene);
  engine.LoadPendingScene();
  if (options.listControls) {
    for (const std::string& name : ScriptControlNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (!options.bot.empty() && !AddBot(options.bot)) return 2;

  ScriptPlayer player(script ? &*script : nullptr, input);
  if (std::string problem = player.Validate(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  if (!options.screenshot.empty()) return TakeScreenshot(engine, player, options);

  if (playing) {
    PlayInWindow(engine, *window, player, options, opened);
    return 0;
  }
  const auto start = SteadyClock::now();
  while (!RunIsOver(engine, engine.clock().unscaledTime, options.seconds) &&
         !(options.untilRaceEnd && RaceHasEnded(engine))) {
    player.RunDue(engine.clock().unscaledTime);
    engine.Frame(options.frameSeconds);
  }
  PrintResult(engine, player, SecondsSince(start));
  return 0;
}
