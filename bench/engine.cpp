// Engine frame overhead: one frame with 10,000 active behaviours that each have an
// Update (target: at most 0.5 ms per frame).
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/scene.h"

namespace {

class Spinner : public platform::Behaviour {
 protected:
  void Update() override { angle += 1.0f; }

 public:
  float angle = 0;
};

void BM_FrameWithActiveBehaviours(benchmark::State& state) {
  platform::Engine engine;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) platform::GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.Frame(1.0 / 60.0);  // runs every Start
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.counters["behaviours"] = static_cast<double>(count);
}

BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
