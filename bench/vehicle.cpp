// One fixed step of a race with one vehicle on flat ground: the drive step, the physics
// step of the chassis, forks and wheels, and the frame around it (target: at most
// 100 us median). The vehicle alternates throttle and brake every 2 s of game time so
// it stays on the test ground however long the benchmark runs.
//
// The other cases add what every race adds to that step: the opponent vehicle in the
// next lane, placed and idle, and then its ghost sampling the vehicle every 12 fixed
// steps and playing a recorded run back on it (target: sampling and playback at most
// 2 us more per fixed step). Run them interleaved, so that all see the same machine,
// and compare their medians:
//   bench_vehicle --benchmark_enable_random_interleaving=true --benchmark_repetitions=60
//                 --benchmark_min_time=0.1
#include <benchmark/benchmark.h>

#include "controls/GameInput.h"
#include "ghost/Ghost.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "scenes/StuntContent.h"
#include "scenes/VehicleBuilder.h"
#include "scenes/VehicleContent.h"
#include "vehicle/Motorcycle_Controller.h"

namespace {

constexpr double kFixedStep = 0.02;  // one frame of this length runs exactly one fixed step
constexpr int kStepsPerDirection = 100;
constexpr float kRecordingSeconds = 3600;  // longer than any benchmark run: the ghost never runs out
constexpr float kSampleSeconds = 0.24f;    // 12 fixed steps, as the ghost records

// A recorded run to play back: on along the track, gently rocking.
GhostingData LongRecording(const std::string& vehicleName) {
  GhostingData run;
  run.vehicleName = vehicleName;
  for (float t = 0; t < kRecordingSeconds; t += kSampleSeconds) {
    run.Append({8 * t, 0.7f + 0.1f * std::sin(t), platform::Quat::Euler(0, 0, 5 * std::sin(t)), 90 * t, t});
  }
  return run;
}

// The opponent vehicle in the next lane with its ghost recording `vehicle` and playing
// a long run back.
void AddGhost(const VehicleContent& content, platform::GameObject& vehicle, bool running) {
  platform::GameObject* opponent =
      platform::Instantiate(*VehicleBuilder::OpponentTemplate(content), {Ghost::kLaneX, 0.7f, 0}, platform::Quat::identity());
  auto* ghost = opponent->AddComponent<Ghost>();
  if (!running) return;
  ghost->SetVehicle(*vehicle.GetComponentInChildren<Motorcycle_Controller>(true));
  ghost->loadedGhostingData = LongRecording(content.specs.vehicleName);
  ghost->againstGhost = true;
  ghost->StartRecord();
  ghost->StartPlay();
}

// The timed steps, a function of their own so that a profiler can count them alone
// (valgrind --tool=callgrind --toggle-collect='*StepRace*').
[[gnu::noinline]] void StepRace(benchmark::State& state, platform::Engine& engine, GameInput& gameInput) {
  int step = 0;
  for (auto _ : state) {
    if (step++ % kStepsPerDirection == 0) gameInput.forwardBackward = gameInput.forwardBackward > 0 ? -1.0f : 1.0f;
    engine.Frame(kFixedStep);
  }
}

// The race without an opponent, with the opponent placed as every race places it but
// its ghost idle, and with the ghost recording and playing back.
enum class Opponent { None, Idle, Ghost };

void RunFixedSteps(benchmark::State& state, Opponent opponent) {
  const ContentLoad<std::vector<VehicleContent>> content = VehicleContent::LoadAll();
  const ContentLoad<StuntTuning> stunts = StuntContent::Load(StuntContent::File());
  if (!content.ok() || !stunts.ok()) {
    state.SkipWithError((content.error + stunts.error).c_str());
    return;
  }
  platform::Engine engine;
  platform::ManualInput input;
  input.SetAcceleration(VehicleBuilder::kHeldInLandscapeReading);
  engine.SetInputSource(&input);
  GameInput* gameInput = nullptr;
  {
    platform::ConstructionScope scope;
    gameInput = platform::GameObject::Create("GameInput")->AddComponent<GameInput>();
    platform::GameObject* ground = platform::GameObject::Create("ground");
    ground->AddComponent<platform::BoxCollider>()->SetSize({20, 1, 200});  // a box much longer than this makes contact normals wobble
    ground->transform().SetPosition({0, -0.5f, 0});
  }
  const platform::TemplateRef vehicle = VehicleBuilder::PlayerTemplate(content.value.front(), stunts.value);
  platform::GameObject* player = platform::Instantiate(*vehicle, {0, 0.7f, 0}, platform::Quat::identity());
  if (opponent != Opponent::None) AddGhost(content.value.front(), *player, opponent == Opponent::Ghost);
  engine.RunFor(1, kFixedStep);  // settle on the suspension
  StepRace(state, engine, *gameInput);
}

void BM_VehicleFixedStep(benchmark::State& state) { RunFixedSteps(state, Opponent::None); }
void BM_VehicleFixedStepIdleOpponent(benchmark::State& state) { RunFixedSteps(state, Opponent::Idle); }
void BM_VehicleFixedStepWithGhost(benchmark::State& state) { RunFixedSteps(state, Opponent::Ghost); }

BENCHMARK(BM_VehicleFixedStep)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly();
BENCHMARK(BM_VehicleFixedStepIdleOpponent)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly();
BENCHMARK(BM_VehicleFixedStepWithGhost)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly();

}  // namespace
