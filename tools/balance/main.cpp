// torre-balance: plays the headless bot on a range of levels, one game per job, and
// writes the difficulty table, its curves and a page that shows them; or, with
// --economy, plays a fresh installation for hours and writes what it earned.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include "attempt_runner.h"
#include "economy.h"
#include "platform/storage/data_directory.h"
#include "progress_bar.h"
#include "provenance.h"
#include "report_files.h"
#include "scenes/store_prices.h"
#include "work_plan.h"

namespace {

using namespace torre::balance;
using Clock = std::chrono::steady_clock;

// The command line's settings. An economyHours of 0 means the level run; the levels, seed and
// paths are filled in after parsing, once their texts have been checked.
struct Options {
  LevelRange levels;
  int attemptsPerLevel = 20;
  int jobs = 1;
  int economyHours = 0;
  std::uint64_t seed = 1;
  std::filesystem::path out;
  PlaySettings play;
};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A fresh installation's folder, made once and copied before every attempt.
class FreshInstallFolder {
 public:
  explicit FreshInstallFolder(const PlaySettings& play) {
    std::string pattern = (platform::ThrowawayFolderRoot() / "torre-balance-fresh-XXXXXX").string();
    // mkdtemp writes the chosen name over the X marks in the string itself, so path_ can only be
    // set after it.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "a temporary data folder");
    path_ = pattern;
    MakeFreshInstall(play, path_);
  }
  ~FreshInstallFolder() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Two copies would both delete the same folder, the first while the other still uses it.
  FreshInstallFolder(const FreshInstallFolder&) = delete;
  FreshInstallFolder& operator=(const FreshInstallFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void PrintSummary(const std::vector<LevelRow>& rows, double wallSeconds, const std::filesystem::path& out) {
  int attempts = 0, completions = 0;
  const LevelRow* hardest = nullptr;
  std::string never;
  for (const LevelRow& r : rows) {
    attempts += r.attempts;
    completions += r.completions;
    if (!r.attemptsToComplete)
      never += (never.empty() ? "" : ", ") + std::to_string(r.level);
    else if (!hardest || *r.attemptsToComplete > *hardest->attemptsToComplete)
      hardest = &r;
  }
  std::printf("%d attempts on %zu levels in %s: %d completed.\n", attempts, rows.size(), Duration(wallSeconds).c_str(),
              completions);
  if (hardest) {
    std::printf("Hardest level completed: %d (%.1f attempts to complete).\n", hardest->level,
                *hardest->attemptsToComplete);
  }
  if (!never.empty()) std::printf("Never completed: level %s.\n", never.c_str());
  std::printf("Report: %s/index.html (table: balance.csv, balance.json)\n", out.c_str());
}

// Shows the progress line until `done` reaches `total` or `stop` is set.
void ShowProgress(const std::atomic<int>& done, int total, const std::atomic<bool>& stop, Clock::time_point start) {
  // Runs on the calling thread while the workers count up `done`. `total` must be above zero, as
  // the log branch divides by it.
  const bool terminal = isatty(STDERR_FILENO);
  int shown = -1;
  for (;;) {
    const int now = done;
    // Decided before printing and from the same reading of `done`, so the final state is still
    // shown before the loop ends.
    const bool finished = now == total || stop;
    // On a terminal the line is redrawn; in a log, a line every tenth of the way.
    if (terminal || (now * 10 / total != shown * 10 / total)) {
      const std::string line = ProgressLine(now, total, SecondsSince(start));
      // The carriage return goes back to the line's start and the escape clears the rest, so a
      // shorter line leaves no tail of the longer one.
      std::fprintf(stderr, terminal ? "\r%s\033[K" : "%s\n", line.c_str());
      shown = now;
    }
    if (finished) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  if (terminal) std::fprintf(stderr, "\n");
}

// Plays the whole plan on a pool of threads, then builds and writes the report on the calling
// thread. Workers draw task numbers from `next`; `failed` and `fatal` are shared under the mutex,
// while each result has a slot of its own. Returns 1 if anything failed, even when the report was
// written.
int RunLevels(const Options& o, const WorkPlan& plan, const Provenance& provenance) {
  const auto start = Clock::now();
  std::optional<FreshInstallFolder> fresh;
  try {
    fresh.emplace(o.play);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torre-balance: %s\n", e.what());
    return 1;
  }
  // Sized before any thread starts and never resized, so workers can fill different slots without
  // a lock. A slot left empty is a task that failed or was not played.
  std::vector<std::optional<AttemptResult>> results(plan.size());
  std::vector<FailedAttempt> failed;
  std::atomic<std::size_t> next{0};
  std::atomic<int> done{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::string fatal;
  std::vector<std::thread> workers;
  // No more threads than tasks: 8 jobs for 3 attempts start 3 workers.
  for (int j = 0; j < std::min<int>(o.jobs, static_cast<int>(plan.size())); ++j) {
    workers.emplace_back([&] {
      try {
        AttemptRunner runner(o.play, fresh->path());
        // The atomic increment hands each index to one worker only. `stop` is looked at between
        // attempts, so a game already being played is finished first.
        for (std::size_t i = next++; i < plan.size() && !stop; i = next++) {
          const Task task = plan.At(i);
          // The seed depends on the task and the first seed, not on the worker that happens to
          // take it.
          const std::uint64_t seed = WorkPlan::SeedOf(o.seed, task);
          Played played = runner.Play(task.level, seed);
          if (played.result) {
            results[i] = std::move(played.result);
          } else {
            // Unlike the result slots, this list grows, so appends from several workers must take
            // turns.
            const std::lock_guard lock(mutex);
            failed.push_back({task.level, task.attempt, seed, played.failure});
          }
          // Failures count as done too; otherwise the progress display would not reach its total
          // and would keep waiting.
          ++done;
        }
      } catch (const std::exception& e) {
        // An exception leaving a thread's function would end the whole program, so it is caught
        // here. exchange returns the earlier value, so only the first worker to fail records its
        // reason, and the others stop after their current attempt.
        const std::lock_guard lock(mutex);
        if (!stop.exchange(true)) fatal = e.what();
      }
    });
  }
  ShowProgress(done, static_cast<int>(plan.size()), stop, start);
  // After the joins no worker is left, so the results and failures are read below without the
  // mutex.
  for (std::thread& worker : workers) worker.join();

  // Whatever finished makes the report, in level order (the order jobs ended in is not).
  std::sort(failed.begin(), failed.end(), [](const FailedAttempt& a, const FailedAttempt& b) {
    return std::tie(a.level, a.attempt) < std::tie(b.level, b.attempt);
  });
  std::vector<std::vector<AttemptResult>> byLevel(static_cast<std::size_t>(plan.levelCount()));
  for (std::size_t i = 0; i < results.size(); ++i) {
    // Levels are stored from the start of the range: for 10-20, level 12 is at index 2.
    if (results[i]) byLevel[static_cast<std::size_t>(plan.At(i).level - o.levels.first)].push_back(*results[i]);
  }
  std::vector<int> failedByLevel(byLevel.size(), 0);
  for (const FailedAttempt& f : failed) ++failedByLevel[static_cast<std::size_t>(f.level - o.levels.first)];
  std::vector<LevelRow> rows;
  for (int level = o.levels.first; level <= o.levels.last; ++level) {
    const auto index = static_cast<std::size_t>(level - o.levels.first);
    // The loop goes over the range and not over the results, so a level with no finished attempt
    // still gets a row.
    rows.push_back(SummariseLevel(level, byLevel[index], failedByLevel[index]));
  }
  // The wall time is taken here, so it covers the play but not the writing and plotting that
  // follow.
  const ReportSettings settings{
      o.attemptsPerLevel, o.play.skill.reactionSeconds, o.play.skill.aimErrorDegrees, o.seed, o.play.ads,
      provenance,         SecondsSince(start)};
  try {
    WriteCsv(o.out / "balance.csv", rows);
    WriteJson(o.out / "balance.json", rows, settings, failed);
    const std::string plotProblem = DrawPlots(o.out, rows, o.attemptsPerLevel);
    // Missing plots do not fail the run: the reason is printed and handed to the page, which is
    // why the page is written after the plots.
    if (!plotProblem.empty()) std::fprintf(stderr, "torre-balance: no plots: %s\n", plotProblem.c_str());
    WritePage(o.out, rows, settings, failed, plotProblem);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torre-balance: %s\n", e.what());
    return 1;
  }
  PrintSummary(rows, settings.wallSeconds, o.out);
  if (!fatal.empty()) {
    std::fprintf(stderr, "torre-balance: stopped early: %s (the report holds what finished)\n", fatal.c_str());
    return 1;
  }
  // The list was sorted by level and attempt, so its front is the failure at the lowest level.
  if (!failed.empty()) {
    std::fprintf(stderr,
                 "torre-balance: %zu of %zu attempts failed, first at level %d: %s (all listed in balance.json)\n",
                 failed.size(), plan.size(), failed.front().level, failed.front().reason.c_str());
    return 1;
  }
  return 0;
}

// Plays one long game in a single process and reads its output once it has ended. Whatever lines
// came through are summarised and written even if the run failed; the failure goes into the JSON
// and makes the return value 1.
int RunEconomy(const Options& o, const Provenance& provenance) {
  std::optional<FreshInstallFolder> fresh;
  try {
    fresh.emplace(o.play);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torre-balance: %s\n", e.what());
    return 1;
  }
  // The frames of the hours asked for, at the headless game's 60 a second.
  const long long frames = static_cast<long long>(o.economyHours) * 3600 * 60;
  PlaySettings play = o.play;
  // The limit is given per hour of play: 300 seconds allowed for 4 hours makes 1200. Only the
  // local copy is changed.
  play.timeoutSeconds = o.play.timeoutSeconds * o.economyHours;
  const ProcessResult run =
      RunProgram(play.torre.string(), BotArguments(play, fresh->path(), o.seed, {"--frames", std::to_string(frames)}),
                 {play.errorLog, {}, play.timeoutSeconds});
  EconomySettings settings{o.economyHours, o.seed,     o.play.skill.reactionSeconds, o.play.skill.aimErrorDegrees,
                           o.play.ads,     provenance, GameProblem(run, play)};
  std::vector<EconomyAttempt> attempts;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    try {
      attempts.push_back(ParseEconomyLine(line));
    } catch (const std::exception& e) {
      // A problem with the game itself was stored first and is kept, since a killed run can also
      // leave half a line behind. Reading ends at the first bad line; the attempts before it still
      // count.
      if (settings.failure.empty()) settings.failure = e.what();
      break;
    }
  }
  const std::vector<EconomyHour> hours = SummariseEconomy(attempts, o.economyHours);
  try {
    WriteEconomyCsv(o.out / "economy.csv", hours);
    WriteEconomyJson(o.out / "economy.json", hours, settings);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torre-balance: %s\n", e.what());
    return 1;
  }
  // The column widths here match those of the row format below, so change both together.
  std::printf("hour  level  stars  earned  of which coins  balls affordable (of %zu)\n",
              std::size(torre::store_prices::kBalls));
  for (const EconomyHour& h : hours) {
    std::printf("%4d  %5d  %5lld  %6lld  %14lld  %d\n", h.hour, h.levelReached, h.stars, h.starsInHour,
                h.coinStarsInHour, h.ballsAffordable);
  }
  std::printf("Report: %s/economy.csv, economy.json\n", o.out.c_str());
  if (!settings.failure.empty()) {
    std::fprintf(stderr, "torre-balance: the run stopped after %zu hours: %s\n", hours.size(),
                 settings.failure.c_str());
    return 1;
  }
  return 0;
}

// Takes digits only, over the whole text: "12x" leaves characters unread and a number too large
// for 64 bits reports an error, and both give nullopt.
std::optional<std::uint64_t> Seed(const std::string& text) {
  std::uint64_t value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Whether files can be made in `out` (made first when missing); the reason when not.
std::string CannotWriteIn(const std::filesystem::path& out) {
  std::error_code made;
  // A folder that is already there is not an error for create_directories.
  std::filesystem::create_directories(out, made);
  if (made || !std::filesystem::is_directory(out)) return "is not a folder that can be made";
  try {
    // Writing a real file through the reports' own function finds problems that looking at the
    // folder would not show. The check file is removed again at once.
    ReplaceFile(out / ".torre-balance-write-check", "a report fits here\n");
    std::filesystem::remove(out / ".torre-balance-write-check", made);
  } catch (const std::system_error& e) {
    return "cannot write in it: " + e.code().message();
  }
  return {};
}

std::filesystem::path ThisProgram() {
  std::error_code error;
  // On failure the path is empty, and DefaultGame then falls back to the built game.
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace

// Checks everything that can be refused before any game starts, then runs either the economy or
// the levels. Exit status 2 means the options were refused, 1 that a run failed, 0 that all went
// well.
int main(int argc, char** argv) {
  CLI::App app{"Plays the headless bot on a range of levels and reports the difficulty curve.", "torre-balance"};
  Options o;
  std::string levelsText = "1-60", seedText = "1", out;
  // Worked out before parsing so that the help text can show it as the default.
  std::string torre = DefaultGame(ThisProgram(), TORRE_BINARY).string();
  // hardware_concurrency may return 0 when the count is not known, hence the floor of one job.
  o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  app.add_option("--levels", levelsText, "a level or a range, e.g. 1-60")->capture_default_str();
  app.add_option("--attempts-per-level", o.attemptsPerLevel, "attempts played from each level's start")
      ->check(CLI::Range(1, 100000))
      ->capture_default_str();
  app.add_option("--jobs", o.jobs, "games played at once (default: one per core)")->check(CLI::Range(1, 1024));
  app.add_option("--economy", o.economyHours,
                 "instead of the levels: a fresh installation played for HOURS, its stars hour by hour")
      ->check(CLI::Range(1, 1000))
      ->option_text("HOURS");
  app.add_option("--out", out, "folder for the table, the plots and the page")->required();
  app.add_option("--bot-reaction", o.play.skill.reactionSeconds, "the bot's reaction time, seconds")
      ->check(CLI::Range(0.0f, 2.0f))
      ->capture_default_str();
  app.add_option("--bot-aim-error", o.play.skill.aimErrorDegrees, "the most the bot's aim is off, degrees")
      ->check(CLI::Range(0.0f, 90.0f))
      ->capture_default_str();
  app.add_option("--ads", o.play.ads, "simulated ad fill: fill, nofill (no second chance), slow, flaky")
      ->check(CLI::IsMember({"fill", "nofill", "slow", "flaky"}))
      ->capture_default_str();
  app.add_option("--seed", seedText, "the first seed; each attempt plays its own")->capture_default_str();
  app.add_option("--timeout", o.play.timeoutSeconds, "wall seconds one game may take (per hour with --economy)")
      ->check(CLI::Range(1.0, 86400.0))
      ->capture_default_str();
  app.add_option("--torre", torre, "the game to play")->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, where exit prints the text and returns 0; its various error
    // codes all become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  const auto refuse = [](const std::string& line) {
    std::fprintf(stderr, "torre-balance: %s\n", line.c_str());
    return 2;
  };
  const auto levels = ParseLevelRange(levelsText);
  if (!levels) return refuse("--levels: '" + levelsText + "' is not a level or a range like 1-60");
  const auto seed = Seed(seedText);
  if (!seed) return refuse("--seed: '" + seedText + "' is not a whole number from 0 to 18446744073709551615");
  std::string why;
  const auto plan = WorkPlan::Make(*levels, o.attemptsPerLevel, why);
  // An economy run does not use the plan, so a plan that cannot be made stops only a level run.
  if (!plan && o.economyHours == 0) return refuse(why);
  // Tested before playing, so that a long run does not end with nowhere to put its report.
  if (const std::string problem = CannotWriteIn(out); !problem.empty()) return refuse("--out: " + out + " " + problem);
  o.levels = *levels;
  o.seed = *seed;
  o.out = out;
  o.play.torre = torre;
  o.play.errorLog = o.out / "torre-errors.log";
  std::error_code ignored;
  // RunProgram appends to its error log, so one left by an earlier run would mix with this run's
  // messages.
  std::filesystem::remove(o.play.errorLog, ignored);
  const Provenance provenance = ReadProvenance(o.play.torre, TORRE_SOURCE_ASSETS);
  // The plan is dereferenced only for a level run, where the check above has made sure that it
  // exists.
  return o.economyHours > 0 ? RunEconomy(o, provenance) : RunLevels(o, *plan, provenance);
}
