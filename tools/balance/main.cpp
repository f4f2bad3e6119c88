// torre-balance: plays the headless bot on a range of levels, one game per job, and
// writes the difficulty table, its curves and a page that shows them.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "attempt_runner.h"
#include "level_range.h"
#include "progress_bar.h"
#include "report_files.h"

namespace {

using namespace torre::balance;
using Clock = std::chrono::steady_clock;

// One attempt to play. Its index in the task list is also the index of its result.
struct Task {
  int level = 0;
  int attempt = 0;
};

// Round the levels attempt by attempt, so the pace so far (and the time left) counts
// short and long levels alike.
std::vector<Task> Tasks(const LevelRange& levels, int attemptsPerLevel) {
  std::vector<Task> tasks;
  // Levels 1-3 with two attempts each give the levels 1, 2, 3, 1, 2, 3.
  for (int attempt = 0; attempt < attemptsPerLevel; ++attempt) {
    for (int level = levels.first; level <= levels.last; ++level) tasks.push_back({level, attempt});
  }
  return tasks;
}

// The steady clock keeps the pace right when the system time is changed during a run.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void PrintSummary(const std::vector<LevelRow>& rows, const ReportSettings& settings, const std::string& out) {
  int attempts = 0, completions = 0;
  const LevelRow* hardest = nullptr;
  std::string never;
  for (const LevelRow& r : rows) {
    attempts += r.attempts;
    completions += r.completions;
    // A level without a completion has no figure to compare, so it is listed apart. The strict
    // comparison below keeps the earlier level on a tie.
    if (!r.attemptsToComplete)
      never += (never.empty() ? "" : ", ") + std::to_string(r.level);
    else if (!hardest || *r.attemptsToComplete > *hardest->attemptsToComplete)
      hardest = &r;
  }
  std::printf("%d attempts on %zu levels in %s: %d completed.\n", attempts, rows.size(),
              Duration(settings.wallSeconds).c_str(), completions);
  if (hardest) {
    std::printf("Hardest level completed: %d (%.1f attempts to complete).\n", hardest->level,
                *hardest->attemptsToComplete);
  }
  if (!never.empty()) std::printf("Never completed: level %s.\n", never.c_str());
  std::printf("Report: %s/index.html (table: balance.csv, balance.json)\n", out.c_str());
}

}  // namespace

// Returns 2 for options that cannot be used, 1 when a game or a report file fails, and 0
// otherwise. The levels and the output folder are checked before the first game starts, so that a
// long run is not spent on a bad option.
int main(int argc, char** argv) {
  CLI::App app{"Plays the headless bot on a range of levels and reports the difficulty curve.", "torre-balance"};
  std::string levelsText = "1-60", out, torre = TORRE_BINARY;
  int attemptsPerLevel = 20;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::uint64_t seed = 1;
  torre::BotSkill skill;
  app.add_option("--levels", levelsText, "a level or a range, e.g. 1-60")->capture_default_str();
  app.add_option("--attempts-per-level", attemptsPerLevel, "attempts played from each level's start")
      ->check(CLI::Range(1, 100000))
      ->capture_default_str();
  app.add_option("--jobs", jobs, "games played at once (default: one per core)")->check(CLI::Range(1, 1024));
  app.add_option("--out", out, "folder for the table, the plots and the page")->required();
  app.add_option("--bot-reaction", skill.reactionSeconds, "the bot's reaction time, seconds")
      ->check(CLI::Range(0.0f, 2.0f))
      ->capture_default_str();
  app.add_option("--bot-aim-error", skill.aimErrorDegrees, "the most the bot's aim is off, degrees")
      ->check(CLI::Range(0.0f, 90.0f))
      ->capture_default_str();
  app.add_option("--seed", seed, "the first seed; each attempt plays its own")->capture_default_str();
  app.add_option("--torre", torre, "the game to play")->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws a ParseError for --help; exit prints the text and returns 0 for it, while
    // real mistakes all become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  const auto levels = ParseLevelRange(levelsText);
  if (!levels) {
    std::fprintf(stderr, "torre-balance: --levels: '%s' is not a level or a range like 1-60\n", levelsText.c_str());
    return 2;
  }
  std::error_code made;
  std::filesystem::create_directories(out, made);
  if (made || !std::filesystem::is_directory(out)) {
    std::fprintf(stderr, "torre-balance: --out: %s is not a folder that can be made\n", out.c_str());
    return 2;
  }

  const std::vector<Task> tasks = Tasks(*levels, attemptsPerLevel);
  const std::filesystem::path errorLog = std::filesystem::path(out) / "torre-errors.log";
  // Starts the error log afresh, so that messages of an earlier run are not taken for this one's.
  // The outcome is ignored, since the file may not exist.
  std::filesystem::remove(errorLog, made);
  // Given its full size before the threads start: each worker writes only to the slots it has
  // claimed, so the results need no lock and never move.
  std::vector<torre::balance::AttemptResult> results(tasks.size());
  std::atomic<std::size_t> next{0};
  std::atomic<int> done{0};
  std::atomic<bool> failed{false};
  std::mutex errorMutex;
  std::string error;
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  // Starts no more workers than there are tasks. Each has its own runner, and with it a data
  // folder that no other game writes to.
  for (int j = 0; j < std::min<int>(jobs, static_cast<int>(tasks.size())); ++j) {
    workers.emplace_back([&] {
      try {
        AttemptRunner runner(torre, skill, errorLog);
        // The atomic increment hands an index to one worker only. After a failure the other
        // workers finish the attempt in hand and take no more.
        for (std::size_t i = next++; i < tasks.size() && !failed; i = next++) {
          // The seed depends on the level and the attempt but not on the worker, so the number of
          // jobs does not change it. The factor is larger than the highest attempt count allowed,
          // so no two tasks share a seed. With --seed 1, level 2 and attempt 3 get 1 + 2000006 + 3
          // = 2000010.
          const std::uint64_t attemptSeed = seed + static_cast<std::uint64_t>(tasks[i].level) * 1000003u +
                                            static_cast<std::uint64_t>(tasks[i].attempt);
          results[i] = runner.Play(tasks[i].level, attemptSeed);
          ++done;
        }
      } catch (const std::exception& e) {
        const std::lock_guard lock(errorMutex);
        // Only the first failure keeps its message. The flag is raised before the text is stored,
        // so the main thread must not read the text until it has joined the workers.
        if (!failed.exchange(true)) error = e.what();
      }
    });
  }
  const bool terminal = isatty(STDERR_FILENO);
  int shown = -1;
  for (;;) {
    const int now = done;
    // Settled before the line is drawn, so that the last pass still shows the final count on a
    // terminal before the loop ends.
    const bool finished = now == static_cast<int>(tasks.size()) || failed;
    // On a terminal the line is redrawn; in a log, a line every tenth of the way.
    if (terminal || (now * 10 / static_cast<int>(tasks.size()) != shown * 10 / static_cast<int>(tasks.size()))) {
      const std::string line = ProgressLine(now, static_cast<int>(tasks.size()), SecondsSince(start));
      // The carriage return goes back to the start of the line, and the escape sequence clears
      // what a longer line before it left behind.
      std::fprintf(stderr, terminal ? "\r%s\033[K" : "%s\n", line.c_str());
      shown = now;
    }
    if (finished) break;
    // The main thread only polls, so the workers never wait for the display; the end may be
    // noticed a quarter of a second late.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  // Needed on the failure path too: destroying a thread that was not joined ends the program.
  // After this, the results and the error text can be read without a lock.
  for (std::thread& worker : workers) worker.join();
  if (terminal) std::fprintf(stderr, "\n");
  // Stops before any table is written, because the tasks that were not played still hold default
  // results.
  if (failed) {
    std::fprintf(stderr, "torre-balance: %s\n", error.c_str());
    return 1;
  }

  std::vector<LevelRow> rows;
  for (int level = levels->first; level <= levels->last; ++level) rows.push_back(SummariseLevel(level, results));
  // The time is taken here, so it covers the games but not the drawing of the plots.
  const ReportSettings settings{attemptsPerLevel, skill.reactionSeconds, skill.aimErrorDegrees, SecondsSince(start)};
  try {
    WriteCsv(std::filesystem::path(out) / "balance.csv", rows);
    WriteJson(std::filesystem::path(out) / "balance.json", rows, settings);
    // Missing plots are only a warning: the page gets the reason in their place, and the exit
    // status stays 0.
    const std::string plotProblem = DrawPlots(out, rows);
    if (!plotProblem.empty()) std::fprintf(stderr, "torre-balance: no plots: %s\n", plotProblem.c_str());
    WritePage(out, rows, settings, plotProblem);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torre-balance: %s\n", e.what());
    return 1;
  }
  PrintSummary(rows, settings, out);
  return 0;
}
