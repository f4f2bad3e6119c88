#pragma once
// A real GL context (the offscreen driver under CTest) with the GL renderer as the
// render system's backend, and pixel probes on what it drew.
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/desktop/desktop_window.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_fixture.h"

namespace testing_support {

class GlTest : public RenderTest {
 protected:
  static constexpr glm::ivec2 kSize{270, 480};

  void SetUp() override {
    std::string error;
    platform::WindowOptions options;
    options.width = kSize.x;
    options.height = kSize.y;
    // As the game's window: multisampled where the driver offers it (Xvfb does), so the
    // frame's own framebuffer is one that a smaller picture cannot be blitted into.
    options.samples = 4;
    window = platform::DesktopWindow::Create(options, error);
    if (!window) {
      const char* require = std::getenv("TORRE_REQUIRE_GL");
      if (require && std::string(require) == "1") FAIL() << error;
      GTEST_SKIP() << error;
    }
    PinLoadedLibraries();
    size = window->drawableSize();
    platform::Screen::SetSize(size.x, size.y);
    renderer = platform::GlRenderer::Create(window->shaderVersionLine(), platform::SystemLanguage::English, error);
    ASSERT_NE(renderer, nullptr) << error;
    render.SetBackend(renderer.get());
  }

  void TearDown() override {
    render.SetBackend(nullptr);
    RenderTest::TearDown();
  }

  // One engine frame, drawn into the window's framebuffer and read back.
  // The scene's main camera at `position`, clearing to `background`.
  static platform::Camera* AddMainCamera(glm::vec3 position, const platform::Color& background) {
    platform::GameObject* eye = platform::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->backgroundColor = background;
    eye->transform().SetPosition(position);
    return camera;
  }

  void DrawOneFrame() {
    engine->Frame(1.0f / 60);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer->DrawFrame(size);
    // Kept as GL stores them, bottom row first, which is how Pixel() indexes them.
    pixels.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  // The pixel at screen point `p` (origin bottom left, as Camera and RectTransform give).
  [[nodiscard]] glm::ivec4 Pixel(glm::vec2 p) const {
    const int x = std::clamp(static_cast<int>(p.x), 0, size.x - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, size.y - 1);  // GL's rows start at the bottom too
    const std::size_t at = (static_cast<std::size_t>(y) * size.x + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
  }

  static void ExpectPixel(glm::ivec4 actual, platform::Color expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r * 255, tolerance);
    EXPECT_NEAR(actual.g, expected.g * 255, tolerance);
    EXPECT_NEAR(actual.b, expected.b * 255, tolerance);
  }

  // Mesa unloads its driver when SDL closes the GL library after each test, and the
  // caches it still points to would read as leaks at exit: keep what is loaded.
  static void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
          if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
          return 0;
        },
        nullptr);
  }

  // Declared in this order so that the renderer goes before its context.
  std::unique_ptr<platform::DesktopWindow> window;
  std::unique_ptr<platform::GlRenderer> renderer;
  glm::ivec2 size{0};
  std::vector<std::uint8_t> pixels;  // RGBA, bottom row first
};

}  // namespace testing_support
