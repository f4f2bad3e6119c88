// Render state: collecting a busy tower frame for the GL renderer, and advancing the
// effects (particles, trails) once per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "figures.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_query.h"
#include "platform/render/shadow_decal.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace {

using namespace platform;

// A tower in play: 16 rings of 10 segments (two shapes, three materials, some
// private copies), the axis, the ball with its trail and shadow, two fall-particle
// streams, a splash and a few splash marks, seen by the main camera.
struct Tower {
  // Initialisers run in declaration order: the scripted clock exists before it is installed, and
  // it is installed before the engine is built. Keep these members in this order.
  std::shared_ptr<ScriptedClock> clock = std::make_shared<ScriptedClock>();
  std::shared_ptr<Clock> previous = Clock::Install(clock);
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  RenderSystem render;
  Camera* camera = nullptr;

  Tower() {
    Screen::SetSize(1080, 1920);
    // A fixed seed gives code that draws from Random the same sequence on every run, so figures
    // can be compared.
    Random::InitState(1);
    engine->AddSystem(&render);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 4, -9});
    cam->transform().SetEulerAngles({15, 0, 0});
    camera = cam->AddComponent<Camera>();
    GameObject::Create("sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});

    const auto platformMat = Material::Create("Plataforma", Color(1, 0.65f, 0));
    const auto deathMat = Material::Create("Muerte", Color(0.2f, 0.2f, 0.2f));
    // All 160 segments share these two cached meshes.
    const auto small = MeshCache::Shared().Get(RingSectorShape{.innerRadius = 1, .outerRadius = 2.5f, .angle = 36});
    const auto wide = MeshCache::Shared().Get(RingSectorShape{.innerRadius = 1, .outerRadius = 2.5f, .angle = 72});
    GameObject* world = GameObject::Create("World");
    for (int ring = 0; ring < 16; ++ring) {
      for (int i = 0; i < 10; ++i) {
        GameObject* segment = GameObject::Create("segment", &world->transform());
        segment->transform().SetLocalPosition({0, -2.0f * static_cast<float>(ring), 0});
        // Ten steps of 36 degrees close the circle, and each ring is turned 17 degrees further
        // than the one above it.
        segment->transform().SetLocalEulerAngles(
            {0, 36.0f * static_cast<float>(i) + 17.0f * static_cast<float>(ring), 0});
        // Segments 0, 4 and 8 are wide and the other seven small, so each wide one, at 72 degrees,
        // also covers the next 36-degree slot. Segment 3 alone takes deathMat.
        auto* r = segment->AddComponent<MeshRenderer>(i % 4 == 0 ? wide : small, i == 3 ? deathMat : platformMat);
        // Six segments in all, on rings 0, 3, 6, 9, 12 and 15. Each is a small one that started
        // with platformMat.
        if (i == 5 && ring % 3 == 0) r->material()->color = Color(0, 1, 0);
      }
    }
    GameObject::Create("eje")->AddComponent<MeshRenderer>(
        MeshCache::Shared().Get(CylinderShape{.radius = 0.9f, .height = 40}), Material::Create("Eje"));
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({0, 1, -1.8f});
    ball->AddComponent<MeshRenderer>(MeshCache::Shared().Get(SphereShape{.radius = 0.3f}), Material::Create("Player"));
    ball->AddComponent<TrailRenderer>()->time = 0.4f;
    auto* shadow = GameObject::Create("shadow")->AddComponent<ShadowDecal>();
    shadow->transform().SetEulerAngles({90, 0, 0});
    shadow->Rebuild();
    for (int i = 0; i < 2; ++i) {
      auto* ps = GameObject::Create("particulas")->AddComponent<ParticleSystem>();
      ps->gameObject()->AddComponent<ParticleSystemRenderer>();
      ps->main.startLifetime = 1.5f;
      // At 100 particles a second, each living 1.5 seconds, a stream levels off at about 150.
      ps->emission.rateOverTime = 100;
      ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    }
    auto* splash = GameObject::Create("salpicadura")->AddComponent<ParticleSystem>();
    splash->gameObject()->AddComponent<ParticleSystemRenderer>();
    // With no steady rate, the splash gets its particles from the burst list alone.
    splash->emission.rateOverTime = 0;
    splash->emission.bursts = {{0, 40}};
    splash->main.gravityModifier = 1;
    for (int i = 0; i < 8; ++i) {
      auto* mark = GameObject::Create("SprSalpicadura")->AddComponent<SpriteRenderer>();
      mark->sprite = "splash";
      // The eight marks run from x = -1 to 1.1 in steps of 0.3, at the ball's z.
      mark->transform().SetPosition({0.3f * static_cast<float>(i) - 1, 0.16f, -1.8f});
    }
    // Fill the streams and the trail to their steady state.
    for (int i = 0; i < 120; ++i) Frame();
  }

  ~Tower() {
    // The engine was given a pointer to render, so it goes first, while render is still alive.
    // Left to the members' reverse order, render would be destroyed before it.
    engine.reset();
    Clock::Install(previous);
  }

  void Frame() {
    // The clock moves before the engine runs, so the frame sees the new time, and both advance by
    // the same sixtieth of a second.
    clock->Advance(1.0 / 60);
    engine->Frame(1.0f / 60);
  }
};

void BM_CollectTowerFrame(benchmark::State& state) {
  Tower tower;
  // Declared outside the loop so that one frame object serves every iteration. The tower is not
  // stepped in between, so each pass collects the same scene.
  RenderFrame frame;
  for (auto _ : state) {
    CollectFrame(*tower.camera, frame);
    benchmark::DoNotOptimize(frame.instances.data());
  }
}
BENCHMARK(BM_CollectTowerFrame)->Unit(benchmark::kMicrosecond);

void BM_AnimateEffects(benchmark::State& state) {
  Tower tower;
  // Calls the render system directly, so neither the other engine work nor the scripted clock
  // advances; the effects themselves do move on from one iteration to the next.
  for (auto _ : state) tower.render.Animate(1.0f / 60);
}
BENCHMARK(BM_AnimateEffects)->Unit(benchmark::kMicrosecond);

const bench::Scenario headline("render", [](bool quick) {
  const int iterations = quick ? 100 : 1000;
  Tower tower;
  RenderFrame frame;
  bench::ReportFigure("render_collect_frame_us",
                      bench::MedianMicros(iterations, [&] { CollectFrame(*tower.camera, frame); }), "us");
  // The counts describe the frame left by the last timed collection, so they must be read after
  // that measurement.
  bench::ReportFigure("render_tower_draw_calls", static_cast<double>(frame.drawCalls()), "calls");
  bench::ReportFigure("render_tower_triangles", static_cast<double>(frame.triangleCount()), "triangles");
  // Comes last because it changes the scene: 1,000 iterations move the effects on by nearly 17
  // seconds, while the collection above should see the warmed-up tower.
  bench::ReportFigure("render_animate_effects_us",
                      bench::MedianMicros(iterations, [&] { tower.render.Animate(1.0f / 60); }), "us");
});

}  // namespace
