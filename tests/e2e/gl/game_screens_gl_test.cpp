// The game as the player sees it, drawn by the GL renderer: the whole game scene booted
// headless in a real GL context, each screen probed for the pattern's colours where they
// belong (background, rings, deadly segments, the ball, the finish), in two patterns.
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "ball/orbit.h"
#include "ball/tags.h"
#include "e2e/game_fixture.h"
#include "debug/console.h"
#include "e2e/run_helpers.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/device/device.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace {

using platform::Color;

class GameScreensGlTest : public testing_support::GameTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    platform::WindowOptions options;
    options.width = 270;
    options.height = 480;
    window = platform::DesktopWindow::Create(options, error);
    if (!window) {
      const char* require = std::getenv("TORRE_REQUIRE_GL");
      if (require && std::string(require) == "1") FAIL() << error;
      GTEST_SKIP() << error;
    }
    // Mesa unloads its driver between tests otherwise, and its caches would read as leaks.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
          if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
          return 0;
        },
        nullptr);
    size = window->drawableSize();
    platform::Screen::SetSize(size.x, size.y);
    renderer = platform::GlRenderer::Create(window->shaderVersionLine(), platform::SystemLanguage::English, error);
    ASSERT_NE(renderer, nullptr) << error;
    // The pattern of a returning player: entry 0 and then this one shown.
    pattern = torre::Settings::patterns.at(static_cast<std::size_t>(GetParam()));
    torre::Settings::usedPatterns = {torre::Settings::patterns[0], pattern};
    torre::Settings::currentPattern = pattern;
    torre::Settings::Save();
    torre::Settings::ResetProcessState();
  }

  void TearDown() override {
    if (services) services->render.SetBackend(nullptr);
    renderer.reset();
    window.reset();
    GameTest::TearDown();
  }

  // A level with deadly segments from its first ring on, the achievement pop-ups that
  // level brings tapped away.
  void BootAndDraw() {
    Boot({}, 22);
    if (HasFatalFailure()) return;
    for (int tap = 0; tap < 60 && gm().mostrandoLogros; ++tap) {
      TapAt(Centre());
      Play(0.25);
    }
    ASSERT_TRUE(PlayUntil([this] { return !gm().mostrandoLogros; }, 2.0)) << "the pop-ups are still up";
    ASSERT_FALSE(gm().playerOrbit->enabled()) << "a tap meant for the pop-ups started the run";
    services->render.SetBackend(renderer.get());
  }

  // One frame of the game, drawn and read back.
  void Shot() {
    PlayFrames(1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer->DrawFrame(size);
    pixels.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  // Screen point, origin bottom left.
  [[nodiscard]] glm::ivec3 Pixel(glm::vec2 p) const {
    const int x = std::clamp(static_cast<int>(p.x), 0, size.x - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, size.y - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * size.x + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }

  // The light on a pixel of `colour`: lit surfaces scale a material's colour by one grey
  // factor (ambient plus the light), here from a third to one and a half. None when the
  // pixel is no shade of the colour. A channel the light drove past full shows full,
  // and says only that the factor was at least that high.
  [[nodiscard]] static std::optional<float> LightOn(glm::ivec3 pixel, const Color& colour) {
    const glm::vec3 c = glm::vec3(colour.r, colour.g, colour.b) * 255.0f;
    const glm::vec3 p(pixel);
    float along = 0, norm = 0;
    for (int i = 0; i < 3; ++i) {
      if (p[i] >= 250) continue;
      along += p[i] * c[i];
      norm += c[i] * c[i];
    }
    if (norm < 1) return std::nullopt;
    const float k = along / norm;
    if (k < 0.35f || k > 1.5f || !LitBy(pixel, colour, k)) return std::nullopt;
    return k;
  }
  [[nodiscard]] static bool LitBy(glm::ivec3 pixel, const Color& colour, float k) {
    const glm::vec3 c = glm::vec3(colour.r, colour.g, colour.b) * 255.0f;
    for (int i = 0; i < 3; ++i) {
      const bool fits = pixel[i] >= 250 ? k * c[i] >= 240 : std::abs(static_cast<float>(pixel[i]) - k * c[i]) <= 10;
      if (!fits) return false;
    }
    return true;
  }

  // Pixels on the tops of the drawn segments tagged `tag`, on the near half of the tower
  // and away from the ball: the middle of each upward-facing triangle. Every one faces
  // up, so all take the same light.
  [[nodiscard]] std::vector<glm::ivec3> TopsOf(const char* tag) const {
    return TopsOf(tag, gm().orbit_World->transform());
  }
  [[nodiscard]] std::vector<glm::ivec3> TopsOf(const char* tag, platform::Transform& root) const {
    const platform::Camera& camera = *platform::Camera::main();
    const glm::vec3 eye = camera.transform().position();
    const glm::vec2 ball(camera.WorldToScreenPoint(gm().player->transform().position()));
    std::vector<glm::ivec3> tops;
    std::function<void(platform::Transform&)> walk = [&](platform::Transform& node) {
      for (platform::Transform* child : node.children()) {
        walk(*child);
        platform::GameObject& object = *child->gameObject();
        const auto* look = object.GetComponent<platform::MeshRenderer>();
        if (!object.activeInHierarchy() || !object.CompareTag(tag) || !look || !look->mesh) continue;
        const glm::mat4 world = child->localToWorldMatrix();
        const auto& at = look->mesh->positions();
        const auto& normals = look->mesh->normals();
        const auto& index = look->mesh->indices();
        for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
          const glm::vec3 up = glm::normalize(glm::mat3(world) * normals[index[t]]);
          if (up.y < 0.99f) continue;
          const glm::vec3 middle(world * glm::vec4((at[index[t]] + at[index[t + 1]] + at[index[t + 2]]) / 3.0f, 1));
          if (glm::distance(eye, middle) > glm::distance(eye, glm::vec3(0, middle.y, 0))) continue;
          const glm::vec3 screen = camera.WorldToScreenPoint(middle);
          if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) continue;
          if (glm::distance(glm::vec2(screen), ball) < size.x * 0.12f) continue;
          tops.push_back(Pixel(screen));
        }
      }
    };
    walk(root);
    return tops;
  }

  // At both edges, `height` up the screen: clear of the tower there.
  void ExpectBackground(float height = 0.62f) const {
    const Color background = torre::colorGradienteMax(*pattern);
    for (const glm::vec2 at : {glm::vec2(2, size.y * height), glm::vec2(size.x - 3, size.y * height)}) {
      const glm::ivec3 px = Pixel(at);
      EXPECT_NEAR(px.r, background.r * 255, 3);
      EXPECT_NEAR(px.g, background.g * 255, 3);
      EXPECT_NEAR(px.b, background.b * 255, 3);
    }
  }

  // The rings' tops show the platform colour under some light; returns that light.
  float ExpectRings() const {
    std::vector<float> lights;
    for (const glm::ivec3 px : TopsOf(torre::tags::kPlataforma)) {
      if (const auto k = LightOn(px, torre::colorPlataforma(*pattern))) lights.push_back(*k);
    }
    EXPECT_GE(lights.size(), 3u) << "rings";
    if (lights.empty()) return 0;
    std::nth_element(lights.begin(), lights.begin() + lights.size() / 2, lights.end());
    return lights[lights.size() / 2];
  }

  // The rings, and the deadly segments' tops, under the rings' light, in the deadly colour.
  void ExpectRingsAndDeadly() const {
    const float light = ExpectRings();
    int deadly = 0;
    for (const glm::ivec3 px : TopsOf(torre::tags::kMuerte)) deadly += LitBy(px, torre::colorMuerte(*pattern), light);
    EXPECT_GE(deadly, 3) << "deadly segments";
  }

  // Background, rings, deadly segments and the ball in the pattern's colours.
  void ExpectPainted() const {
    ExpectBackground();
    ExpectRingsAndDeadly();
    const platform::Camera& camera = *platform::Camera::main();
    const glm::vec2 ball(camera.WorldToScreenPoint(gm().player->transform().position()));
    EXPECT_TRUE(LightOn(Pixel(ball), torre::colorPlayer(*pattern))) << "the ball";
  }

  std::unique_ptr<platform::DesktopWindow> window;  // before the renderer: it outlives it
  std::unique_ptr<platform::GlRenderer> renderer;
  glm::ivec2 size{0};
  std::vector<std::uint8_t> pixels;
  std::shared_ptr<torre::ColorPattern> pattern;
};

TEST_P(GameScreensGlTest, TheStartScreenShowsThePattern) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  Shot();
  ExpectPainted();
}

TEST_P(GameScreensGlTest, PlayShowsThePattern) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  Play(0.5);
  Shot();
  ExpectPainted();
}

TEST_P(GameScreensGlTest, TheLostScreenKeepsThePatternBehindIt) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  Play(1.0);
  ASSERT_TRUE(gm().youDiedUI->activeInHierarchy());
  Shot();
  ExpectBackground();
  ExpectRingsAndDeadly();
}

// The ball put just above the finish, so the level completes in a moment rather than a
// whole tower; the rings left above it are the ones in view.
TEST_P(GameScreensGlTest, TheFinishBurstsInTheDeadlyColourThenShowsTheFinishInTheBallColour) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  torre::GameManager& run = gm();
  run.plataformasAct = run.totalPlataformas;
  const float finishHeight = run.alturaPlataforma;
  run.NuevaPlataforma();
  platform::GameObject* finish = platform::GameObject::FindWithTag(torre::tags::kPlataformaFin);
  ASSERT_NE(finish, nullptr);
  glm::vec3 at = run.player->transform().position();
  at.y = finishHeight + 1.0f;
  run.player->transform().SetPosition(at);
  run.playerRigidbody->SetVelocity(glm::vec3(0));
  ASSERT_TRUE(PlayUntil([&] { return run.completeLevelUI->activeSelf(); }, 2.0)) << "the ball reached the finish";
  // The finish's burst fills the view in the deadly colour...
  Play(0.3);
  const platform::Ref<platform::GameObject> splash = run.playerCollision->salpicaduraFinalCamara;
  ASSERT_TRUE(splash && splash->activeInHierarchy()) << "the finish's burst is in front of the camera";
  const auto* burst = splash->GetComponent<platform::ParticleSystem>();
  ASSERT_GT(burst->particleCount(), 50u);
  const Color deadly = torre::colorMuerte(*pattern);
  for (const platform::Particle& p : burst->particles()) {
    ASSERT_NEAR(glm::distance(glm::vec4(p.startColor.r, p.startColor.g, p.startColor.b, p.startColor.a),
                              glm::vec4(deadly.r, deadly.g, deadly.b, deadly.a)),
                0.0f, 1e-4f)
        << "every piece in the deadly colour";
  }
  // ...and has faded before the scene restarts; the camera has zoomed in and the next
  // pattern is not chosen yet.
  Play(1.5);
  ASSERT_EQ(burst->particleCount(), 0u);
  Shot();
  ExpectBackground(0.92f);  // the zoomed-in rings reach the edges lower down
  // Zoomed in on the finish, few deadly tops are in view: the rings give the light.
  const float light = ExpectRings();
  int painted = 0;
  for (const glm::ivec3 px : TopsOf(torre::tags::kPlataformaFin, finish->transform())) {
    painted += LitBy(px, torre::colorPlayer(*pattern), light);
  }
  EXPECT_GE(painted, 3) << "the finish in the ball colour";
}

// Pattern 1: orange rings, white deadly segments, a dark axis on a pale background;
// pattern 11: blue rings, dark blue deadly segments, a crimson ball on orange.
TEST_P(GameScreensGlTest, TheConsoleDrawsOverTheGameAndLeavesTheRestAsTheGameDrewIt) {
  if (window->api() != platform::GraphicsApi::DesktopGL) GTEST_SKIP() << "ImGui draws on desktop GL only";
  BootAndDraw();
  if (HasFatalFailure()) return;
  std::string error;
  auto gui = platform::ImGuiLayer::Create(*window, error);
  ASSERT_NE(gui, nullptr) << error;
  platform::GameObject* aids = platform::GameObject::Find("DebugAids");
  ASSERT_NE(aids, nullptr);
  auto* console = aids->GetComponent<torre::Console>();
  console->show = true;
  platform::Debug::LogError("a red line");
  PlayFrames(1);

  // The same game state drawn twice, the second time with the GUI pass over it.
  auto draw = [&](bool withGui) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer->DrawFrame(size);
    if (withGui) {
      gui->Begin();
      engine->SendGUI();
      gui->End();
    }
    std::vector<std::uint8_t> read(static_cast<std::size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    return read;
  };
  draw(true);  // ImGui lays a new window out on its first pass
  const std::vector<std::uint8_t> game = draw(false);
  const std::vector<std::uint8_t> over = draw(true);
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const platform::Rect area = console->windowRect;  // top-left origin, as ImGui's
  int changedInside = 0;
  int changedOutside = 0;
  bool redText = false;
  for (int row = 0; row < size.y; ++row) {
    for (int x = 0; x < size.x; ++x) {
      const std::size_t at = (static_cast<std::size_t>(row) * size.x + x) * 4;
      const bool changed = !std::equal(&game[at], &game[at] + 3, &over[at]);
      const bool inside = area.Contains({static_cast<float>(x), static_cast<float>(size.y - 1 - row)});
      if (!changed) continue;
      ++(inside ? changedInside : changedOutside);
      redText = redText || (inside && over[at] > 200 && over[at + 1] < 60 && over[at + 2] < 60);
    }
  }
  EXPECT_EQ(changedOutside, 0) << "the game beneath the console is as the game drew it";
  EXPECT_GT(changedInside, static_cast<int>(area.width() * area.height()) / 2) << "the console covers its rect";
  EXPECT_TRUE(redText) << "the error line in red";
}

INSTANTIATE_TEST_SUITE_P(Patterns, GameScreensGlTest, testing::Values(1, 11));

}  // namespace
