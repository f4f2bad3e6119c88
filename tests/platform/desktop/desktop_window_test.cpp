// Real windows and GL contexts: under SDL_VIDEODRIVER=offscreen (an EGL pbuffer, no
// X server) and under X11 (CTest runs these through xvfb-run). Without a GL driver
// they skip, unless TORRE_REQUIRE_GL=1 (as CTest sets) makes that a failure.
#include "platform/desktop/desktop_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <link.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/desktop/screenshot.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"

namespace {

using platform::DesktopLoop;
using platform::DesktopWindow;
using platform::GraphicsApi;

// The two colours differ in red, green and blue, so swapped channels show as well as swapped
// halves.
constexpr glm::u8vec4 top{255, 64, 0, 255};
constexpr glm::u8vec4 bottom{0, 128, 255, 255};

// Clears the upper half to one colour and the lower half to another, so a
// screenshot shows whether it is the right way up.
class HalvesRenderer final : public platform::FrameRenderer {
 public:
  void DrawFrame(glm::ivec2 size) override {
    sizes.push_back(size);
    // GL counts scissor rows from the bottom, so the upper half starts at size.y / 2. With an odd
    // height the spare row goes to the upper half: of 5 rows, 2 are lower and 3 upper. The test is
    // switched off afterwards because it is context state and would clip later clears and draws
    // too.
    glEnable(GL_SCISSOR_TEST);
    Fill(top, 0, size.y / 2, size.x, size.y - size.y / 2);
    Fill(bottom, 0, 0, size.x, size.y / 2);
    glDisable(GL_SCISSOR_TEST);
  }
  // One entry for each DrawFrame call, so the length counts the frames drawn and the values show
  // the size each was given.
  std::vector<glm::ivec2> sizes;

 private:
  static void Fill(glm::u8vec4 c, int x, int y, int w, int h) {
    glScissor(x, y, w, h);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// Fills the frame with one colour, another each frame, so a picture shows which frame it is.
class FrameColourRenderer final : public platform::FrameRenderer {
 public:
  void DrawFrame(glm::ivec2 size) override {
    sizes.push_back(size);
    ++frames;
    colour = {static_cast<std::uint8_t>(40 + 50 * (frames % 4)), static_cast<std::uint8_t>(200 - 30 * (frames % 5)), 90,
              255};
    glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  int frames = 0;
  glm::u8vec4 colour{0};
  std::vector<glm::ivec2> sizes;
};

// Notes the application events it receives.
class AppEvents final : public platform::Component {
 public:
  // The log is borrowed and must outlive the component, since the quit, pause and focus handlers
  // write to it.
  explicit AppEvents(std::vector<std::string>* log) : log_(log) {}
  void OnApplicationPause(bool paused) override { log_->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { log_->push_back(focused ? "focus" : "unfocus"); }
  void OnApplicationQuit() override { log_->push_back("quit"); }

 private:
  std::vector<std::string>* log_;
};

// An ImGui window over the window's top-left corner, drawn in the GUI pass.
class CornerWindow final : public platform::Component {
 public:
  static constexpr int width = 200;
  static constexpr int height = 150;
  void OnGUI() override {
    // Position and size are set before Begin, which is what they apply to, and again in every GUI
    // pass. Without saved settings no earlier run can move the window, so the pixels it covers are
    // known.
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::Begin("corner", nullptr, ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted("a line of the log");
    ImGui::End();
  }
};

struct Png {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  // There is no bounds check, so callers assert the image's size first. Pixels are 4 bytes, row by
  // row: with a width of 540, At(0, 480) starts at byte 480 * 540 * 4 = 1036800. The cast does the
  // arithmetic in size_t rather than int.
  [[nodiscard]] glm::u8vec4 At(int x, int y) const {  // from the top left
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

Png LoadPng(const std::string& path) {
  Png png;
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds, which is what At counts on. If loading fails,
  // rgba stays empty.
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  if (!data) return png;
  png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
  stbi_image_free(data);
  return png;
}

// The process id keeps test processes running side by side from sharing a file. Within one process
// the same name gives the same path each time.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".png")).string();
}

// Mesa unloads its driver when SDL closes the GL library after each test, and the
// caches the driver still points to would read as leaks at exit: keep every library
// loaded so far in memory for the rest of the process.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        // RTLD_NOLOAD loads nothing new and RTLD_NODELETE marks the library as never to be
        // unloaded; the handle is not needed after that. The main program comes with an empty name
        // and is passed over. Returning 0 goes on to the next library.
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

struct WindowCase {
  const char* driver;
  GraphicsApi api;
  int samples = 0;  // what the window asks for; the game asks for 4
};

std::string CaseName(const ::testing::TestParamInfo<WindowCase>& info) {
  return std::string(info.param.api == GraphicsApi::GLES ? "GLES" : "GL") +
         (info.param.samples > 1 ? "_" + std::to_string(info.param.samples) + "xMultisampled" : "");
}

// A window and a loop on a fresh engine, on the system clock.
class WindowTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    platform::Debug::SetForceEnabled(true);
    platform::Debug::SetEchoToStderr(false);
    platform::InputFeed::Reset();
    platform::Time::SetVSync(false);
    platform::Time::SetTargetFrameRate(-1);
    const WindowCase& c = GetParam();
    if (std::strcmp(c.driver, "x11") == 0 && !std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    setenv("SDL_VIDEODRIVER", c.driver, 1);
    platform::WindowOptions options;
    options.api = c.api;
    options.samples = c.samples;
    std::string error;
    window = DesktopWindow::Create(options, error);
    if (!window) {
      const char* require = std::getenv("TORRE_REQUIRE_GL");
      if (require && std::string(require) == "1") FAIL() << error;
      GTEST_SKIP() << error;
    }
    // Mesa under Xvfb offers multisampled visuals: without one these cases test nothing new.
    if (c.samples > 1) {
      ASSERT_GT(window->samples(), 1) << "the window got no multisampling";
    }
    PinLoadedLibraries();
    engine = std::make_unique<platform::Engine>();
    loop = std::make_unique<DesktopLoop>(*engine, *window);
    platform::GameObject::Create("events")->AddComponent<AppEvents>(&events);
  }

  // Lets the window system's own start-up events (mapping, focus, the pointer
  // entering) go by before a test pushes its own.
  void Settle() {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(loop->RunFrame());
    // Dropped so that a test can compare the whole list with the events it caused itself.
    events.clear();
  }

  // The loop goes first because it was built on the engine and the window. Leaving this to the
  // destructor would be too late: `events` is declared last and so destroyed first, while the
  // AppEvents component still points to it.
  void TearDown() override {
    loop.reset();
    engine.reset();
    window.reset();
    platform::Debug::SetEchoToStderr(true);
  }

  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<DesktopLoop> loop;
  std::vector<std::string> events;
};

TEST_P(WindowTest, ScreenshotShowsTheFrameTheRightWayUp) {
  EXPECT_EQ(window->api(), GetParam().api);
  EXPECT_EQ(std::string(window->shaderVersionLine()),
            GetParam().api == GraphicsApi::GLES ? "#version 300 es\n" : "#version 330 core\n");
  EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
  EXPECT_EQ(platform::Screen::width(), 540);
  EXPECT_EQ(platform::Screen::height(), 960);
  EXPECT_EQ(platform::Screen::refreshRate(), window->refreshRate());

  HalvesRenderer renderer;
  loop->SetRenderer(&renderer);
  const std::string path = TempPath("torre_halves");
  const DesktopLoop::RunResult result = loop->Run({3, path});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.frames, 3);
  EXPECT_EQ(renderer.sizes, std::vector<glm::ivec2>(3, glm::ivec2(540, 960)));
  // A run that reaches its frame count also ends the game, so the quit handlers have run by the
  // time Run returns.
  EXPECT_EQ(events, std::vector<std::string>{"quit"});

  const Png png = LoadPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(png.width, 540);
  ASSERT_EQ(png.height, 960);
  EXPECT_EQ(png.At(0, 0), top);
  // Rows 479 and 480 are the two sides of the seam at 960 / 2, so a picture that is off by a
  // single row fails as well as one that is upside down.
  EXPECT_EQ(png.At(539, 479), top);
  EXPECT_EQ(png.At(0, 480), bottom);
  EXPECT_EQ(png.At(539, 959), bottom);
}

TEST_P(WindowTest, EveryFrameIsReportedOnceItIsPresented) {
  int presented = 0;
  loop->SetPresentObserver([&] { ++presented; });
  // The observer's count must match the frames the run reports: a frame told twice, or not at all,
  // fails.
  EXPECT_EQ(loop->Run({3, ""}).frames, 3);
  EXPECT_EQ(presented, 3);
}

TEST_P(WindowTest, WithoutARendererTheFrameIsThePlainClear) {
  const std::string path = TempPath("torre_clear");
  ASSERT_EQ(loop->Run({1, path}).error, "");
  const Png png = LoadPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(png.width, 540);
  const platform::Color c = platform::FrameRenderer::neutral;
  // GL stores a colour of 0 to 1 as the nearest of 256 steps, so the expected value is rounded,
  // not cut off. Alpha is expected to be opaque.
  const glm::u8vec4 expected(glm::round(glm::vec4(c.r, c.g, c.b, 1.0f) * 255.0f));
  EXPECT_EQ(png.At(270, 480), expected);
}

TEST_P(WindowTest, AScreenshotThatCannotBeWrittenSaysWhy) {
  const std::string path = "/nonexistent-torre-dir/shot.png";
  // The frame still counts as run: a failed save is reported in the result and does not undo the
  // run.
  const DesktopLoop::RunResult result = loop->Run({1, path});
  EXPECT_EQ(result.frames, 1);
  EXPECT_EQ(result.error, "cannot write " + path + ": No such file or directory");
}

TEST_P(WindowTest, ALowerResolutionIsDrawnOffscreenAndScaledUp) {
  HalvesRenderer renderer;
  loop->SetRenderer(&renderer);
  Settle();
  // Set between frames and in force in the next one, where the click is already read in the new
  // size. The window itself keeps its size and, in spite of the `true`, does not go fullscreen, as
  // checked below.
  platform::Screen::SetResolution(270, 480, true);
  // A click at the window's top centre, read in the game's pixels.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 270;
  click.button.y = 0;
  SDL_PushEvent(&click);
  ASSERT_TRUE(loop->RunFrame());

  EXPECT_EQ(loop->renderSize(), glm::ivec2(270, 480));
  EXPECT_EQ(renderer.sizes.back(), glm::ivec2(270, 480));
  EXPECT_EQ(platform::Screen::width(), 270);
  EXPECT_EQ(platform::Screen::height(), 480);
  EXPECT_FALSE(window->fullscreen());
  ASSERT_EQ(platform::Input::touchCount(), 1);
  // The pixel centre at half size: 270.5 * 0.5 = 135.25, and from the bottom 480 - 0.5 * 0.5 =
  // 479.75.
  EXPECT_NEAR(platform::Input::GetTouch(0).position.x, 135.25f, 1e-3);
  EXPECT_NEAR(platform::Input::GetTouch(0).position.y, 479.75f, 1e-3);

  const std::string path = TempPath("torre_scaled");
  ASSERT_EQ(loop->Run({1, path}).error, "");
  const Png png = LoadPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(png.width, 540);
  ASSERT_EQ(png.height, 960);
  // The samples keep 10 pixels away from the seam at row 480, where scaling up may blend the two
  // colours.
  EXPECT_EQ(png.At(10, 10), top);
  EXPECT_EQ(png.At(530, 470), top);
  EXPECT_EQ(png.At(10, 490), bottom);
  EXPECT_EQ(png.At(530, 950), bottom);
}

// Each frame's picture reaches the window, whatever size the game draws at and however
// many samples the window has: a blit of a picture of another size into a multisampled
// window is a GL error, and the window showed one frame for good (or black).
TEST_P(WindowTest, EveryFrameReachesTheWindowWhateverSizeTheGameDrawsAt) {
  FrameColourRenderer renderer;
  loop->SetRenderer(&renderer);
  while (glGetError() != GL_NO_ERROR) {
  }
  struct Case {
    const char* what;
    bool fromWindow;     // else a replay's recorded screen
    glm::ivec2 game;     // what the game draws
    glm::ivec4 picture;  // where it lands in the window: x, y from the top left, size
  };
  for (const Case& c : std::vector<Case>{
           {"the window's size", true, {540, 960}, {0, 0, 540, 960}},
           {"the lower resolution of the frame-rate fallback", true, {432, 768}, {0, 0, 540, 960}},
           {"a replay's larger screen", false, {1080, 1920}, {0, 0, 540, 960}},
           {"a replay's wider screen, between bars above and below", false, {1080, 1440}, {0, 120, 540, 720}},
           {"a replay's narrower screen, between bars left and right", false, {270, 960}, {135, 0, 270, 960}},
       }) {
    SCOPED_TRACE(c.what);
    loop->SetScreenFromWindow(c.fromWindow);
    if (c.fromWindow) {
      platform::Screen::SetResolution(c.game.x, c.game.y, false);
    } else {
      platform::Screen::SetSize(c.game.x, c.game.y);
    }
    for (int shot = 0; shot < 2; ++shot) {
      const std::string path = TempPath("torre_sizes");
      ASSERT_EQ(loop->Run({1, path}).error, "");
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      EXPECT_EQ(renderer.sizes.back(), c.game);
      const Png png = LoadPng(path);
      std::filesystem::remove(path);
      ASSERT_EQ(png.width, 540);
      ASSERT_EQ(png.height, 960);
      const glm::ivec2 from(c.picture.x, c.picture.y);
      const glm::ivec2 to = from + glm::ivec2(c.picture.z, c.picture.w) - 1;
      for (const glm::ivec2 inside : {from + 1, to - 1, (from + to) / 2, glm::ivec2(from.x + 1, to.y - 1)}) {
        EXPECT_EQ(png.At(inside.x, inside.y), renderer.colour)
            << "frame " << renderer.frames << " at " << inside.x << "," << inside.y;
      }
      constexpr glm::u8vec4 bar{0, 0, 0, 255};
      const std::vector<glm::ivec2> beside = {{270, from.y - 1}, {270, to.y + 1}, {from.x - 1, 480}, {to.x + 1, 480}};
      for (const glm::ivec2 outside : beside) {
        if (outside.x < 0 || outside.y < 0 || outside.x >= 540 || outside.y >= 960) continue;
        EXPECT_EQ(png.At(outside.x, outside.y), bar) << "a bar at " << outside.x << "," << outside.y;
      }
    }
  }
}

TEST_P(WindowTest, APassPlannerRunsFramesUndrawnOrShowsThePictureAgain) {
  FrameColourRenderer renderer;
  loop->SetRenderer(&renderer);
  // A replay's screen: the picture is kept offscreen, so it can be shown again.
  loop->SetScreenFromWindow(false);
  platform::Screen::SetSize(540, 960);
  int presented = 0;
  loop->SetPresentObserver([&] { ++presented; });
  DesktopLoop::Pass next = DesktopLoop::Pass::Frame;
  loop->SetPassPlanner([&] { return next; });
  ASSERT_TRUE(loop->RunFrame());
  const int frames = platform::Time::frameCount();
  EXPECT_EQ(renderer.frames, 1);
  EXPECT_EQ(presented, 1);

  next = DesktopLoop::Pass::Undrawn;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop->RunFrame());
  EXPECT_EQ(platform::Time::frameCount(), frames + 3);
  EXPECT_EQ(renderer.frames, 1) << "undrawn frames are not drawn";
  EXPECT_EQ(presented, 1) << "nor shown";

  next = DesktopLoop::Pass::ShowAgain;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(loop->RunFrame());
  EXPECT_EQ(platform::Time::frameCount(), frames + 3) << "showing the picture again runs no frame";
  EXPECT_EQ(renderer.frames, 1);
  EXPECT_EQ(presented, 3);

  // A run's last frame is drawn whatever the planner says: its screenshot shows it.
  next = DesktopLoop::Pass::Undrawn;
  const std::string path = TempPath("torre_planned");
  const DesktopLoop::RunResult result = loop->Run({4, path});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.frames, 4);
  EXPECT_EQ(renderer.frames, 2);
  const Png png = LoadPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(png.width, 540);
  EXPECT_EQ(png.At(270, 480), renderer.colour);
}

TEST_P(WindowTest, TheStatusLineGoesAfterTheTitleWithoutAGuiLayerAndOverTheGameWithOne) {
  FrameColourRenderer renderer;
  loop->SetRenderer(&renderer);
  std::string line = "replay 2x";
  loop->SetStatusLine([&] { return line; });
  ASSERT_TRUE(loop->RunFrame());
  EXPECT_STREQ(SDL_GetWindowTitle(window->sdlWindow()), "Torre - replay 2x");
  line.clear();
  ASSERT_TRUE(loop->RunFrame());
  EXPECT_STREQ(SDL_GetWindowTitle(window->sdlWindow()), "Torre");

  if (window->api() != GraphicsApi::DesktopGL) GTEST_SKIP() << "ImGui draws on desktop GL only";
  std::string error;
  auto gui = platform::ImGuiLayer::Create(*window, error);
  ASSERT_NE(gui, nullptr) << error;
  loop->SetGuiLayer(gui.get());
  const std::string path = TempPath("torre_status");
  line = "replay 1/2x, paused: frame 12 of 900, attempt 1";
  ASSERT_EQ(loop->Run({2, path}).error, "");
  loop->SetGuiLayer(nullptr);
  const Png png = LoadPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(png.width, 540);
  int written = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 540; ++x) written += png.At(x, y) != renderer.colour;
  }
  EXPECT_GT(written, 500) << "the line is in the top left corner";
  EXPECT_EQ(png.At(530, 100), renderer.colour) << "and nowhere else";
  EXPECT_EQ(png.At(270, 900), renderer.colour);
  EXPECT_STREQ(SDL_GetWindowTitle(window->sdlWindow()), "Torre") << "the title stays as it was";
}

TEST_P(WindowTest, TheGuiPassDrawsOverTheFrameAndLeavesTheRestAsTheGameDrewIt) {
  if (window->api() != GraphicsApi::DesktopGL) GTEST_SKIP() << "ImGui draws on desktop GL only";
  std::string error;
  auto gui = platform::ImGuiLayer::Create(*window, error);
  ASSERT_NE(gui, nullptr) << error;
  HalvesRenderer renderer;
  loop->SetRenderer(&renderer);
  loop->SetGuiLayer(gui.get());
  platform::Screen::SetResolution(270, 480, true);  // the game at half size, the GUI at the window's
  auto* corner = platform::GameObject::Create("gui")->AddComponent<CornerWindow>();
  // The component exists in both runs and only its OnGUI is left out of the first, so any
  // difference between the pictures comes from the window it draws.
  corner->SetEnabled(false);
  const std::string plainPath = TempPath("torre_gui_plain");
  const std::string shownPath = TempPath("torre_gui_shown");
  ASSERT_EQ(loop->Run({2, plainPath}).error, "");
  corner->SetEnabled(true);
  ASSERT_EQ(loop->Run({2, shownPath}).error, "");
  // The layer is destroyed at the end of this body but the loop only in TearDown, so the loop must
  // let go of it first.
  loop->SetGuiLayer(nullptr);
  const Png plain = LoadPng(plainPath);
  const Png shown = LoadPng(shownPath);
  std::filesystem::remove(plainPath);
  std::filesystem::remove(shownPath);
  ASSERT_EQ(shown.width, 540);
  ASSERT_EQ(shown.height, 960);
  // The comparison walks both pictures with the second one's size, so they must be equally large
  // before At is called on either.
  ASSERT_EQ(plain.rgba.size(), shown.rgba.size());

  int changedInside = 0;
  int changedOutside = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const bool inside = x < CornerWindow::width && y < CornerWindow::height;
      if (plain.At(x, y) != shown.At(x, y)) ++(inside ? changedInside : changedOutside);
    }
  }
  EXPECT_EQ(changedOutside, 0) << "the game's frame beneath is untouched";
  // More than 15000 of the window's 30000 pixels must differ. Not all of them have to: some may
  // happen to keep the colour that was beneath.
  EXPECT_GT(changedInside, CornerWindow::width * CornerWindow::height / 2) << "the window covers its corner";
  EXPECT_EQ(plain.At(10, 10), top);
  EXPECT_EQ(shown.At(300, 300), top);
  EXPECT_EQ(shown.At(10, 900), bottom);
}

TEST_P(WindowTest, WindowEventsBecomeApplicationEvents) {
  // SDL_PushEvent copies the event into its queue, so the local one may go out of scope. The
  // events wait there until the next RunFrame.
  auto push = [](Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  Settle();
  const int frames = platform::Time::frameCount();
  std::vector<Uint32> observed;
  loop->SetEventObserver([&](const SDL_Event& e) { observed.push_back(e.type); });

  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(loop->RunFrame());
  EXPECT_TRUE(loop->paused());
  // RunFrame still returns true while paused: the loop is alive and goes on handling events, which
  // is how the restore below can wake it.
  ASSERT_TRUE(loop->RunFrame());
  EXPECT_EQ(platform::Time::frameCount(), frames) << "a minimised game runs no frames";

  push(SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);  // already focused: no second event
  // One call handles all three events and, as the game is no longer paused, runs a frame too.
  ASSERT_TRUE(loop->RunFrame());
  EXPECT_EQ(platform::Time::frameCount(), frames + 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(loop->RunFrame());
  // Once the loop has ended, running it again draws nothing and sends no second quit, as the event
  // list shows.
  EXPECT_EQ(loop->Run().frames, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"unfocus", "pause", "resume", "focus", "quit"}));
  // The observer sees what SDL delivers, so the repeated focus event counts here although the
  // components never heard of it.
  EXPECT_EQ(std::count(observed.begin(), observed.end(), SDL_WINDOWEVENT), 5);
  EXPECT_EQ(observed.back(), SDL_QUIT);
}

// What a recording or a replay takes over: each frame's time (the engine's frame gets
// the timer's seconds, not the real time), the window's pause and focus changes (to the
// sink, not the components), and the screen size (the game's, drawn scaled onto the window).
TEST_P(WindowTest, ARunnerCanTakeOverTheFramesTimeTheWindowEventsAndTheScreen) {
  Settle();
  std::vector<std::pair<platform::ApplicationEvent, bool>> sunk;
  loop->SetApplicationEventSink([&](platform::ApplicationEvent event, bool on) { sunk.emplace_back(event, on); });
  loop->SetScreenFromWindow(false);
  int timed = 0;
  loop->SetFrameTimer([&] {
    ++timed;
    // The size is changed inside the timer to show that the loop reads it afterwards: the same
    // frame is already drawn at 300 by 500.
    platform::Screen::SetSize(300, 500);
    return 0.125f;
  });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  ASSERT_TRUE(loop->RunFrame());
  EXPECT_EQ(timed, 1);
  // 0.125 is a power of two and exact in a float, so the comparison needs no tolerance.
  EXPECT_EQ(platform::Time::unscaledDeltaTime(), 0.125f);
  EXPECT_EQ(loop->renderSize(), glm::ivec2(300, 500)) << "the game draws at the size the timer set";
  EXPECT_EQ(platform::Screen::width(), 300);
  EXPECT_TRUE(events.empty()) << "the components heard nothing of the window";
  const std::pair lost{platform::ApplicationEvent::Focus, false};
  // Searched for rather than compared as a whole list, so other events reaching the sink do not
  // matter.
  EXPECT_NE(std::find(sunk.begin(), sunk.end(), lost), sunk.end()) << "the sink got the focus change";
}

TEST_P(WindowTest, TheGameQuittingEndsTheRunAfterItsFrame) {
  // Asked for before the run starts, yet one frame is still run: the loop looks at the request
  // after a frame, not before it. The other nine are dropped.
  platform::Application::Quit();
  const DesktopLoop::RunResult result = loop->Run({10, TempPath("torre_quit")});
  std::filesystem::remove(TempPath("torre_quit"));
  EXPECT_EQ(result.frames, 1);
  EXPECT_EQ(result.error, "") << "the frame the game quit in is the last one and is saved";
  EXPECT_EQ(events, std::vector<std::string>{"quit"});
  EXPECT_EQ(loop->Run().frames, 0);
  EXPECT_EQ(events.size(), 1u) << "the quit handlers run once";
}

TEST_P(WindowTest, FramesArePacedWhenTheDisplayDoesNotPaceThem) {
  platform::Time::SetTargetFrameRate(40);
  // One frame goes first and is not measured; after it the loop is asked whether the display paces
  // its frames.
  ASSERT_TRUE(loop->RunFrame());
  if (loop->displayPacesFrames()) GTEST_SKIP() << "the driver syncs to the display";
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(loop->RunFrame());
  // Sleeping never ends early, so four frames at 40 per second take 100 ms at least.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(99));
}

// A pbuffer's swap neither waits for the display nor makes the driver draw: the loop
// must pace the frames itself, and each frame must be drawn by the time it was
// "presented", or the driver queues thousands of frames and draws them all at once.
TEST_P(WindowTest, AWindowWithoutADisplayPacesItsFramesAndDrawsEachOne) {
  if (std::strcmp(GetParam().driver, "offscreen") != 0) GTEST_SKIP() << "a real display paces and draws";
  // VSync is on, but there is no display to wait for, so the target of 40 has to hold here all the
  // same: 25 ms a frame.
  platform::Time::SetVSync(true);
  platform::Time::SetTargetFrameRate(40);
  ASSERT_TRUE(loop->RunFrame());
  EXPECT_FALSE(loop->displayPacesFrames());
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(loop->RunFrame());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(99));

  glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  window->Swap();
  // With no flags and no timeout this only asks and neither flushes nor waits. An answer of
  // "already signaled" therefore means that Swap itself saw the clear through to the end.
  EXPECT_EQ(glClientWaitSync(drawn, 0, 0), static_cast<GLenum>(GL_ALREADY_SIGNALED));
  glDeleteSync(drawn);
}

INSTANTIATE_TEST_SUITE_P(Offscreen, WindowTest,
                         ::testing::Values(WindowCase{"offscreen", GraphicsApi::DesktopGL},
                                           WindowCase{"offscreen", GraphicsApi::GLES}),
                         CaseName);
// On a display the game's window is multisampled, and a present must work into it.
INSTANTIATE_TEST_SUITE_P(X11, WindowTest,
                         ::testing::Values(WindowCase{"x11", GraphicsApi::DesktopGL},
                                           WindowCase{"x11", GraphicsApi::GLES},
                                           WindowCase{"x11", GraphicsApi::DesktopGL, 4},
                                           WindowCase{"x11", GraphicsApi::GLES, 4}),
                         CaseName);

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  // The old value is copied because setenv may overwrite the text getenv points to. Only the
  // pointer to the name is kept, so it must outlive the object, as a string literal does. A null
  // value removes the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was not set, which differs from being set to an empty text: the
  // destructor removes it in the first case and restores it in the second.
  std::optional<std::string> old_;
};

TEST(NoDisplay, CreatingTheWindowFailsWithOneLine) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  // The cast gives both entries the same type, without which the list's type cannot be deduced.
  // Null removes the variable, leaving the choice of driver to SDL.
  for (const char* driver : {static_cast<const char*>(nullptr), "x11"}) {
    SCOPED_TRACE(driver ? driver : "any driver");
    ScopedEnv videoDriver("SDL_VIDEODRIVER", driver);
    std::string error;
    EXPECT_EQ(DesktopWindow::Create({}, error), nullptr);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(error.rfind("no display: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(NoDisplay, AnUnknownGraphicsApiIsNamed) {
  ScopedEnv api("TORRE_GL", "vulkan");
  std::string error;
  EXPECT_EQ(DesktopWindow::Create({}, error), nullptr);
  // DISPLAY is left as it is: the wrong name must be what is reported, whether or not there is a
  // display.
  EXPECT_EQ(error, "TORRE_GL=vulkan is not known: use gl or gles");
}

}  // namespace
