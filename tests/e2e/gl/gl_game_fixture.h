#pragma once
// The whole game scene booted headless in a real GL context, drawn by the GL renderer and
// read back: probes for the pattern's colours where they belong (background, rings,
// deadly segments, the ball), for text contrast, and shots to look at (TORRE_SHOT_DIR).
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

namespace testing_support {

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
  void BootAndDraw(platform::AdNetworkSettings ads = {}, int level = 26) {
    Boot(ads, level);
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
  void ExpectRingsAndDeadly(int deadlyTops = 3) const {
    const float light = ExpectRings();
    int deadly = 0;
    for (const glm::ivec3 px : TopsOf(torre::tags::kMuerte)) deadly += LitBy(px, torre::colorMuerte(*pattern), light);
    EXPECT_GE(deadly, deadlyTops) << "deadly segments";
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

}  // namespace testing_support
