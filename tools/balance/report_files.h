#pragma once
// The balance report's files: the table (CSV and JSON), the curves (PNG, drawn by
// gnuplot) and a page that shows them.
#include <filesystem>
#include <string>
#include <vector>

#include "level_stats.h"

namespace torre::balance {

// What the attempts were played with, written into the JSON and the page.
struct ReportSettings {
  int attemptsPerLevel = 0;
  float reactionSeconds = 0;
  float aimErrorDegrees = 0;
  double wallSeconds = 0;
};

// The CSV columns, in order.
[[nodiscard]] const std::vector<std::string>& CsvColumns();

void WriteCsv(const std::filesystem::path& file, const std::vector<LevelRow>& rows);
void WriteJson(const std::filesystem::path& file, const std::vector<LevelRow>& rows, const ReportSettings& settings);

// Draws difficulty.png and economy.png into `dir` with gnuplot. Returns an empty string,
// or why there are no plots (gnuplot missing or failing).
[[nodiscard]] std::string DrawPlots(const std::filesystem::path& dir, const std::vector<LevelRow>& rows);

// index.html: the settings, the plots (or why there are none) and the table.
void WritePage(const std::filesystem::path& dir, const std::vector<LevelRow>& rows, const ReportSettings& settings,
               const std::string& plotProblem);

}  // namespace torre::balance
