// One fixed step of a race with one vehicle on flat ground: the drive step, the physics
// step of the chassis, forks and wheels, and the frame around it (target: at most
// 100 us median). The vehicle alternates throttle and brake every 2 s of game time so
// it stays on the test ground however long the benchmark runs.
#include <benchmark/benchmark.h>

#include "controls/GameInput.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "scenes/StuntContent.h"
#include "scenes/VehicleBuilder.h"
#include "scenes/VehicleContent.h"

namespace {

constexpr double kFixedStep = 0.02;  // one frame of this length runs exactly one fixed step
constexpr int kStepsPerDirection = 100;

void BM_VehicleFixedStep(benchmark::State& state) {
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
  platform::Instantiate(*vehicle, {0, 0.7f, 0}, platform::Quat::identity());
  engine.RunFor(1, kFixedStep);  // settle on the suspension

  int step = 0;
  for (auto _ : state) {
    if (step++ % kStepsPerDirection == 0) gameInput->forwardBackward = gameInput->forwardBackward > 0 ? -1.0f : 1.0f;
    engine.Frame(kFixedStep);
  }
}

BENCHMARK(BM_VehicleFixedStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
