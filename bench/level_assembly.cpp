// Laying one track module on the race scene: the race controller's SpawnLevel with its
// pool take, InitObjects (bridge and bark pieces from their resources), fuel bookkeeping
// and the recycling of the oldest module (target: at most 200 us median). The second
// benchmark adds the frame that takes the laid module into the physics world and
// destroys the recycled pieces, against a frame without a lay.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controls/GameInput.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "race/GameManager.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/TrackModuleBuilder.h"
#include "scenes/VehicleBuilder.h"

namespace {

using platform::GameObject;

constexpr double kFrameSeconds = 1.0 / 60.0;

class RaceOnModules {
 public:
  RaceOnModules() {
    platform::PlayerPrefs::SetInt("Car", 0);
    const auto modules = LoadModuleSequence({"test/pickups", "test/plain", "test/hazards", "test/plain"});
    if (!modules.ok()) throw std::runtime_error(modules.error);
    {
      platform::ConstructionScope scope;
      VehicleBuilder::CreateRegistry();
      GameObject::Create("GameInput")->AddComponent<GameInput>();
      RaceTrack track;
      track.modul = modules.value;
      gm_ = BuildRaceScene(track);
    }
    engine_.Frame(kFrameSeconds);  // the first frame: pool filled, two modules laid
    cycle_ = modules.value;
  }

  // Lays the next module, starting the sequence over when it runs out.
  void Lay() {
    if (gm_->modulCounter >= static_cast<int>(gm_->modul.size())) gm_->modul.insert(gm_->modul.end(), cycle_.begin(), cycle_.end());
    gm_->SpawnLevel();
  }
  void Frame() { engine_.Frame(kFrameSeconds); }

 private:
  platform::Engine engine_;
  GameManager* gm_ = nullptr;
  std::vector<platform::TemplateRef> cycle_;
};

void BM_LayModule(benchmark::State& state) {
  RaceOnModules race;
  for (int i = 0; i < 8; ++i) {  // past the warm-up: every later lay recycles
    race.Lay();
    race.Frame();
  }
  for (auto _ : state) {
    race.Lay();
    state.PauseTiming();
    race.Frame();
    state.ResumeTiming();
  }
}

void BM_LayModuleWithItsFrame(benchmark::State& state) {
  RaceOnModules race;
  const bool lay = state.range(0) != 0;
  for (int i = 0; i < 8; ++i) {
    race.Lay();
    race.Frame();
  }
  for (auto _ : state) {
    if (lay) race.Lay();
    race.Frame();
  }
}

BENCHMARK(BM_LayModule)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_LayModuleWithItsFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
