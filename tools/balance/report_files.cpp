/*
 * Turns a report's per-level rows into a CSV table, a JSON record, two gnuplot pictures and an
 * HTML page. The writers build their whole text in memory and hand it to ReplaceFile, so trouble
 * while formatting leaves an existing file untouched. Plots are drawn in a scratch folder, and the
 * reason for having none is passed on to the page, so drawing comes before the page. Rows must be
 * in ascending level order, because the plots take their x range from the first and last row. The
 * CSV and the page share one list of column names and must fill their cells in its order.
 */
#include "report_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "process.h"

namespace torre::balance {
namespace {

// Rounds to the given decimals: 2.346 with 2 gives "2.35". snprintf stays within the 64 bytes, so
// a longer number would be cut to 63 characters.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A missing value becomes an empty cell, which a reader can tell from a measured 0.
std::string OrEmpty(const std::optional<double>& value, int decimals) {
  return value ? Fixed(*value, decimals) : "";
}

// A default-built json is null, so a missing value keeps its key in the output and stays distinct
// from 0.
nlohmann::json OrNull(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json();
}

// Looks at each input character once, so the ampersands it adds are not escaped again. Single
// quotes pass through: the result suits element text and double-quoted attributes, not
// single-quoted ones.
std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Attempts to complete, in gnuplot's terms: the y axis reaches `top` and levels never
// completed are drawn just under it, above every level that was.
double PlotTop(const std::vector<LevelRow>& rows, int attemptsPerLevel) {
  // Starting from the attempts played leaves room even when no level was completed. With 50
  // attempts a level and a worst figure of 80, the highest is 80 and the top 160.
  double highest = attemptsPerLevel;
  for (const LevelRow& r : rows) highest = std::max(highest, r.attemptsToComplete.value_or(0));
  return highest * 2;
}

// Normal levels make the curve; easy and bonus levels (rests between them, by design)
// are points of their own; levels never completed sit at the top, marked, and break the
// curve instead of being bridged by it.
std::string PlotScript(const LevelRange& levels, double top, int attemptsPerLevel, bool showsLevel30) {
  std::ostringstream s;
  // Half a level of margin keeps the end points off the frame and gives a single level a range
  // with some width: levels 7 to 7 give 6.5 to 7.5.
  s << "set datafile separator whitespace\n"
    << "set xrange [" << Fixed(levels.first - 0.5, 1) << ":" << Fixed(levels.last + 0.5, 1)
    << "]\n"
       "set terminal png size 1000,600 font ',11'\n"
       "set grid\n"
       "set key below horizontal\n"
       "set xlabel 'level'\n"
       "set output 'difficulty.png'\n"
       "set title 'Attempts to complete each level (the bot at the stated skill)'\n"
       "set ylabel 'attempts to complete'\n"
       "set logscale y\n"
       "set ytics (1, 1.5, 2, 3, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 100000)\n"
    << "set yrange [0.8:" << Fixed(top, 1) << "]\n"
    << "set y2label 'deaths per ring, normal levels'\n"
       "set ytics nomirror\n"
       "set y2tics\n"
       "set xtics nomirror\n"
       "set y2range [0:*]\n"
       "plot 'curves.dat' index 0 using 1:2 with linespoints lw 2 pt 7 title 'normal levels', \\\n"
       "     '' index 1 using 1:2 with points pt 6 ps 1.2 title 'easy and bonus levels', \\\n"
       "     '' index 2 using 1:2 with points pt 9 ps 1.6 lc rgb 'red' title 'never completed in "
    << attemptsPerLevel << " attempts (drawn at the top)', \\\n";
  s << "     '' index 0 using 1:3 axes x1y2 with lines lw 1 dt 2 title 'deaths per ring (right)'";
  // A target for one level, so one point: inline data, last (a later '' would mean '-').
  if (showsLevel30) {
    // The inline data follows the end of the plot command: one point at x 30, y 5, closed by a
    // line holding only "e".
    s << ", \\\n     '-' using 1:2 with points pt 3 ps 2.5 lc rgb 'gray30' title 'target: about 5 attempts at level 30'"
         "\n30 5\ne";
  }
  s << "\n";
  // gnuplot keeps its settings from one plot to the next, so the second picture must undo the log
  // scale, the fixed tics and the y range, and rename both vertical axes. The x range, grid and
  // key carry over.
  s << "set output 'economy.png'\n"
       "unset logscale y\n"
       "set ytics auto\n"
       "set yrange [0:*]\n"
       "set title 'Time per attempt and what levels pay for their coins'\n"
       "set ylabel 'seconds per attempt'\n"
       "set y2label 'coin stars per hour'\n"
       "plot 'curves.dat' index 0 using 1:4 with linespoints lw 2 pt 7 title 'mean time, normal levels', \\\n"
       "     '' index 0 using 1:5 with lines lw 1 dt 2 title '90th percentile time, normal levels', \\\n"
       "     '' index 0 using 1:6 axes x1y2 with linespoints pt 5 title 'coin stars per hour, normal levels (right)', "
       "\\\n"
       "     '' index 1 using 1:6 axes x1y2 with points pt 4 title 'coin stars per hour, easy and bonus levels "
       "(right)'\n";
  return s.str();
}

// The column order is a contract with PlotScript, whose "using" clauses pick columns by number: 2
// is attempts, 3 deaths per ring, 4 and 5 the times, 6 the coin rate. Moving a column here means
// renumbering them there.
std::string CurveData(const std::vector<LevelRow>& rows, double top) {
  std::ostringstream data;
  data << "# level attempts_to_complete deaths_per_ring mean_seconds p90_seconds coin_stars_per_hour\n";
  // The height y is passed in because a level never completed has no figure of its own. A missing
  // coin rate is written as 0 so that the line keeps its six columns.
  const auto line = [&](const LevelRow& r, double y) {
    data << r.level << ' ' << Fixed(y, 3) << ' ' << Fixed(r.deathsPerRing, 4) << ' ' << Fixed(r.meanSeconds, 2) << ' '
         << Fixed(r.p90Seconds, 2) << ' ' << Fixed(r.coinStarsPerHour.value_or(0), 3) << "\n";
  };
  // Index 0: completed normal levels, a blank line (a break in the curve) at each other.
  for (const LevelRow& r : rows) {
    if (r.kind != "normal") continue;
    if (r.attemptsToComplete) {
      line(r, *r.attemptsToComplete);
    } else {
      data << "\n";
    }
  }
  // gnuplot needs every block to hold a point: an empty one is a point off the axes.
  const std::string none = "-1 -1 0 0 0 0\n";
  data << none << "\n\n";
  for (const LevelRow& r : rows) {
    if (r.kind != "normal" && r.attemptsToComplete) line(r, *r.attemptsToComplete);
  }
  data << none << "\n\n";
  for (const LevelRow& r : rows) {
    // PlotTop returns at least twice the highest completed figure, so dividing by 1.3 still lands
    // above every completed level: a highest of 50 gives a top of 100 and a height of 76.9. Levels
    // of any kind can appear here, but a row whose attempts count is 0 is left out.
    if (!r.attemptsToComplete && r.attempts > 0) line(r, top / 1.3);
  }
  data << none;
  return data.str();
}

}  // namespace

// The order is write, flush, close, rename. The target's name moves to the new file only once its
// data has been flushed, so a reader finds the old text or the whole new one. A failure on the way
// removes the temporary file before throwing. Empty text skips the loop and gives an empty file.
void ReplaceFile(const std::filesystem::path& file, const std::string& text) {
  // The temporary file shares the target's folder because rename works only within one file
  // system. A bare name such as balance.csv has no parent path, so the current folder is used.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  // mkstemp makes a new file of ours (never through a link left in the folder).
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
  // Takes the error as an argument, so errno is read before close and unlink can overwrite it.
  const auto fail = [&](int error) {
    close(fd);
    unlink(temporary.c_str());
    throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
  };
  // mkstemp creates the file for its owner alone (0600); this lets other users read the report.
  // fchmod does not apply the umask.
  fchmod(fd, 0644);
  for (std::size_t written = 0; written < text.size();) {
    // write may accept fewer bytes than offered, so the loop advances by what was taken and offers
    // the rest.
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno and could repeat forever, so it is reported as a full disk.
    if (n <= 0) fail(n < 0 ? errno : ENOSPC);
    written += static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) fail(errno);
  // close can be the first call to report a failed write. This does not go through fail, which
  // would close the descriptor a second time.
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
  }
}

// A new column needs a cell at the same position in both WriteCsv and WritePage, since nothing
// checks that names and cells match. WriteJson names its own keys and does not use this list.
const std::vector<std::string>& CsvColumns() {
  static const std::vector<std::string> columns{"level",
                                                "kind",
                                                "attempts",
                                                "completions",
                                                "attempts_to_complete",
                                                "abandoned",
                                                "failed",
                                                "deaths",
                                                "deaths_per_ring",
                                                "mean_seconds",
                                                "p90_seconds",
                                                "second_chances",
                                                "coin_stars_per_hour"};
  return columns;
}

void WriteCsv(const std::filesystem::path& file, const std::vector<LevelRow>& rows) {
  std::ostringstream out;
  for (std::size_t i = 0; i < CsvColumns().size(); ++i) out << (i ? "," : "") << CsvColumns()[i];
  out << "\n";
  for (const LevelRow& r : rows) {
    // Cells go out unquoted, so kind must not contain a comma or a line break.
    out << r.level << ',' << r.kind << ',' << r.attempts << ',' << r.completions << ','
        << OrEmpty(r.attemptsToComplete, 2) << ',' << r.abandoned << ',' << r.failed << ',' << r.deaths << ','
        << Fixed(r.deathsPerRing, 4) << ',' << Fixed(r.meanSeconds, 1) << ',' << Fixed(r.p90Seconds, 1) << ','
        << r.secondChances << ',' << OrEmpty(r.coinStarsPerHour, 0) << "\n";
  }
  ReplaceFile(file, out.str());
}

void WriteJson(const std::filesystem::path& file, const std::vector<LevelRow>& rows, const ReportSettings& settings,
               const std::vector<FailedAttempt>& failed) {
  // ordered_json keeps keys in the order they are added, where plain json would sort them by name.
  nlohmann::ordered_json root;
  root["game_version"] = settings.provenance.gameVersion;
  root["ring_file"] = {{"path", settings.provenance.ringFile.string()},
                       {"from", settings.provenance.ringFileFrom},
                       {"sha256", settings.provenance.ringFileSha256}};
  root["seed"] = settings.seed;
  root["ads"] = settings.ads;
  root["attempts_per_level"] = settings.attemptsPerLevel;
  root["bot"] = {{"reaction_seconds", settings.reactionSeconds}, {"aim_error_degrees", settings.aimErrorDegrees}};
  root["levels"] = nlohmann::ordered_json::array();
  for (const LevelRow& r : rows) {
    nlohmann::ordered_json level;
    level["level"] = r.level;
    level["kind"] = r.kind;
    level["attempts"] = r.attempts;
    level["completions"] = r.completions;
    level["attempts_to_complete"] = OrNull(r.attemptsToComplete);
    level["abandoned"] = r.abandoned;
    level["failed"] = r.failed;
    level["deaths"] = r.deaths;
    level["deaths_per_ring"] = r.deathsPerRing;
    // The deaths ring by ring are written only here; the CSV and the page give the total and the
    // rate.
    level["deaths_by_ring"] = r.deathsByRing;
    level["mean_seconds"] = r.meanSeconds;
    level["p90_seconds"] = r.p90Seconds;
    level["second_chances"] = r.secondChances;
    level["coin_stars_per_hour"] = OrNull(r.coinStarsPerHour);
    root["levels"].push_back(level);
  }
  root["failed"] = nlohmann::ordered_json::array();
  for (const FailedAttempt& f : failed) {
    root["failed"].push_back({{"level", f.level}, {"attempt", f.attempt}, {"seed", f.seed}, {"reason", f.reason}});
  }
  // dump throws on text that is not valid UTF-8, and it runs before ReplaceFile, so the previous
  // file survives that.
  ReplaceFile(file, root.dump(2) + "\n");
}

std::string DrawPlots(const std::filesystem::path& dir, const std::vector<LevelRow>& rows, int attemptsPerLevel) {
  const bool anyNormal = std::any_of(rows.begin(), rows.end(), [](const LevelRow& r) { return r.kind == "normal"; });
  // This covers the empty case too, so front() and back() below have at least one row to return.
  if (!anyNormal || rows.empty()) {
    return "the levels played hold no normal level, and the curve is drawn over normal levels (easy and bonus "
           "levels are rests between them)";
  }
  const double top = PlotTop(rows, attemptsPerLevel);
  // Rows from level 1 to 40 get the target point; rows from 31 to 60 do not.
  const bool showsLevel30 = rows.front().level <= 30 && rows.back().level >= 30;
  // gnuplot draws in a folder of our own; the pictures are moved into place when whole.
  std::string scratch = (dir / ".plots-XXXXXX").string();
  if (!mkdtemp(scratch.data())) return "no folder for gnuplot in " + dir.string();
  const std::filesystem::path work = scratch;
  std::string problem;
  try {
    ReplaceFile(work / "curves.dat", CurveData(rows, top));
    ReplaceFile(work / "curves.gp",
                PlotScript({rows.front().level, rows.back().level}, top, attemptsPerLevel, showsLevel30));
    const ProcessResult gnuplot = RunProgram("gnuplot", {"curves.gp"}, {work / "gnuplot.log", work, 120});
    if (!gnuplot.started) {
      problem = "gnuplot is not installed (scripts/deps.sh installs gnuplot-nox)";
    } else if (gnuplot.exitStatus != 0 || gnuplot.timedOut) {
      // The log would vanish with the scratch folder, so it is copied out first. A failed copy is
      // ignored and gnuplot's own failure is still reported.
      std::error_code ignored;
      std::filesystem::copy_file(work / "gnuplot.log", dir / "gnuplot.log",
                                 std::filesystem::copy_options::overwrite_existing, ignored);
      problem = "gnuplot failed with status " + std::to_string(gnuplot.exitStatus) + " (see gnuplot.log)";
    } else {
      // The data and the script are kept beside the pictures; as they use bare file names, running
      // gnuplot on curves.gp in that folder draws the pictures again.
      for (const char* name : {"curves.dat", "curves.gp", "difficulty.png", "economy.png"}) {
        std::filesystem::rename(work / name, dir / name);
      }
    }
  } catch (const std::exception& e) {
    // A failed write or rename becomes the returned reason, so the clean-up below still runs and
    // the page can print it.
    problem = e.what();
  }
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return problem;
}

// Expects plotProblem to be what DrawPlots returned for the same dir. The links are relative, so
// the tables must be stored in dir as balance.csv and balance.json.
void WritePage(const std::filesystem::path& dir, const std::vector<LevelRow>& rows, const ReportSettings& settings,
               const std::vector<FailedAttempt>& failed, const std::string& plotProblem) {
  std::ostringstream page;
  const Provenance& p = settings.provenance;
  page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Torre balance report</title>\n"
          "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
          "td,th{border:1px solid #bbb;padding:2px 8px;text-align:right}</style></head><body>\n"
          "<h1>Torre balance report</h1>\n<p>"
       << HtmlEscaped(p.gameVersion) << ", ring data " << HtmlEscaped(p.ringFile.string()) << " ("
       << HtmlEscaped(p.ringFileFrom) << ", SHA-256 " << (p.ringFileSha256.empty() ? "unreadable" : p.ringFileSha256)
       << "). The bot played " << settings.attemptsPerLevel
       << " attempts per level, each from the level's start on a fresh installation's data, with a reaction time of "
       << Fixed(settings.reactionSeconds, 2) << " s and an aim error of up to " << Fixed(settings.aimErrorDegrees, 1)
       << " degrees, ads '" << HtmlEscaped(settings.ads) << "', seed " << settings.seed << "; the report took "
       << Fixed(settings.wallSeconds, 0)
       << " s. <a href=\"balance.csv\">CSV</a>, <a href=\"balance.json\">JSON</a>.</p>\n";
  // Pictures of an earlier report may remain in dir after a failed drawing; going by the message
  // keeps them off this page.
  if (plotProblem.empty()) {
    page << "<p><img src=\"difficulty.png\" alt=\"attempts to complete per level\"></p>\n"
            "<p><img src=\"economy.png\" alt=\"time per attempt and coin stars per hour\"></p>\n";
  } else {
    page << "<p>No plots: " << HtmlEscaped(plotProblem) << ".</p>\n";
  }
  page << "<table><tr>";
  for (const std::string& column : CsvColumns()) page << "<th>" << column << "</th>";
  page << "</tr>\n";
  for (const LevelRow& r : rows) {
    // Cells match the header by position alone. A level without a completion figure reads "never"
    // here, where the CSV leaves the cell empty.
    page << "<tr><td>" << r.level << "</td><td>" << r.kind << "</td><td>" << r.attempts << "</td><td>" << r.completions
         << "</td><td>" << (r.attemptsToComplete ? Fixed(*r.attemptsToComplete, 2) : "never") << "</td><td>"
         << r.abandoned << "</td><td>" << r.failed << "</td><td>" << r.deaths << "</td><td>"
         << Fixed(r.deathsPerRing, 3) << "</td><td>" << Fixed(r.meanSeconds, 1) << "</td><td>" << Fixed(r.p90Seconds, 1)
         << "</td><td>" << r.secondChances << "</td><td>" << OrEmpty(r.coinStarsPerHour, 0) << "</td></tr>\n";
  }
  page << "</table>\n";
  if (!failed.empty()) {
    page << "<h2>Attempts the game did not play</h2>\n<ul>\n";
    for (const FailedAttempt& f : failed) {
      // People count from 1, so attempt 0 is shown as attempt 1; the JSON keeps the 0-based
      // number.
      page << "<li>level " << f.level << ", attempt " << f.attempt + 1 << " (seed " << f.seed
           << "): " << HtmlEscaped(f.reason) << "</li>\n";
    }
    page << "</ul>\n";
  }
  page << "</body></html>\n";
  ReplaceFile(dir / "index.html", page.str());
}

}  // namespace torre::balance
