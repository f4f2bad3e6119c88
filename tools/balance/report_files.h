#pragma once
// The balance report's files: the table (CSV and JSON), the curves (PNG, drawn by
// gnuplot) and a page that shows them. Every file is written under a temporary name and
// renamed into place, so a failed write leaves the previous report whole.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "level_range.h"
#include "level_stats.h"
#include "provenance.h"

namespace torre::balance {

// An attempt the game did not play, and why.
struct FailedAttempt {
  int level = 0;
  int attempt = 0;  // 0-based within its level
  std::uint64_t seed = 0;
  std::string reason;
};

// What the attempts were played with, written into the JSON and the page.
struct ReportSettings {
  int attemptsPerLevel = 0;
  float reactionSeconds = 0;
  float aimErrorDegrees = 0;
  std::uint64_t seed = 0;
  std::string ads;
  Provenance provenance;
  double wallSeconds = 0;  // on the page only: the JSON is the same for the same arguments
};

// Writes `text` to `file` through a temporary file in the same folder, flushed and
// renamed over it. Throws std::system_error naming the file.
void ReplaceFile(const std::filesystem::path& file, const std::string& text);

// The CSV columns, in order.
[[nodiscard]] const std::vector<std::string>& CsvColumns();

void WriteCsv(const std::filesystem::path& file, const std::vector<LevelRow>& rows);
void WriteJson(const std::filesystem::path& file, const std::vector<LevelRow>& rows, const ReportSettings& settings,
               const std::vector<FailedAttempt>& failed);

// Draws difficulty.png and economy.png into `dir` with gnuplot. Returns an empty string,
// or why there are no plots (no normal level to draw, gnuplot missing or failing).
[[nodiscard]] std::string DrawPlots(const std::filesystem::path& dir, const std::vector<LevelRow>& rows,
                                    int attemptsPerLevel);

// index.html: the settings, the plots (or why there are none), the table and the failures.
void WritePage(const std::filesystem::path& dir, const std::vector<LevelRow>& rows, const ReportSettings& settings,
               const std::vector<FailedAttempt>& failed, const std::string& plotProblem);

}  // namespace torre::balance
