// Engine core: a frame with many components, a scene load, pending timed work.
#include <benchmark/benchmark.h>

#include <memory>

#include "figures.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene_manager.h"

namespace {

using platform::GameObject;

// Does a little real work per frame, as a game component would.
class Spinner : public platform::Component {
 public:
  // At Stage's step of 1/60 s this turns 1.5 degrees a frame.
  void Update() override { transform().Rotate({0, 1, 0}, 90.0f * platform::Time::deltaTime()); }
};

class Idle : public platform::Component {
 public:
  // Stays suspended for 1000 simulated seconds, which is 60000 Stage frames.
  platform::Routine Wait() { co_await platform::WaitForSeconds{1000}; }
  void Noop() {}
  const platform::OperationTable& Operations() const override {
    // Invoke finds the method by this name, so the string must match the one passed to it. The
    // table is built once and shared by every Idle.
    static const auto table = platform::MakeOperations<Idle>({{"Noop", &Idle::Noop}});
    return table;
  }
};

// An engine on a clock that moves only when Frame is called. Members initialise in declaration
// order, so the scripted clock is installed before the engine is constructed; keep that order.
struct Stage {
  std::shared_ptr<platform::ScriptedClock> clock = std::make_shared<platform::ScriptedClock>();
  std::shared_ptr<platform::Clock> previous = platform::Clock::Install(clock);
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  ~Stage() {
    // The engine goes while its scripted clock is still installed; only then does the earlier
    // clock return.
    engine.reset();
    platform::Clock::Install(previous);
  }
  void Frame() {
    // Clock and engine advance by the same step, the clock first, so the frame sees the new time.
    clock->Advance(1.0 / 60);
    engine->Frame(1.0f / 60);
  }
};

void BuildSpinners(int count) {
  GameObject* root = GameObject::Create("root");
  for (int i = 0; i < count; ++i) GameObject::Create("s", &root->transform())->AddComponent<Spinner>();
}

void BM_Frame10kComponents(benchmark::State& state) {
  Stage stage;
  BuildSpinners(10000);
  // One frame runs untimed, keeping the components' first-frame work out of the measurement.
  stage.Frame();
  for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_Frame10kComponents)->Unit(benchmark::kMicrosecond);

// The scene builder, giving 2000 objects with 6000 components between them.
void BuildScene2k() {
  for (int i = 0; i < 2000; ++i) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Spinner>();
    o->AddComponent<Idle>();
    o->AddComponent<Spinner>();
  }
}

void BM_SceneLoad2kObjects(benchmark::State& state) {
  Stage stage;
  stage.engine->scenes().Register("S", 0, BuildScene2k);
  // No frame runs between loads, so Update costs nothing here.
  for (auto _ : state) stage.engine->scenes().LoadNow(0);
}
BENCHMARK(BM_SceneLoad2kObjects)->Unit(benchmark::kMicrosecond);

// Measures the cost of carrying 1000 delayed calls and 1000 suspended routines that are not yet
// due.
void BM_Frame1kPendingCallsAndRoutines(benchmark::State& state) {
  Stage stage;
  for (int i = 0; i < 1000; ++i) {
    auto* idle = GameObject::Create("i")->AddComponent<Idle>();
    idle->Invoke("Noop", 1000);
    idle->StartCoroutine(idle->Wait());
  }
  stage.Frame();
  for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_Frame1kPendingCallsAndRoutines)->Unit(benchmark::kMicrosecond);

const bench::Scenario headline("engine", [](bool quick) {
  const int iterations = quick ? 50 : 300;
  {
    // Each Stage has its own block, so the first restores the clock before the second installs
    // another.
    Stage stage;
    BuildSpinners(10000);
    stage.Frame();
    bench::ReportFigure("engine_frame_10k_components_us", bench::MedianMicros(iterations, [&] { stage.Frame(); }),
                        "us");
  }
  {
    Stage stage;
    stage.engine->scenes().Register("S", 0, BuildScene2k);
    // Loads are timed a fifth as often as frames: 10 times when quick, otherwise 60.
    bench::ReportFigure("scene_load_2k_objects_us",
                        bench::MedianMicros(iterations / 5, [&] { stage.engine->scenes().LoadNow(0); }), "us");
  }
});

}  // namespace
