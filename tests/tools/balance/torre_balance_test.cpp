// torre-balance as a designer runs it: a short report on three levels, and its refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "interop/subprocess.h"
#include "platform/storage/temp_dir.h"
#include "process.h"
#include "read_text.h"
#include "report_files.h"

namespace torre::balance {
namespace {

// Runs the built torre-balance program as a child process and checks what its user gets: the exit
// status, the console text and the files in the --out folder. Balance puts the program's path
// before the given options and returns the result both tests read. One test follows a good run
// with the real game through table, JSON and plot; the other walks a table of bad options and
// failing games.
testing::ProcessResult Balance(std::vector<std::string> args) {
  args.insert(args.begin(), TORRE_BALANCE_EXE);
  return testing::RunProcess(args);
}

TEST(TorreBalance, ThreeLevelsTwoAttemptsEachGiveTheTableAndThePlot) {
  const testing::TempDir out;
  const auto run = Balance({"--levels", "1-3", "--attempts-per-level", "2", "--jobs", "3", "--out", out.path().string(),
                            "--torre", TORRE_EXE});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("6 attempts on 3 levels"), std::string::npos) << run.out;
  // The progress goes to the error stream, apart from the summary on standard output.
  EXPECT_NE(run.err.find("6/6 attempts"), std::string::npos) << run.err;

  std::istringstream csv(Read(out.path() / "balance.csv"));
  std::string header, line;
  std::getline(csv, header);
  std::string expected;
  // Built from the tool's own column list, so the header must match it in names and order.
  for (const std::string& column : CsvColumns()) expected += (expected.empty() ? "" : ",") + column;
  EXPECT_EQ(header, expected);
  int rows = 0;
  while (std::getline(csv, line)) {
    // Counted before the comparison, so the row number equals the level expected on that line.
    ++rows;
    // The level, its kind (level 2 is an easy one), its two attempts.
    EXPECT_EQ(line.rfind(std::to_string(rows) + (rows == 2 ? ",easy" : ",normal") + ",2,", 0), 0u) << line;
  }
  // Without this count, a table with no rows would pass the loop unchecked.
  EXPECT_EQ(rows, 3);

  const auto json = nlohmann::json::parse(Read(out.path() / "balance.json"));
  ASSERT_EQ(json.at("levels").size(), 3u);
  for (const char* key : {"attempts_to_complete", "deaths_per_ring", "deaths_by_ring", "mean_seconds", "p90_seconds",
                          "second_chances", "coin_stars_per_hour", "abandoned", "failed"}) {
    // Only the presence of each key is checked, as the figures depend on how the attempts went.
    EXPECT_TRUE(json["levels"][0].contains(key)) << key;
  }
  EXPECT_EQ(json["levels"][2]["level"], 3);
  EXPECT_GT(json["levels"][0]["mean_seconds"].get<double>(), 0);

  // Placed after the table and JSON checks, so those still run on a machine without gnuplot.
  if (!RunProgram("gnuplot", {"--version"}).started) {
    GTEST_SKIP() << "gnuplot is not installed: the plot is not checked (scripts/deps.sh installs gnuplot-nox)";
  }
  const std::string png = Read(out.path() / "difficulty.png");
  // Stops here if the image is missing or tiny, before its first eight bytes, the PNG signature,
  // are compared.
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_NE(Read(out.path() / "index.html").find("<img src=\"difficulty.png\""), std::string::npos);
}

TEST(TorreBalance, RefusesBadOptionsAndReportsAGameThatFails) {
  const testing::TempDir out;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const std::string dir = out.path().string();
  // Status 2 stands for options refused, 1 for a game that failed. /bin/true exits well but leaves
  // no save, /bin/false exits with 1, and the last path does not exist.
  const Case cases[] = {
      {{"--levels", "9-3", "--out", dir}, 2, "--levels"},
      {{"--levels", "1", "--attempts-per-level", "0", "--out", dir}, 2, "attempts-per-level"},
      {{"--levels", "1"}, 2, "--out"},
      {{"--levels", "1", "--out", (out.path() / "file" / "below").string()}, 2, "not a folder"},
      {{"--levels", "1", "--attempts-per-level", "1", "--out", dir, "--torre", "/bin/true"}, 1, "wrote no save"},
      {{"--levels", "1", "--attempts-per-level", "1", "--out", dir, "--torre", "/bin/false"}, 1, "status 1"},
      {{"--levels", "1", "--attempts-per-level", "1", "--out", dir, "--torre", "/no/such/torre"}, 1, "cannot run"},
  };
  // Must exist before the loop: a folder below a regular file cannot be made, which is what the
  // fourth case relies on.
  std::ofstream(out.path() / "file") << "a file, not a folder";
  for (const Case& c : cases) {
    const auto run = Balance(c.args);
    EXPECT_EQ(run.exitCode, c.status) << c.says << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace torre::balance
