// The bot's memory over a long headless run: the game program itself playing 10,000
// attempts (1,000 with --quick), its resident memory read a tenth of the way in and
// just before the last attempt ends. Flat means the two readings agree.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "child_process.h"
#include "figures.h"

namespace {

const bench::Scenario headlessRss("headless_rss", [](bool quick) {
  const int attempts = quick ? 1000 : 10000;
  const auto dir = std::filesystem::temp_directory_path() / ("torre-bench-headless-rss-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  bench::ChildProcess game({bench::GameProgram(), "--headless", "--autoplay", "--attempts", std::to_string(attempts),
                            "--seed", "5", "--data-dir", dir.string()},
                           {});
  if (!game.started()) {
    std::fprintf(stderr, "headless_rss: skipped, %s did not start\n", bench::GameProgram().c_str());
    return;
  }
  double tenth = 0;
  double last = 0;
  int seen = 0;
  std::string line;
  while (game.ReadLine(line)) {
    if (line.rfind("{\"attempt\":", 0) != 0) continue;
    ++seen;
    if (seen == attempts / 10) tenth = bench::ResidentMegabytes(game.pid());
    if (seen == attempts - 1) last = bench::ResidentMegabytes(game.pid());
  }
  const int status = game.Wait();
  std::filesystem::remove_all(dir);
  if (status != 0 || seen != attempts) {
    std::fprintf(stderr, "headless_rss: the game exited with %d after %d attempts\n", status, seen);
    return;
  }
  bench::ReportFigure("headless_rss_mb", last, "MB");
  bench::ReportFigure("headless_rss_tenth_mb", tenth, "MB");
  bench::ReportFigure("headless_rss_growth_mb", last - tenth, "MB");
});

}  // namespace
