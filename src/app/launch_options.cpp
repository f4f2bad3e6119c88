/*
 * Turns argv into a LaunchOptions, or into an exit status when the run should not start. CLI11
 * fills most fields directly, while counts, seed and language arrive as text and are converted
 * after parsing, so that bad values get the same one-line refusal as other errors. Empty names and
 * options a replay cannot take are refused before the conversions, and pairs that do not go
 * together after them, because Conflict reads the converted numbers. The first problem found ends
 * the parse.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "platform/device/device.h"

namespace torre {
namespace {

constexpr int kUsageError = 2;

// Options that cannot work together: one clear line, status 2.
const char* Conflict(const LaunchOptions& options) {
  // A headless run draws nothing, so there would be no frame to save.
  if (options.headless && !options.screenshot.empty()) return "--screenshot needs the window: drop --headless";
  if (!options.record.empty() && !options.replay.empty()) return "--record and --replay do not go together";
  // Zero stands for "not given" here, which is unambiguous because Decimal refuses a typed 0 for
  // this option.
  if (options.replayFromAttempt > 0 && options.replay.empty()) return "--replay-from-attempt needs --replay FILE";
  // Skipping ahead is there to show the attempt; headless, the whole run goes as fast.
  if (options.replayFromAttempt > 0 && options.headless) {
    return "--replay-from-attempt shows the attempt in a window: drop --headless";
  }
  // A capture needs a last frame to save.
  if (!options.screenshot.empty() && options.frames == 0 && options.replay.empty()) {
    // With --replay the frame count is still 0 at this point; ReplaySession::ForReplay fills it in
    // later from the recording, so a replay is let through.
    return "--screenshot needs --frames N (or --replay)";
  }
  return nullptr;
}

// A whole number in plain decimal digits (no sign, no 0x, nothing after it) from `min`
// to `max`, or nullopt.
std::optional<std::uint64_t> Decimal(const std::string& text, std::uint64_t min, std::uint64_t max) {
  std::uint64_t value = 0;
  // The empty test must come first, since front() needs a character. The cast keeps isdigit
  // defined for bytes above 127.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text such as "12x" parses but leaves `end` short of the text's end, and a number too big for
  // 64 bits comes back as an error, so neither is cut down to something plausible. With limits 1
  // and 1073741824, "0" and "1073741825" are both refused.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode) {
  LaunchOptions options;
  std::string language;
  std::string seed, attempts, frames, fromAttempt;  // read as text: checked as plain decimals below

  CLI::App app{"Torre: drag to turn the tower, drop the ball through the gaps.", "torre"};
  app.set_version_flag("--version", "torre " TORRE_VERSION);
  auto* dataDirOption =
      app.add_option("--data-dir", options.dataDir, "use DIR for saves and preferences")->option_text("DIR");
  auto* languageOption =
      app.add_option("--lang", language, "device language: en, es, pt, id, ru, ko, zh-Hans, zh-Hant or a number")
          ->option_text("CODE");
  app.add_option("--ads", options.ads, "simulated ad fill")
      ->check(CLI::IsMember({"fill", "nofill", "slow", "flaky"}))
      ->option_text("MODE");
  app.add_flag("--headless", options.headless, "no window; scripted clock at 60 frames per second");
  app.add_flag("--autoplay", options.autoplay, "the built-in bot plays");
  app.add_flag("--fullscreen", options.fullscreen, "play full screen");
  app.add_flag("--debug", options.debug, "keep the log on for the console (the ` key) and show the frame-rate label");
  auto* attemptsOption =
      app.add_option("--attempts", attempts, "stop after N attempts (loads of the game scene)")->option_text("N");
  app.add_option("--bot-reaction", options.bot.reactionSeconds, "with --autoplay: the bot's reaction time")
      ->check(CLI::Range(0.0f, 2.0f))
      ->option_text("SECONDS");
  app.add_option("--bot-aim-error", options.bot.aimErrorDegrees, "with --autoplay: how far off the bot may aim")
      ->check(CLI::Range(0.0f, 90.0f))
      ->option_text("DEGREES");
  auto* seedOption = app.add_option("--seed", seed, "seed every random draw")->option_text("S");
  auto* framesOption = app.add_option("--frames", frames, "run N frames and exit")->option_text("N");
  app.add_option("--screenshot", options.screenshot, "with --frames or --replay: save the last frame as a PNG")
      ->option_text("FILE.png");
  auto* recordOption = app.add_option("--record", options.record, "record the run into FILE")->option_text("FILE");
  auto* replayOption =
      app.add_option("--replay", options.replay, "play the run recorded in FILE (headless or in a window)")
          ->option_text("FILE");
  auto* fromAttemptOption = app.add_option("--replay-from-attempt", fromAttempt,
                                           "with --replay in a window: run ahead without drawing, then show attempt N")
                                ->option_text("N");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the help, version or error text itself and returns 0 for the first two. Its
    // various error codes are folded into the one usage status.
    exitCode = app.exit(e);
    if (exitCode != 0) exitCode = kUsageError;
    return std::nullopt;
  }
  const auto refuse = [&](const std::string& line) {
    std::fprintf(stderr, "torre: %s\n", line.c_str());
    exitCode = kUsageError;
    return std::nullopt;
  };
  // 2^30 is 1073741824, which fits an int, so the cast in the loop below cannot lose anything.
  constexpr std::uint64_t kMaxCount = 1 << 30;
  // An empty value means "not given" to the code that reads these options later, so `--record ""`
  // would quietly run without recording. Testing the option itself tells the two apart.
  if (*dataDirOption && options.dataDir.empty()) return refuse("--data-dir: the folder name is empty");
  if (*languageOption && language.empty()) return refuse("--lang: the language is empty");
  if (*recordOption && options.record.empty()) return refuse("--record: the file name is empty");
  if (*replayOption && options.replay.empty()) return refuse("--replay: the file name is empty");
  // ForReplay overwrites the field behind each option in this list, so a value typed here would
  // otherwise be ignored without a word. --data-dir and --headless stay free to choose.
  if (*replayOption) {
    // A replay is the recorded run: what shaped that run comes from the file.
    for (const CLI::Option* shaping :
         {languageOption, attemptsOption, seedOption, framesOption, app.get_option("--ads"),
          app.get_option("--autoplay"), app.get_option("--debug")}) {
      if (*shaping) return refuse("--replay plays the run as it was recorded: drop " + shaping->get_name());
    }
  }
  for (const auto& [option, text, out] :
       {std::tuple{attemptsOption, &attempts, &options.attempts}, std::tuple{framesOption, &frames, &options.frames},
        std::tuple{fromAttemptOption, &fromAttempt, &options.replayFromAttempt}}) {
    // An option that was not given keeps its 0, meaning no limit or no skipping ahead.
    if (!*option) continue;
    const auto n = Decimal(*text, 1, kMaxCount);
    if (!n) {
      return refuse(option->get_name() + ": '" + *text + "' is not a whole number from 1 to " +
                    std::to_string(kMaxCount));
    }
    *out = static_cast<int>(*n);
  }
  if (*seedOption) {
    // 0 is a valid seed, so "no seed" is the empty optional and not a number.
    options.seed = Decimal(seed, 0, UINT64_MAX);
    if (!options.seed)
      return refuse("--seed: '" + seed + "' is not a whole number from 0 to " + std::to_string(UINT64_MAX));
    // The bot has a seed field of its own; DrawSeedIfUnset makes the same copy when it draws the
    // seed, and the two must stay in step.
    options.bot.seed = *options.seed;
  }
  if (!language.empty()) {
    options.language = platform::Device::ParseLanguage(language);
    if (!options.language) {
      return refuse("unknown language '" + language + "' (use en, es, pt, id, ru, ko, zh-Hans, zh-Hant or a number)");
    }
  }
  if (const char* conflict = Conflict(options)) return refuse(conflict);
  exitCode = 0;
  return options;
}

}  // namespace torre
