// torre in a browser page: the options come from the page's address, the data folder
// from the browser's persistent storage, the fonts from the page's data, and the frames
// from the browser's animation frames.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_folder.h"
#include "app/launch_options.h"
#include "app/launch_steps.h"
#include "app/page_options.h"
#include "app/start_up_stages.h"
#include "app/windowed_game.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/text/font_set.h"
#include "platform/web/browser_page.h"
#include "platform/web/persistent_folder.h"
#include "progress/save_health.h"

namespace {

// Where the page's data (the build's --preload-file) and the kept folder are.
constexpr const char* kDataFolder = "/torre";
constexpr const char* kFontFolder = "/fonts";

// A portrait window: the whole viewport of a phone held upright, else a 9:16 column
// as tall as the page.
glm::ivec2 PageWindowSize() {
  const glm::ivec2 viewport = platform::PageViewportSize();
  constexpr float kPortrait = 9.0f / 16.0f;
  if (static_cast<float>(viewport.x) <= static_cast<float>(viewport.y) * 0.75f) return viewport;
  return {std::max(1, static_cast<int>(static_cast<float>(viewport.y) * kPortrait)), viewport.y};
}

// What each frame took on the page's thread, in 0.05 ms steps up to 100 ms (the last
// step holds the longer ones): a player's hours of frames in a fixed few kilobytes.
class FrameWork {
 public:
  void Add(double ms) {
    ++counts_[std::min(counts_.size() - 1, static_cast<std::size_t>(std::max(0.0, ms) / kStepMs))];
  }
  [[nodiscard]] double Percentile(double fraction) const {
    std::uint64_t total = 0;
    for (std::uint32_t count : counts_) total += count;
    const auto wanted = static_cast<std::uint64_t>(fraction * static_cast<double>(total));
    std::uint64_t seen = 0;
    for (std::size_t step = 0; step < counts_.size(); ++step) {
      seen += counts_[step];
      if (seen > wanted) return (static_cast<double>(step) + 0.5) * kStepMs;
    }
    return 0;
  }

 private:
  static constexpr double kStepMs = 0.05;
  std::array<std::uint32_t, 2001> counts_{};
};

struct Page {
  torre::LaunchOptions options;
  std::unique_ptr<platform::DataDirectoryLock> dataFolderLock;
  std::unique_ptr<torre::WindowedGame> game;
  glm::ivec2 windowSize{0};
  glm::ivec2 drawnSize{0};  // what the game draws at: the window, or less after the frame-rate fallback
  int frames = 0;
  double firstFrameMs = 0;  // emscripten_get_now() at the first frame
  FrameWork work;
};

// The run's lines for scripts (the browser test, the page's benchmark).
void EndRun(Page& page, const platform::DesktopLoop::RunResult& result) {
  emscripten_cancel_main_loop();
  const int status = page.game->Close(result);
  const double seconds = (emscripten_get_now() - page.firstFrameMs) / 1000.0;
  std::printf("torre: %d frames in %.1f s; a frame's work: median %.2f ms, 99th percentile %.2f ms\n", page.frames,
              seconds, page.work.Percentile(0.5), page.work.Percentile(0.99));
  std::printf("torre: the run ended (status %d)\n", status);
  std::fflush(stdout);
  platform::PersistentFolder::SaveIfWritten();
}

// The browser's storage is where the saves last: a copy it refused is a save that
// failed, told to the player as a full disk is on the desktop.
void ReportStorage() {
  constexpr std::string_view kBrowserStorage = "the browser's storage";
  while (const std::optional<std::string> result = platform::PersistentFolder::TakeResult()) {
    if (result->empty()) {
      torre::save_health::Saved(kBrowserStorage);
    } else {
      torre::save_health::Failed(kBrowserStorage, *result);
    }
  }
}

// Opens the game once the browser handed back the kept folder.
bool OpenGame(Page& page) {
  torre::ApplySeedAndDataFolder(page.options);
  if (!torre::ClaimDataFolder(page.dataFolderLock) || !torre::PrepareGame(page.options)) {
    platform::ShowPageFailure(platform::PageFailure::Start);
    return false;
  }
  torre::WindowedGame::Host host;
  host.fonts = platform::BundledFontSources(kFontFolder, platform::Device::systemLanguage());
  page.windowSize = PageWindowSize();
  host.windowWidth = page.windowSize.x;
  host.windowHeight = page.windowSize.y;
  std::string error;
  page.game = torre::WindowedGame::Open(page.options, nullptr, host, error);
  if (!page.game) {
    std::fprintf(stderr, "torre: %s\n", error.c_str());
    platform::ShowPageFailure(platform::PageFailure::Start, error);
  }
  return page.game != nullptr;
}

void Frame(void* data) {
  Page& page = *static_cast<Page*>(data);
  if (!page.game) {
    if (platform::PersistentFolder::heldElsewhere()) {
      platform::ShowPageFailure(platform::PageFailure::AnotherTab, std::string());
      emscripten_cancel_main_loop();
      return;
    }
    if (std::optional<std::string> refused = platform::PersistentFolder::refused()) {
      std::fprintf(stderr, "torre: the browser gives the page no storage: %s\n", refused->c_str());
      platform::ShowPageFailure(platform::PageFailure::NoStorage, refused);
      emscripten_cancel_main_loop();
      return;
    }
    if (!platform::PersistentFolder::ready()) return;
    if (!OpenGame(page)) emscripten_cancel_main_loop();
    return;
  }
  // The canvas follows the page: a turned phone, a resized browser window.
  if (const glm::ivec2 wanted = PageWindowSize(); wanted != page.windowSize) {
    page.windowSize = wanted;
    page.game->window().Resize(wanted);
  }
  const double start = emscripten_get_now();
  const bool going = page.game->loop().RunFrame();
  page.work.Add(emscripten_get_now() - start);
  if (++page.frames == 1) {
    // emscripten_get_now() counts from the moment the page began to load.
    page.firstFrameMs = emscripten_get_now();
    std::printf("torre: first frame drawn %.0f ms after the page began loading\n", page.firstFrameMs);
    std::fflush(stdout);
  }
  // For scripts: the resolution the game draws at, when it changes.
  if (const glm::ivec2 drawn{platform::Screen::width(), platform::Screen::height()}; drawn != page.drawnSize) {
    page.drawnSize = drawn;
    std::printf("torre: drawing at %dx%d\n", drawn.x, drawn.y);
    std::fflush(stdout);
  }
  platform::PersistentFolder::SaveIfWritten();
  ReportStorage();
  if (!going || (page.options.frames > 0 && page.frames >= page.options.frames)) {
    platform::DesktopLoop::RunResult result;
    result.frames = page.frames;
    EndRun(page, result);
  }
}

}  // namespace

int main() {
  torre::StartUpStages::Mark("main");
  torre::PageArguments address = torre::ArgumentsFromPageQuery(platform::PageQuery());
  for (const std::string& refused : address.refused) {
    std::fprintf(stderr, "torre: the page takes no option \"%s\" from its address; ignored\n", refused.c_str());
  }
  std::vector<char*> argv;
  for (std::string& argument : address.arguments) argv.push_back(argument.data());
  int exitCode = 0;
  std::optional<torre::LaunchOptions> options =
      torre::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), exitCode);
  if (!options) {
    platform::ShowPageFailure(platform::PageFailure::Address);
    return exitCode;
  }

  // The page lives on after main() returns: its state too.
  auto* page = new Page;
  page->options = *options;
  torre::DrawSeedIfUnset(page->options);
  page->options.dataDir = kDataFolder;
  platform::PersistentFolder::Mount(kDataFolder);
  // 0: at the browser's animation frames.
  emscripten_set_main_loop_arg(Frame, page, 0, false);
  return 0;
}
