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

#include "app/platform_services.h"
#include "ball/moneda_controller.h"
#include "ball/orbit.h"
#include "debug/console.h"
#include "e2e/game_fixture.h"
#include "e2e/run_helpers.h"
#include "game/object_pooler.h"
#include "localisation/strings.h"
#include "platform/core/scene_manager.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/desktop/screenshot.h"
#include "platform/device/device.h"
#include "platform/headless/headless_loop.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shadow_decal.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "shared/tags.h"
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
    options.width = windowSize.x;
    options.height = windowSize.y;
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

  // A level with deadly segments from its first ring on (the hard set's: enough of them
  // in view to read their colour), the achievement pop-ups that level brings tapped away.
  void BootAndDraw(platform::AdNetworkSettings ads = {}) {
    Boot(ads, 26);
    if (HasFatalFailure()) return;
    for (int tap = 0; tap < 60 && gm().mostrandoLogros; ++tap) {
      TapAt(Centre());
      Play(0.25);
    }
    ASSERT_TRUE(PlayUntil([this] { return !gm().mostrandoLogros; }, 2.0)) << "the pop-ups are still up";
    ASSERT_FALSE(gm().playerOrbit->enabled()) << "a tap meant for the pop-ups started the run";
    services->render.SetBackend(renderer.get());
  }

  // One frame of the game, drawn and read back; saved as NAME.png too when
  // TORRE_SHOT_DIR names a folder (to look at the screens).
  void Shot(const std::string& name = "") {
    PlayFrames(1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer->DrawFrame(size);
    if (const char* dir = std::getenv("TORRE_SHOT_DIR"); dir && *dir && !name.empty()) {
      const std::string file = std::string(dir) + "/" + name + "-" + std::to_string(GetParam()) + "-" +
                               std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
      EXPECT_EQ(platform::WritePng(platform::ReadFramebuffer(size), file), "");
    }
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
          if (std::any_of(covered.begin(), covered.end(), [&](const platform::Rect& r) {
                return screen.x >= r.min().x && screen.x <= r.max().x && screen.y >= r.min().y && screen.y <= r.max().y;
              })) {
            continue;
          }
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

  // A ball killed in the air put down where a real landing leaves it: on the surface below.
  void LieOnTheSurface() const {
    platform::Transform& body = gm().player->transform();
    const auto surface = platform::PhysicsWorld::Current().Raycast(body.position(), {0, -1, 0}, 10.0f);
    ASSERT_TRUE(surface);
    body.SetPosition({body.position().x, surface->point.y + 0.28f, body.position().z});
  }

  // Relative luminance of an sRGB pixel, and the contrast ratio of two (1 to 21).
  [[nodiscard]] static float Luminance(glm::ivec3 px) {
    auto linear = [](int c) {
      const float v = static_cast<float>(c) / 255.0f;
      return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(px.r) + 0.7152f * linear(px.g) + 0.0722f * linear(px.b);
  }
  [[nodiscard]] static float Contrast(glm::ivec3 a, glm::ivec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
  }
  [[nodiscard]] static bool Near(glm::ivec3 px, const Color& c, int tolerance = 12) {
    return std::abs(px.r - c.r * 255) <= tolerance && std::abs(px.g - c.g * 255) <= tolerance &&
           std::abs(px.b - c.b * 255) <= tolerance;
  }
  // A point of a UI label's rect in screen pixels, (0,0) its bottom left and (1,1) its top right.
  [[nodiscard]] static glm::vec2 OnScreen(const platform::Component& widget, glm::vec2 at = {0.5f, 0.5f}) {
    const platform::Rect r = widget.gameObject()->GetComponent<platform::RectTransform>()->screenRect();
    return r.position + r.size * at;
  }
  // The text of `label` against what is behind it: the brightest and the darkest pixel
  // of its rect's middle band; the text is the one farther from the backdrop's median.
  [[nodiscard]] float TextContrast(const platform::Component& label) const {
    const platform::Rect r = label.gameObject()->GetComponent<platform::RectTransform>()->screenRect();
    std::vector<glm::ivec3> band;
    for (float x = r.position.x + 1; x < r.position.x + r.size.x - 1; x += 1) {
      for (float y = r.position.y + r.size.y * 0.35f; y < r.position.y + r.size.y * 0.65f; y += 1) {
        band.push_back(Pixel({x, y}));
      }
    }
    if (band.empty()) return 0;
    std::sort(band.begin(), band.end(), [](glm::ivec3 a, glm::ivec3 b) { return Luminance(a) < Luminance(b); });
    const glm::ivec3 behind = band[band.size() / 2];
    return std::max(Contrast(band.front(), behind), Contrast(band.back(), behind));
  }

  // Background, rings, deadly segments and the ball in the pattern's colours.
  void ExpectPainted() const {
    ExpectBackground();
    ExpectRingsAndDeadly();
    const platform::Camera& camera = *platform::Camera::main();
    const glm::vec2 ball(camera.WorldToScreenPoint(gm().player->transform().position()));
    EXPECT_TRUE(LightOn(Pixel(ball), torre::colorPlayer(*pattern))) << "the ball";
  }

  glm::ivec2 windowSize{270, 480};
  std::vector<platform::Rect> covered;              // screen rects of panels over the scene: no tops probed there
  std::unique_ptr<platform::DesktopWindow> window;  // before the renderer: it outlives it
  std::unique_ptr<platform::GlRenderer> renderer;
  glm::ivec2 size{0};
  std::vector<std::uint8_t> pixels;
  std::shared_ptr<torre::ColorPattern> pattern;
};

TEST_P(GameScreensGlTest, TheStartScreenShowsThePattern) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  // The prompts' outlined letters lie over the few deadly tops in view: taken away for
  // this shot (whether they read is the contrast test's).
  gm().tapToStartUI->SetActive(false);
  gm().bestScoreUI->gameObject()->SetActive(false);
  Shot();
  ExpectPainted();
}

TEST_P(GameScreensGlTest, PlayShowsThePattern) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  Play(0.5);
  Shot("play");
  ExpectPainted();
}

TEST_P(GameScreensGlTest, TheLostScreenKeepsThePatternBehindIt) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  Play(1.0);
  ASSERT_TRUE(gm().youDiedUI->activeInHierarchy());
  Shot("lost");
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
  Shot("complete");
  covered.push_back(
      platform::GameObject::Find("completeBackdrop")->GetComponent<platform::RectTransform>()->screenRect());
  ExpectBackground(0.92f);  // the zoomed-in rings reach the edges lower down
  // Zoomed in on the finish, few deadly tops are in view: the rings give the light.
  const float light = ExpectRings();
  int painted = 0;
  for (const glm::ivec3 px : TopsOf(torre::tags::kPlataformaFin, finish->transform())) {
    painted += LitBy(px, torre::colorPlayer(*pattern), light);
  }
  EXPECT_GE(painted, 3) << "the finish in the ball colour";
}

// The splash: the title in white on night blue, the bar filling over the three seconds,
// and the game scene after them, not before.
TEST_P(GameScreensGlTest, TheSplashShowsTheTitleAndKeepsItsTime) {
  services = std::make_unique<torre::PlatformServices>(*engine, platform::AdNetworkSettings{});
  loop = std::make_unique<platform::HeadlessLoop>(*engine, clock);
  torre::RegisterScenes(platform::SceneManager::Get());
  platform::SceneManager::Get().LoadNow(0);
  services->render.SetBackend(renderer.get());
  Play(1.0);
  Shot("splash");
  const Color night{0.09f, 0.10f, 0.20f, 1};
  EXPECT_TRUE(Near(Pixel({2, 2}), night, 3)) << "the night blue behind";
  EXPECT_TRUE(Near(Pixel({size.x - 3.0f, size.y - 3.0f}), night, 3));
  int white = 0, outside = 0;
  for (int y = static_cast<int>(size.y * 0.21f); y < static_cast<int>(size.y * 0.29f); ++y) {
    for (int x = 0; x < size.x; ++x) {
      const bool lit = glm::all(glm::greaterThan(Pixel({x, y}), glm::ivec3(235)));
      (x > size.x * 0.1f && x < size.x * 0.9f ? white : outside) += lit;
    }
  }
  EXPECT_GT(white, size.x * size.y / 400) << "the title's letters";
  EXPECT_EQ(outside, 0) << "the title stays inside the screen";
  // A third of the bar is filled after one of the three seconds.
  const float unit = static_cast<float>(size.x) / 1080.0f;
  const Color fill{0.98f, 0.55f, 0.2f, 1};
  EXPECT_TRUE(Near(Pixel({size.x / 2.0f - 200 * unit, size.y * 0.13f}), fill, 20)) << "filled";
  EXPECT_FALSE(Near(Pixel({size.x / 2.0f + 200 * unit, size.y * 0.13f}), fill, 40)) << "still to fill";
  Play(1.8);
  EXPECT_EQ(platform::SceneManager::Get().GetActiveScene().name, torre::kIntroScene) << "the splash keeps its time";
  Play(0.3);
  EXPECT_EQ(platform::SceneManager::Get().GetActiveScene().name, torre::kGameScene);
}

// The shadow is a soft dark blob on the ring below the ball, and there is none while
// no surface is in reach.
TEST_P(GameScreensGlTest, TheBallsShadowIsADarkBlobOnTheRingBelow) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  platform::GameObject* shadow = platform::GameObject::Find("Sombra");
  ASSERT_NE(shadow, nullptr);
  auto* decal = shadow->GetComponent<platform::ShadowDecal>();
  const platform::Camera& camera = *platform::Camera::main();
  // On the start screen the ball bounces on the first ring: catch it low over a safe top.
  const auto overSafeTop = [&] {
    const glm::vec3 ball = gm().player->transform().position();
    const auto hit = platform::PhysicsWorld::Current().Raycast(ball, {0, -1, 0}, 0.6f);
    return hit && hit->collider && hit->collider->gameObject()->CompareTag(torre::tags::kPlataforma);
  };
  ASSERT_TRUE(PlayUntil(overSafeTop, 3.0)) << "the ball comes down on a safe segment";
  Shot("shadow");
  ASSERT_TRUE(decal->enabled());
  const float light = ExpectRings();
  const glm::vec3 centre = shadow->transform().position();
  const glm::ivec3 ring = glm::ivec3(glm::vec3(torre::colorPlataforma(*pattern).r, torre::colorPlataforma(*pattern).g,
                                               torre::colorPlataforma(*pattern).b) *
                                     (255.0f * light));
  // Beside the ball, half way to the blob's rim: darker than the lit ring, and no white.
  for (const float side : {-0.22f, 0.22f}) {
    const glm::ivec3 px = Pixel(glm::vec2(camera.WorldToScreenPoint(centre + glm::vec3(side, 0, 0))));
    EXPECT_LT(Luminance(px), Luminance(ring) * 0.85f) << "shadow at " << side;
    EXPECT_LT(Luminance(px), 0.8f) << "no white square";
  }
}

// The lost screen with the offer: the button stands out on its dark disc with its ring,
// the ball is not covered, and every text reads on its backdrop.
TEST_P(GameScreensGlTest, TheLostScreenOffersASecondChanceThatStandsOut) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  LieOnTheSurface();
  ASSERT_TRUE(PlayUntil([this] { return gm().botonSegundaChanceUI->gameObject()->activeInHierarchy(); }, 4.0));
  Play(0.5);
  Shot("lost-offer");
  torre::GameManager& run = gm();
  const platform::Camera& camera = *platform::Camera::main();
  const glm::vec2 ball(camera.WorldToScreenPoint(run.player->transform().position()));
  const platform::Rect button =
      run.botonSegundaChanceUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_GT(glm::distance(button.center(), ball), button.size.y * 0.5f + size.y * 0.03f) << "clear of the ball";
  const platform::Rect texts =
      platform::GameObject::Find("lostBackdrop")->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_GT(texts.min().y, ball.y + size.y * 0.05f) << "the texts' panel is above the ball";
  EXPECT_TRUE(Near(Pixel(button.center() + glm::vec2(button.size.x * 0.26f, 0)), {0.98f, 0.55f, 0.2f, 1}, 12))
      << "the button's orange face";
  // The ring drains from the top, clockwise: after half a second of four, the start of
  // the sweep is gone and the rest is still there.
  const glm::vec2 c = button.center();
  const float r = button.size.x * 0.5f * 270.0f / 310.0f * 0.9f;
  EXPECT_TRUE(Near(Pixel(c + glm::vec2(-r, 0)), Color::white(), 30)) << "the ring still left";
  EXPECT_FALSE(Near(Pixel(c + glm::vec2(-r * 0.38f, r * 0.92f)), Color::white(), 30)) << "the ring drained";
  EXPECT_TRUE(Near(Pixel(c + glm::vec2(r * 0.38f, r * 0.92f)), Color::white(), 30)) << "the ring drains from the top";
  for (const platform::Text* label : {run.lostScreen_YouUI.get(), run.lostScreen_LoseUI.get(), run.finalScoreUI.get(),
                                      run.secondChanceUI.get(), run.tapToRestartUI.get()}) {
    EXPECT_GE(TextContrast(*label), 4.5f) << label->text;
  }
}

// Every text of the start, lost and complete screens against what is behind its glyphs,
// in every pattern.
class TextContrastGlTest : public GameScreensGlTest {
 protected:
  void ExpectReadable(std::initializer_list<const platform::Text*> labels, const char* screen) {
    for (const platform::Text* label : labels) {
      if (!label || label->text.empty() || !label->gameObject()->activeInHierarchy()) continue;
      const float contrast = TextContrast(*label);
      lowest = std::min(lowest, contrast);
      EXPECT_GE(contrast, 4.5f) << screen << ": " << label->text;
    }
  }
  float lowest = 21;
};

TEST_P(TextContrastGlTest, EveryTextReadsOnEveryPattern) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  Shot("contrast-start");
  ExpectReadable({run.scoreUI.get(), run.tapUI.get(), run.toStartUI.get(), run.bestScoreUI.get(), run.estrellasUI.get(),
                  run.currentLevelUI.get(), run.nextLevelUI.get()},
                 "start");
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  ASSERT_TRUE(PlayUntil([&] { return run.botonSegundaChanceUI->gameObject()->activeInHierarchy(); }, 4.0));
  Shot("contrast-lost");
  ExpectReadable({run.lostScreen_YouUI.get(), run.lostScreen_LoseUI.get(), run.finalScoreUI.get(),
                  run.secondChanceUI.get(), run.tapToRestartUI.get()},
                 "lost");
  std::printf("contrast pattern %d: lowest %.1f:1\n", GetParam(), lowest);
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, TextContrastGlTest, testing::Range(0, 14));

// Other window shapes, 4:3 landscape and 9:21 portrait: the start and lost screens keep
// their texts on the screen, readable, and the pattern behind them.
template <int Width, int Height>
class WindowShapeGlTest : public TextContrastGlTest {
 protected:
  void SetUp() override {
    windowSize = {Width, Height};
    TextContrastGlTest::SetUp();
  }
  void ExpectShapeHolds() {
    if (HasFatalFailure()) return;
    torre::GameManager& run = gm();
    Shot("shape-start");
    ExpectBackground(0.75f);
    ExpectReadable({run.scoreUI.get(), run.tapUI.get(), run.toStartUI.get(), run.bestScoreUI.get(),
                    run.estrellasUI.get(), run.currentLevelUI.get()},
                   "start");
    TapAt(Centre());
    ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
    ASSERT_TRUE(PlayUntil([&] { return run.botonSegundaChanceUI->gameObject()->activeInHierarchy(); }, 4.0));
    Shot("shape-lost");
    ExpectReadable(
        {run.lostScreen_YouUI.get(), run.lostScreen_LoseUI.get(), run.secondChanceUI.get(), run.tapToRestartUI.get()},
        "lost");
    const platform::Rect button =
        run.botonSegundaChanceUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
    EXPECT_GE(button.min().y, 0);
    EXPECT_LE(button.max().y, size.y);
  }
};
using Landscape4x3GlTest = WindowShapeGlTest<640, 480>;
using Portrait9x21GlTest = WindowShapeGlTest<270, 630>;

TEST_P(Landscape4x3GlTest, TheScreensHold) {
  BootAndDraw();
  ExpectShapeHolds();
}
TEST_P(Portrait9x21GlTest, TheScreensHold) {
  BootAndDraw();
  ExpectShapeHolds();
}
INSTANTIATE_TEST_SUITE_P(Patterns, Landscape4x3GlTest, testing::Values(1, 11));
INSTANTIATE_TEST_SUITE_P(Patterns, Portrait9x21GlTest, testing::Values(1, 11));

// A window one pixel square (a minimised window on some desktops): the game draws and
// plays a run to its end without a GL error, a crash or a stray value in the layout.
class TinyWindowGlTest : public GameScreensGlTest {
 protected:
  void SetUp() override {
    windowSize = {1, 1};
    GameScreensGlTest::SetUp();
  }
};

TEST_P(TinyWindowGlTest, TheGameDrawsAndPlaysInAOnePixelWindow) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  ASSERT_EQ(size, glm::ivec2(1, 1));
  Shot();
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  ASSERT_TRUE(PlayUntil([this] { return gm().youDiedUI->activeInHierarchy(); }, 4.0));
  Shot();
  const platform::Rect offer =
      gm().botonSegundaChanceUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_TRUE(std::isfinite(offer.size.x) && std::isfinite(offer.size.y) && offer.size.x > 0);
}
INSTANTIATE_TEST_SUITE_P(Patterns, TinyWindowGlTest, testing::Values(1));

// Revived: play is back, with no lost-coins text hanging over it, and a smash after a
// long fall shows the ring's pieces.
TEST_P(GameScreensGlTest, TheRevivalReturnsToACleanPlayScreen) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  TapAt(Centre());
  run.monedasAgarradas = 2;  // a loss to show at the death
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  ASSERT_TRUE(PlayUntil([&] { return run.botonSegundaChanceUI->gameObject()->activeInHierarchy(); }, 4.0));
  run.usarSegundaChance();
  Play(0.5);
  Shot("revival");
  EXPECT_FALSE(run.youDiedUI->activeInHierarchy());
  const auto* coins = run.monedasPierdeObj->GetComponent<platform::TextMesh>();
  EXPECT_TRUE(!run.monedasPierdeObj->activeInHierarchy() || coins->text.empty())
      << "the lost coins are not said again over play: " << coins->text;
  const platform::Camera& camera = *platform::Camera::main();
  const glm::vec2 ball(camera.WorldToScreenPoint(run.player->transform().position()));
  EXPECT_TRUE(LightOn(Pixel(ball), torre::colorPlayer(*pattern))) << "the ball, uncovered";
  EXPECT_GE(TextContrast(*run.scoreUI), 4.5f);

  run.playerCollision->combo = 4;  // a long fall: the next ring is smashed
  ASSERT_TRUE(PlayUntil([&] { return run.playerCollision->combo == 0; }, 3.0)) << "the ball met a ring";
  Play(0.1);
  Shot("smash");
}

// The coin texts: a pickup's "+N" sits above the ball, on the screen; the coins lost at a
// death rise between the ball and the lost screen's panel, clear of the prompt.
TEST_P(GameScreensGlTest, TheCoinTextsStayClearOfTheBallAndThePrompts) {
  BootAndDraw();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  TapAt(Centre());
  const platform::Camera& camera = *platform::Camera::main();
  // A coin where the ball is on its way down (where coins are met), taken.
  ASSERT_TRUE(PlayUntil([&] { return run.playerRigidbody->velocity().y < -2; }, 2.0));
  const glm::vec3 at = run.player->transform().position();
  platform::GameObject* coin = torre::ObjectPooler::Instance->SpawnFromPool(
      "Moneda", glm::vec3(0, at.y - 0.9f, 0), glm::quat(1, 0, 0, 0), &run.orbit_World->transform());
  ASSERT_NE(coin, nullptr);
  coin->GetComponent<torre::MonedaController>()->Agarrada(140);
  PlayFrames(2);
  Shot("coin-pickup");
  const platform::TextMesh& plus = *coin->GetComponentInChildren<platform::TextMesh>();
  EXPECT_EQ(plus.text, "+140");
  const glm::vec2 ball(camera.WorldToScreenPoint(run.player->transform().position()));
  const glm::vec2 text(camera.WorldToScreenPoint(plus.transform().position()));
  EXPECT_TRUE(LightOn(Pixel(ball), torre::colorPlayer(*pattern))) << "the ball shows through";
  EXPECT_GT(text.y, ball.y) << "above the ball";
  EXPECT_GT(text.x, size.x * 0.2f) << "clear of the screen's edge";
  EXPECT_LT(text.x, size.x * 0.8f) << "clear of the screen's edge";

  run.monedasAgarradas = 2;
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  LieOnTheSurface();
  Play(0.5);
  Shot("coins-lost");
  const auto& lost = *run.monedasPierdeObj->GetComponent<platform::TextMesh>();
  ASSERT_TRUE(run.monedasPierdeObj->activeInHierarchy());
  EXPECT_EQ(lost.text, "-14");
  const glm::vec2 dead(camera.WorldToScreenPoint(run.player->transform().position()));
  const glm::vec2 minus(camera.WorldToScreenPoint(lost.transform().position()));
  EXPECT_GT(minus.y, dead.y) << "above the ball";
  const platform::Rect prompt = run.tapToRestartUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_GT(minus.y, prompt.max().y) << "clear of the prompt";
  const platform::Rect panel =
      platform::GameObject::Find("lostBackdrop")->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_TRUE(minus.y < panel.min().y || minus.y > panel.max().y) << "not on the lost screen's texts";
}

// With no ad to offer, the lost screen says to try again later in its red, readable on
// the panel.
TEST_P(GameScreensGlTest, TryAgainLaterReadsOnTheLostScreen) {
  platform::AdNetworkSettings noAds;
  noAds.fill = platform::AdFill::NoFill;
  BootAndDraw(noAds);
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
  ASSERT_TRUE(PlayUntil([&] { return run.pleasewaitUI->text == torre::Strings::TRY_AGAIN_LATER_UI; }, 4.0));
  Shot("try-again-later");
  EXPECT_GE(TextContrast(*run.pleasewaitUI), 4.5f);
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
