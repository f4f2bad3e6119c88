/*
 * Writes the level rows out as CSV, JSON, gnuplot input and an HTML page. Each writer opens its
 * file through OpenForWriting and ends with Close, so a file that cannot be written throws.
 * Trouble with gnuplot itself comes back from DrawPlots as text instead, and WritePage needs that
 * text, so the plots must be drawn before the page. Figures that may be absent go through small
 * helpers that pick each format's own mark for a missing value: an empty field, null or a question
 * mark.
 */
#include "report_files.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "process.h"

namespace torre::balance {
namespace {

std::ofstream OpenForWriting(const std::filesystem::path& file) {
  std::ofstream out(file);
  if (!out) throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
  return out;
}

// Output is buffered, so a full disk may show only when the file is closed. An earlier failed
// write also leaves the stream in a failed state, so this one check covers everything written to
// it. Leaving it to the destructor would lose the error.
void Close(std::ofstream& out, const std::filesystem::path& file) {
  out.close();
  if (!out) throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
}

std::string Fixed(double value, int decimals) {
  char text[64];
  // snprintf cuts a value too long for the buffer rather than writing past it.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// An empty field keeps "no figure" apart from a real 0.
std::string OrEmpty(const std::optional<double>& value, int decimals) {
  return value ? Fixed(*value, decimals) : "";
}

// A default-constructed json value is null.
nlohmann::json OrNull(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json();
}

// gnuplot reads "?" as a missing point: a level never completed leaves a break in the curve.
std::string OrMissing(const std::optional<double>& value) {
  return value ? Fixed(*value, 3) : "?";
}

// Normal levels make the curve; easy and bonus levels (rests between them, by design)
// are points of their own.
constexpr const char* kPlotScript = R"(set datafile separator whitespace
set datafile missing '?'
set terminal png size 1000,560 font ',11'
set grid
set key top left
set xlabel 'level'
set output 'difficulty.png'
set title 'Attempts to complete each level (the bot at the stated skill)'
set ylabel 'attempts to complete'
set logscale y
set yrange [0.8:*]
set y2label 'deaths per ring, normal levels'
set ytics nomirror
set y2tics
set y2range [0:*]
plot 'curves.dat' index 0 using 1:2 with linespoints lw 2 pt 7 title 'normal levels', \
     '' index 1 using 1:2 with points pt 6 ps 1.2 title 'easy and bonus levels', \
     5 with lines dt 3 lc rgb 'gray40' title 'about 5 by level 30', \
     '' index 0 using 1:3 axes x1y2 with lines lw 1 dt 2 title 'deaths per ring (right)'
set output 'economy.png'
unset logscale y
set yrange [0:*]
set title 'Time per attempt and stars per hour'
set ylabel 'seconds per attempt'
set y2label 'stars per hour'
plot 'curves.dat' index 0 using 1:4 with linespoints lw 2 pt 7 title 'mean time, normal levels', \
     '' index 0 using 1:5 with lines lw 1 dt 2 title '90th percentile time, normal levels', \
     '' index 0 using 1:6 axes x1y2 with linespoints pt 5 title 'stars per hour, normal levels (right)', \
     '' index 1 using 1:6 axes x1y2 with points pt 4 title 'stars per hour, easy and bonus levels (right)'
)";

}  // namespace

// The CSV header and the page's table header both come from this list, while the cells are written
// by hand in WriteCsv and WritePage. A column added or moved here needs the same change in both.
// The list is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<std::string>& CsvColumns() {
  static const std::vector<std::string> columns{
      "level",           "kind",         "attempts",    "completions",    "attempts_to_complete", "deaths",
      "deaths_per_ring", "mean_seconds", "p90_seconds", "second_chances", "stars_per_hour"};
  return columns;
}

void WriteCsv(const std::filesystem::path& file, const std::vector<LevelRow>& rows) {
  std::ofstream out = OpenForWriting(file);
  for (std::size_t i = 0; i < CsvColumns().size(); ++i) out << (i ? "," : "") << CsvColumns()[i];
  out << "\n";
  for (const LevelRow& r : rows) {
    // Fields go out without quotes, which relies on the kind holding no comma, quote or line
    // break. The order must match CsvColumns.
    out << r.level << ',' << r.kind << ',' << r.attempts << ',' << r.completions << ','
        << OrEmpty(r.attemptsToComplete, 2) << ',' << r.deaths << ',' << Fixed(r.deathsPerRing, 4) << ','
        << Fixed(r.meanSeconds, 1) << ',' << Fixed(r.p90Seconds, 1) << ',' << r.secondChances << ','
        << OrEmpty(r.starsPerHour, 0) << "\n";
  }
  Close(out, file);
}

void WriteJson(const std::filesystem::path& file, const std::vector<LevelRow>& rows, const ReportSettings& settings) {
  // The ordered variant keeps the keys as they are set here; plain json would sort them by name.
  nlohmann::ordered_json root;
  root["attempts_per_level"] = settings.attemptsPerLevel;
  root["bot"] = {{"reaction_seconds", settings.reactionSeconds}, {"aim_error_degrees", settings.aimErrorDegrees}};
  root["wall_seconds"] = settings.wallSeconds;
  root["levels"] = nlohmann::ordered_json::array();
  for (const LevelRow& r : rows) {
    nlohmann::ordered_json level;
    level["level"] = r.level;
    level["kind"] = r.kind;
    level["attempts"] = r.attempts;
    level["completions"] = r.completions;
    // The JSON gets the figures unrounded, and the deaths by ring as well, which the CSV leaves
    // out.
    level["attempts_to_complete"] = OrNull(r.attemptsToComplete);
    level["deaths"] = r.deaths;
    level["deaths_per_ring"] = r.deathsPerRing;
    level["deaths_by_ring"] = r.deathsByRing;
    level["mean_seconds"] = r.meanSeconds;
    level["p90_seconds"] = r.p90Seconds;
    level["second_chances"] = r.secondChances;
    level["stars_per_hour"] = OrNull(r.starsPerHour);
    root["levels"].push_back(level);
  }
  // Opened only once the document is built, so an exception while building it leaves an earlier
  // file as it was.
  std::ofstream out = OpenForWriting(file);
  out << root.dump(2) << "\n";
  Close(out, file);
}

// Writes the data and the script, then runs gnuplot on them. The inner block ends with both files
// closed, so gnuplot finds them complete.
std::string DrawPlots(const std::filesystem::path& dir, const std::vector<LevelRow>& rows) {
  {
    // Two blocks: the normal levels (the curve), then the others, each in level order;
    // a block never empty, so that gnuplot always has both to read.
    std::ofstream data = OpenForWriting(dir / "curves.dat");
    data << "# level attempts_to_complete deaths_per_ring mean_seconds p90_seconds stars_per_hour\n";
    for (const bool normal : {true, false}) {
      bool any = false;
      for (const LevelRow& r : rows) {
        // The first pass takes the normal levels and the second takes every other kind, so a new
        // kind would join the easy and bonus points.
        if ((r.kind == "normal") != normal) continue;
        any = true;
        // The plot script picks these columns by position: 2 is attempts to complete, 3 deaths per
        // ring, 4 the mean time, 5 the 90th percentile and 6 stars per hour. Moving one here
        // without the script would draw the wrong figure under the old title.
        data << r.level << ' ' << OrMissing(r.attemptsToComplete) << ' ' << Fixed(r.deathsPerRing, 4) << ' '
             << Fixed(r.meanSeconds, 2) << ' ' << Fixed(r.p90Seconds, 2) << ' ' << OrMissing(r.starsPerHour) << "\n";
      }
      if (!any && !rows.empty()) data << rows.front().level << " ? ? ? ? ?\n";
      // Two blank lines end a data set in gnuplot, and the script's "index 0" and "index 1" count
      // these sets. A single blank line would only interrupt the curve.
      data << "\n\n";
    }
    Close(data, dir / "curves.dat");
    std::ofstream script = OpenForWriting(dir / "curves.gp");
    script << kPlotScript;  // relative names: gnuplot runs in `dir`
    Close(script, dir / "curves.gp");
  }
  // The script names its files without a folder, so gnuplot has to run in dir. Its messages are
  // appended to the log, which can therefore hold those of earlier runs too.
  const ProcessResult gnuplot = RunProgram("gnuplot", {"curves.gp"}, {dir / "gnuplot.log", dir});
  if (!gnuplot.started) return "gnuplot is not installed (scripts/deps.sh installs gnuplot-nox)";
  if (gnuplot.exitStatus != 0) {
    return "gnuplot failed with status " + std::to_string(gnuplot.exitStatus) + " (see gnuplot.log)";
  }
  return {};
}

void WritePage(const std::filesystem::path& dir, const std::vector<LevelRow>& rows, const ReportSettings& settings,
               const std::string& plotProblem) {
  std::ofstream page = OpenForWriting(dir / "index.html");
  page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Torre balance report</title>\n"
          "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
          "td,th{border:1px solid #bbb;padding:2px 8px;text-align:right}</style></head><body>\n"
          "<h1>Torre balance report</h1>\n<p>The bot played "
       << settings.attemptsPerLevel << " attempts per level, each from the level's start on a fresh data folder, "
       << "with a reaction time of " << Fixed(settings.reactionSeconds, 2) << " s and an aim error of up to "
       << Fixed(settings.aimErrorDegrees, 1) << " degrees; the report took " << Fixed(settings.wallSeconds, 0)
       << " s. <a href=\"balance.csv\">CSV</a>, <a href=\"balance.json\">JSON</a>.</p>\n";
  // The images are linked by relative names, so the folder can be moved as a whole. When there was
  // a problem the tags are left out, even if images from an earlier run still lie in the folder.
  if (plotProblem.empty()) {
    page << "<p><img src=\"difficulty.png\" alt=\"attempts to complete per level\"></p>\n"
            "<p><img src=\"economy.png\" alt=\"time per attempt and stars per hour\"></p>\n";
  } else {
    page << "<p>No plots: " << plotProblem << ".</p>\n";
  }
  page << "<table><tr>";
  for (const std::string& column : CsvColumns()) page << "<th>" << column << "</th>";
  page << "</tr>\n";
  for (const LevelRow& r : rows) {
    // The cells follow CsvColumns, as the header above does. Unlike the CSV, the page spells out
    // "never" for a level without a completion and shows deaths per ring to three decimals instead
    // of four.
    page << "<tr><td>" << r.level << "</td><td>" << r.kind << "</td><td>" << r.attempts << "</td><td>" << r.completions
         << "</td><td>" << (r.attemptsToComplete ? Fixed(*r.attemptsToComplete, 2) : "never") << "</td><td>" << r.deaths
         << "</td><td>" << Fixed(r.deathsPerRing, 3) << "</td><td>" << Fixed(r.meanSeconds, 1) << "</td><td>"
         << Fixed(r.p90Seconds, 1) << "</td><td>" << r.secondChances << "</td><td>" << OrEmpty(r.starsPerHour, 0)
         << "</td></tr>\n";
  }
  page << "</table>\n</body></html>\n";
  Close(page, dir / "index.html");
}

}  // namespace torre::balance
