// The frame-rate fallback in the game's own window: the real game drawn by the GL
// renderer through the desktop loop, in a window that asks for 4x multisampling as the
// game's does (and gets it under Xvfb; the offscreen driver has none). After the game
// falls back to 80 % the window must go on showing the game, frame after frame, with no
// GL error: a blit of the smaller picture into the multisampled window was an error,
// and the window froze on one frame while the game ran on.
#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <glm/gtx/component_wise.hpp>
#include <memory>
#include <string>
#include <vector>

#include "e2e/game_fixture.h"
#include "perf/camera_resolution.h"
#include "platform/core/game_object.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/desktop_window.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "themes/settings.h"

namespace {

struct Png {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  [[nodiscard]] glm::ivec3 At(int x, int y) const {  // from the top left
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  [[nodiscard]] glm::vec3 Mean() const {
    glm::dvec3 sum(0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) sum += glm::dvec3(At(x, y));
    }
    return glm::vec3(sum / (static_cast<double>(width) * height));
  }
};

// The largest difference of one channel.
float Apart(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.x, d.y, d.z});
}

int PixelsApart(const Png& a, const Png& b) {
  int apart = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) apart += a.At(x, y) != b.At(x, y);
  }
  return apart;
}

class FallbackInAWindow : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    torre::Settings::resolutionChanged = false;
    platform::WindowOptions options;
    options.samples = 4;  // as the game's window
    std::string error;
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
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
      ASSERT_GT(window->samples(), 1) << "Xvfb gave the window no multisampling: this case would test nothing";
    }
    renderer = platform::GlRenderer::Create(window->shaderVersionLine(), platform::SystemLanguage::English, error);
    ASSERT_NE(renderer, nullptr) << error;
    services = std::make_unique<torre::PlatformServices>(*engine, platform::AdNetworkSettings{});
    services->render.SetBackend(renderer.get());
    windowLoop = std::make_unique<platform::DesktopLoop>(*engine, *window);
    windowLoop->SetRenderer(renderer.get());
    // The game's clock steps 1/60 s a frame, as headless, whatever the machine does.
    windowLoop->SetFrameTimer([this] {
      services->ads.Flush();
      clock->Advance(1.0 / 60);
      return 1.0f / 60;
    });
  }

  void TearDown() override {
    windowLoop.reset();
    if (services) services->render.SetBackend(nullptr);
    renderer.reset();
    window.reset();
    torre::Settings::resolutionChanged = false;
    GameTest::TearDown();
  }

  // The intro and the game scene's banner, not drawn (nothing to see yet, and quicker).
  void Boot() {
    bool drawn = false;
    windowLoop->SetPassPlanner(
        [&drawn] { return drawn ? platform::DesktopLoop::Pass::Frame : platform::DesktopLoop::Pass::Undrawn; });
    torre::RegisterScenes(platform::SceneManager::Get());
    platform::SceneManager::Get().LoadNow(0);
    Frames(6 * 60);
    drawn = true;
    windowLoop->SetPassPlanner(nullptr);
    ASSERT_EQ(platform::SceneManager::Get().GetActiveScene().name, torre::kGameScene);
  }
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(windowLoop->RunFrame());
  }
  // The next frame as the window shows it.
  Png Shot() {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("torre_fallback_" + std::to_string(::getpid()) + "_" + std::to_string(shots++) + ".png"))
                                 .string();
    const platform::DesktopLoop::RunResult result = windowLoop->Run({1, path});
    EXPECT_EQ(result.error, "");
    Png png;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4)) {
      png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
      stbi_image_free(data);
    }
    std::filesystem::remove(path);
    return png;
  }

  std::unique_ptr<platform::DesktopWindow> window;
  std::unique_ptr<platform::GlRenderer> renderer;
  std::unique_ptr<platform::DesktopLoop> windowLoop;
  int shots = 0;
};

TEST_F(FallbackInAWindow, AfterTheFallbackTheWindowGoesOnShowingTheGame) {
  Boot();
  if (HasFatalFailure()) return;
  const Png before = Shot();
  ASSERT_EQ(before.width, 540);
  ASSERT_EQ(before.height, 960);
  auto* resolution = platform::Camera::main()->gameObject()->GetComponent<torre::CameraResolution>();
  ASSERT_NE(resolution, nullptr);
  while (glGetError() != GL_NO_ERROR) {
  }
  resolution->ChangeResolution();
  ASSERT_TRUE(torre::Settings::resolutionChanged);

  std::vector<Png> after;
  for (int i = 0; i < 3; ++i) {
    Frames(8);
    after.push_back(Shot());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "shot " << i;
  }
  EXPECT_EQ(windowLoop->renderSize(), glm::ivec2(432, 768)) << "the game draws at 80 %";
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE("shot " + std::to_string(i) + " after the fallback");
    const Png& shot = after[i];
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    // The ball bounces and the tower turns: a window that froze would show one picture.
    EXPECT_GT(PixelsApart(shot, i == 0 ? before : after[i - 1]), 500);
    // The game's scene over the whole window: the background where the tower is not, at
    // both edges and at the top, as before the fallback, and the picture's colours overall.
    for (const glm::ivec2 probe : {glm::ivec2(4, 240), glm::ivec2(535, 240), glm::ivec2(4, 4), glm::ivec2(535, 4)}) {
      const glm::ivec3 was = before.At(probe.x, probe.y);
      const glm::ivec3 is = shot.At(probe.x, probe.y);
      EXPECT_LE(Apart(was, is), 8) << probe.x << "," << probe.y << ": " << is.r << " " << is.g << " " << is.b
                                   << ", before " << was.r << " " << was.g << " " << was.b;
    }
    const glm::vec3 mean = shot.Mean();
    const glm::vec3 meanBefore = before.Mean();
    EXPECT_LE(Apart(mean, meanBefore), 12.0f) << mean.r << " " << mean.g << " " << mean.b;
  }
}

}  // namespace
