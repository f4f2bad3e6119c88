// Kills the headless bot with SIGKILL at random moments and checks, after each kill, that
// every save file and the key-value store still read, that no counter went back below
// what the files held before that run, and that the next start clears the temporary
// files a killed save left. Exit 0 when every kill passed; the first failure is printed.
//
//   crash_kills [--kills N] [--seed S] [--torre PATH]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "progress/save_decode.h"
#include "save_check.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
  int kills = 50;
  unsigned seed = 1;
  std::string torre = TORRE_EXE;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--kills") {
      o.kills = std::atoi(value);
    } else if (flag == "--seed") {
      o.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (flag == "--torre") {
      o.torre = value;
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0 || o.kills < 1) return std::nullopt;
  return o;
}

// The counters of game_data.dat that only ever grow.
using Counters = std::array<std::int64_t, 10>;
constexpr std::array<const char*, 10> kCounterNames = {"level",
                                                       "maxScore",
                                                       "vecesAbierto",
                                                       "saltosHechos",
                                                       "plataformasPasadas",
                                                       "maxPlataformasPasadasSeguidas",
                                                       "vecesMuerto",
                                                       "segundasOportunidades",
                                                       "maxLevelsSeguidos",
                                                       "diasJugados"};

std::optional<Counters> ReadCounters(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const torre::GameData d = torre::Decode<torre::GameData>(bytes);
  return Counters{d.level,
                  d.maxScore,
                  d.vecesAbierto,
                  d.saltosHechos,
                  d.plataformasPasadas,
                  d.maxPlataformasPasadasSeguidas,
                  d.vecesMuerto,
                  d.segundasOportunidades,
                  d.maxLevelsSeguidos,
                  d.diasJugados};
}

// The temporary files our atomic saves leave when killed mid-write: ".NAME.tmp-XXXXXX".
std::set<std::string> TemporaryFiles(const fs::path& dir) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && name.find(".tmp-") != std::string::npos) found.insert(name);
  }
  return found;
}

pid_t Launch(const Options& o, const fs::path& dir, unsigned seed) {
  const std::string dataDir = dir.string();
  const std::string seedText = std::to_string(seed);
  std::vector<const char*> args = {o.torre.c_str(), "--headless",     "--autoplay", "--ads",         "flaky",
                                   "--seed",        seedText.c_str(), "--data-dir", dataDir.c_str(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, o.torre.c_str(), &quiet, nullptr, const_cast<char**>(args.data()), environ);
  posix_spawn_file_actions_destroy(&quiet);
  return failed ? -1 : pid;
}

int Fail(int kill, const std::string& what) {
  std::fprintf(stderr, "crash_kills: after kill %d: %s\n", kill, what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: crash_kills [--kills N] [--seed S] [--torre PATH]\n");
    return 2;
  }
  const fs::path dir = fs::temp_directory_path() / ("torre-crash-kills-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 random(options->seed);
  // Most kills land during play; a quarter during start-up, where the first saves are.
  constexpr int kStartedMs = 300;  // by then a run has cleared what the last kill left
  std::uniform_int_distribution<int> lateKill(kStartedMs, 1200);
  std::uniform_int_distribution<int> earlyKill(1, kStartedMs);

  std::optional<Counters> before;
  std::set<std::string> leftBehind;
  int result = 0;
  for (int kill = 1; kill <= options->kills && result == 0; ++kill) {
    const pid_t pid = Launch(*options, dir, random());
    if (pid < 0) return Fail(kill, "cannot start " + options->torre);
    const int delayMs = random() % 4 == 0 ? earlyKill(random) : lateKill(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return Fail(kill, "the game exited by itself with " + std::to_string(WEXITSTATUS(status)));

    for (const auto& file : torre::tools::CheckDataDirectory(dir)) {
      if (file.state == torre::tools::CheckedFile::State::Unreadable) {
        result = Fail(kill, file.name + " is unreadable: " + file.detail);
      }
    }
    if (result != 0) break;
    const std::optional<Counters> after = ReadCounters(dir / "game_data.dat");
    if (before && !after) result = Fail(kill, "game_data.dat is gone");
    for (std::size_t i = 0; before && after && i < kCounterNames.size(); ++i) {
      if ((*after)[i] < (*before)[i]) {
        result = Fail(kill, std::string(kCounterNames[i]) + " went back from " + std::to_string((*before)[i]) + " to " +
                                std::to_string((*after)[i]));
      }
    }
    // A run that lived past its start-up cleared what the kill before it left behind.
    const std::set<std::string> now = TemporaryFiles(dir);
    if (delayMs >= kStartedMs) {
      for (const std::string& name : leftBehind) {
        if (now.contains(name)) result = Fail(kill, "the start-up left the stale " + name);
      }
    }
    leftBehind = now;
    if (after) before = after;
  }
  if (result == 0) std::printf("crash_kills: %d kills, every file readable, no counter went back\n", options->kills);
  fs::remove_all(dir);
  return result;
}
