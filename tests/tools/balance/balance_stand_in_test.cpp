// torre-balance against a stand-in game (a script that prints the game's attempt lines),
// so each way a run can go wrong is staged on purpose: a folder that keeps state, a game
// that fails or hangs, an abandoned attempt, a full disk, a report folder it cannot write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "interop/subprocess.h"
#include "platform/storage/temp_dir.h"
#include "report_files.h"

namespace torre::balance {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stand-in reads the level from the seed (torre-balance gives attempt a of level L
// the seed base + L * 1000003 + a; the tests use base 0). Its levels stage the faults:
// 2 fails to start, 3 hangs, 4 is abandoned; every other level completes, but only on a
// data folder no attempt played in before.
constexpr char kStandIn[] = R"sh(#!/bin/sh
[ -n "$STANDIN_ARGS" ] && echo "$*" >> "$STANDIN_ARGS"
data=""; seed=0; frames=""; autoplay=""
while [ $# -gt 0 ]; do
  case "$1" in
    --version) echo "torre 9.9-standin"; exit 0;;
    --data-dir) data="$2"; shift;;
    --seed) seed="$2"; shift;;
    --frames) frames="$2"; shift;;
    --autoplay) autoplay=1;;
  esac
  shift
done
if [ -z "$autoplay" ]; then cp "$STANDIN_FRESH"/* "$data"/; exit 0; fi
echo played >> "$data/history"
line() { echo "{\"attempt\":1,\"level\":$1,\"kind\":\"$2\",\"total\":17,\"outcome\":\"$3\",\"score\":5,\"passed\":$4,\"platforms\":$4,\"coins\":1,\"stars\":$5,\"secondChance\":false,\"seconds\":$6,\"coinStars\":$7}"; }
if [ -n "$frames" ]; then
  for i in 1 2 3 4 5; do line $i normal complete 17 $((i * 100)) 1800 7; done
  exit 0
fi
level=$((seed / 1000003))
outcome=complete
[ "$(wc -l < "$data/history")" -ne 1 ] && outcome=dead
case "$level" in
  2) echo "cannot start" >&2; exit 3;;
  3) exec sleep 30;;
  4) outcome=abandoned;;
esac
line $level normal $outcome 17 7 60 7
)sh";

class StandInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The saves of a real new player, for the stand-in to copy as "its" first frame.
    const auto first = testing::RunProcess({TORRE_EXE, "--headless", "--frames", "1", "--data-dir", fresh().string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::ofstream(game()) << kStandIn;
    std::filesystem::permissions(game(), std::filesystem::perms::owner_all);
    setenv("STANDIN_FRESH", fresh().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("STANDIN_FRESH");
    unsetenv("STANDIN_ARGS");
    unsetenv("TORRE_ASSETS");
  }
  std::filesystem::path fresh() const { return dir_.path() / "fresh"; }
  std::filesystem::path game() const { return dir_.path() / "torre"; }
  std::filesystem::path out() const { return dir_.path() / "out"; }
  testing::ProcessResult Balance(std::vector<std::string> args) const {
    args.insert(args.begin(), TORRE_BALANCE_EXE);
    for (std::string a : {std::string("--torre"), game().string(), std::string("--seed"), std::string("0"),
                          std::string("--out"), out().string()}) {
      args.push_back(std::move(a));
    }
    return testing::RunProcess(args);
  }
  const testing::TempDir dir_;
};

TEST_F(StandInGame, EveryAttemptStartsFromAFreshInstallationAndTwoRunsAgree) {
  const auto run = Balance({"--levels", "5-8", "--attempts-per-level", "3", "--jobs", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string first = Read(out() / "balance.csv");
  // Every attempt completed: none found the history of an attempt before it.
  std::istringstream csv(first);
  std::string line;
  std::getline(csv, line);
  for (int level = 5; level <= 8; ++level) {
    std::getline(csv, line);
    EXPECT_EQ(line.rfind(std::to_string(level) + ",normal,3,3,1.00,0,0,", 0), 0u) << line;
  }
  const std::string json = Read(out() / "balance.json");
  ASSERT_EQ(Balance({"--levels", "5-8", "--attempts-per-level", "3", "--jobs", "3"}).exitCode, 0);
  EXPECT_EQ(Read(out() / "balance.csv"), first);
  EXPECT_EQ(Read(out() / "balance.json"), json);
}

TEST_F(StandInGame, AFailedOrHungGameKeepsTheFinishedAttemptsAndListsWhy) {
  const auto run = Balance({"--levels", "1-4", "--attempts-per-level", "2", "--jobs", "4", "--timeout", "1"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("4 of 8 attempts failed"), std::string::npos) << run.err;
  const auto json = nlohmann::json::parse(Read(out() / "balance.json"));
  const auto& levels = json.at("levels");
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[0]["completions"], 2);
  EXPECT_EQ(levels[1]["failed"], 2);
  EXPECT_EQ(levels[2]["failed"], 2);
  // Abandoned: a column of its own, neither a failure nor an attempt that counts.
  EXPECT_EQ(levels[3]["abandoned"], 2);
  EXPECT_EQ(levels[3]["attempts"], 0);
  EXPECT_EQ(levels[3]["failed"], 0);
  ASSERT_EQ(json.at("failed").size(), 4u);
  EXPECT_EQ(json["failed"][0]["level"], 2);
  EXPECT_NE(json["failed"][0]["reason"].get<std::string>().find("status 3"), std::string::npos);
  EXPECT_EQ(json["failed"][2]["level"], 3);
  EXPECT_NE(json["failed"][2]["reason"].get<std::string>().find("longer than 1 s"), std::string::npos);
  EXPECT_NE(Read(out() / "index.html").find("Attempts the game did not play"), std::string::npos);
}

TEST_F(StandInGame, TheReportNamesTheGameTheRingFileTheSeedAndTheAds) {
  const std::filesystem::path assets = dir_.path() / "assets";
  std::filesystem::create_directories(assets);
  std::ofstream(assets / "rings.json") << "abc";
  setenv("TORRE_ASSETS", assets.c_str(), 1);
  const std::filesystem::path args = dir_.path() / "args.txt";
  setenv("STANDIN_ARGS", args.c_str(), 1);
  ASSERT_EQ(Balance({"--levels", "6", "--attempts-per-level", "1", "--ads", "nofill"}).exitCode, 0);
  const auto json = nlohmann::json::parse(Read(out() / "balance.json"));
  EXPECT_EQ(json["game_version"], "torre 9.9-standin");
  EXPECT_EQ(json["ring_file"]["from"], "TORRE_ASSETS");
  EXPECT_EQ(json["ring_file"]["path"], (assets / "rings.json").string());
  EXPECT_EQ(json["ring_file"]["sha256"], "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(json["seed"], 0);
  EXPECT_EQ(json["ads"], "nofill");
  EXPECT_NE(Read(args).find("--ads nofill"), std::string::npos) << Read(args);
}

TEST_F(StandInGame, EconomyReportsEachHourOfAContinuousRun) {
  const auto run = Balance({"--economy", "3"});
  // The stand-in's run ends after 2.5 hours: the two whole hours are reported.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Read(out() / "economy.csv"),
            "hour,level_reached,stars,stars_in_hour,coin_stars_in_hour,balls_affordable\n"
            "1,3,200,200,14,3\n"
            "2,5,400,200,14,6\n");
}

TEST_F(StandInGame, RefusesWhatItCannotDoWithAClearReason) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"--levels", "1-10000", "--attempts-per-level", "100000"}, 2, "at most 1000000"},
      {{"--levels", "6", "--seed", "-1"}, 2, "--seed: '-1' is not a whole number"},
      {{"--levels", "6", "--ads", "sometimes"}, 2, "--ads"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    auto run = testing::RunProcess([&] {
      std::vector<std::string> full{TORRE_BALANCE_EXE};
      full.insert(full.end(), args.begin(), args.end());
      for (const std::string& a : {std::string("--torre"), game().string(), std::string("--out"), out().string()})
        full.push_back(a);
      return full;
    }());
    EXPECT_EQ(run.exitCode, c.status) << c.says << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // Only easy and bonus levels: no curve to draw, and it says so instead of a gnuplot error.
  const auto rests = Balance({"--levels", "2", "--attempts-per-level", "1"});
  EXPECT_NE(rests.err.find("no normal level"), std::string::npos) << rests.err;
  EXPECT_NE(Read(out() / "index.html").find("no normal level"), std::string::npos);
}

// Runs `body` in a child process that may not grow any file (a full disk, for root too).
int WithNoRoomForFiles(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReplaceFile, AFullDiskLeavesThePreviousReportWhole) {
  const testing::TempDir dir;
  const std::filesystem::path csv = dir.path() / "balance.csv";
  ReplaceFile(csv, "the previous report\n");
  const int status = WithNoRoomForFiles([&] {
    try {
      ReplaceFile(csv, "a new report that does not fit\n");
    } catch (const std::system_error& e) {
      return std::string(e.what()).find("cannot write " + csv.string()) == 0 ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read(csv), "the previous report\n");
  // No half-written temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(StandInGame, AnOutFolderItCannotWriteInSaysSo) {
  std::filesystem::create_directories(out());
  int errPipe[2];
  ASSERT_EQ(pipe(errPipe), 0);
  const int status = WithNoRoomForFiles([&] {
    dup2(errPipe[1], STDERR_FILENO);
    execl(TORRE_BALANCE_EXE, TORRE_BALANCE_EXE, "--levels", "6", "--torre", game().c_str(), "--out", out().c_str(),
          nullptr);
    return 127;
  });
  close(errPipe[1]);
  char buffer[4096];
  const ssize_t n = read(errPipe[0], buffer, sizeof buffer);
  close(errPipe[0]);
  const std::string err(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("--out: " + out().string() + " cannot write in it"), std::string::npos) << err;
}

}  // namespace
}  // namespace torre::balance
