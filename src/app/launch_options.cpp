#include "app/launch_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "platform/device/device.h"

namespace torre {
namespace {

constexpr int kUsageError = 2;

// Options that cannot work together: one clear line, status 2.
const char* Conflict(const LaunchOptions& options) {
  // A headless run draws nothing, so there would be no frame to save.
  if (options.headless && !options.screenshot.empty()) return "--screenshot needs the window: drop --headless";
  return nullptr;
}

}  // namespace

std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode) {
  LaunchOptions options;
  std::string language;
  std::uint64_t seed = 0;

  CLI::App app{"Torre: drag to turn the tower, drop the ball through the gaps.", "torre"};
  app.set_version_flag("--version", "torre " TORRE_VERSION);
  app.add_option("--data-dir", options.dataDir, "use DIR for saves and preferences")->option_text("DIR");
  app.add_option("--lang", language, "device language: en, es, pt, id, ru, ko, zh-Hans, zh-Hant or a number")
      ->option_text("CODE");
  app.add_option("--ads", options.ads, "simulated ad fill")
      ->check(CLI::IsMember({"fill", "nofill", "slow", "flaky"}))
      ->option_text("MODE");
  app.add_flag("--headless", options.headless, "no window; scripted clock at 60 frames per second");
  app.add_flag("--autoplay", options.autoplay, "the built-in bot plays");
  app.add_flag("--fullscreen", options.fullscreen, "play full screen");
  app.add_flag("--debug", options.debug, "keep the log on for the console (the ` key) and show the frame-rate label");
  app.add_option("--attempts", options.attempts, "stop after N attempts (loads of the game scene)")
      ->check(CLI::Range(1, 1 << 30))
      ->option_text("N");
  auto* seedOption = app.add_option("--seed", seed, "seed every random draw")->option_text("S");
  auto* framesOption = app.add_option("--frames", options.frames, "run N frames and exit")
                           ->check(CLI::Range(1, 1 << 30))
                           ->option_text("N");
  app.add_option("--screenshot", options.screenshot, "with --frames: save the last frame as a PNG")
      ->needs(framesOption)
      ->option_text("FILE.png");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    if (exitCode != 0) exitCode = kUsageError;
    return std::nullopt;
  }
  if (*seedOption) options.seed = seed;
  if (!language.empty()) {
    options.language = platform::Device::ParseLanguage(language);
    if (!options.language) {
      std::fprintf(stderr, "torre: unknown language '%s' (use en, es, pt, id, ru, ko, zh-Hans, zh-Hant or a number)\n",
                   language.c_str());
      exitCode = kUsageError;
      return std::nullopt;
    }
  }
  if (const char* conflict = Conflict(options)) {
    std::fprintf(stderr, "torre: %s\n", conflict);
    exitCode = kUsageError;
    return std::nullopt;
  }
  exitCode = 0;
  return options;
}

}  // namespace torre
