// torre-save: look into and mend the save files of a data directory.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>

#include "platform/storage/atomic_file.h"
#include "progress/nrbf/format.h"
#include "save_check.h"
#include "save_dump.h"
#include "save_edit.h"

namespace {

constexpr const char* kDescription =
    "Inspect and mend Torre's save files (MS-NRBF: game_data.dat, game_achievements.dat, game_settings.dat).\n"
    "Exit status: 0 success, 1 a file that is unreadable or not a save record, 2 a usage error or a "
    "refused edit.";

constexpr const char* kCheckHelp =
    "Check DIR's three save files and its key-value store (prefs.sqlite3). Each prints one line: ok, "
    "absent, unreadable or not a file, with what is wrong and what the game will do. A file that does not "
    "exist is reported as absent and is no fault (the game writes it on its next start); a key-value store "
    "that the game recovers on opening (a journal left by a killed copy) is ok, recoverable; a folder, FIFO, "
    "device or dangling link in a file's place is named, never opened for reading. The exit status is 0 when "
    "every file that exists reads.";

// A fault of a file's content, told with the file's name.
template <class Fn>
auto NamingTheFile(const std::string& file, Fn&& fn) {
  // Only a FormatError is reworded, into a runtime_error that main turns into status 1. Other
  // exceptions, UsageError among them, pass through unchanged and keep their own status.
  try {
    return fn();
  } catch (const torre::nrbf::FormatError& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
}

int Dump(const std::string& file) {
  // The size limit is the record reader's own default, applied while the file is read.
  auto bytes = platform::ReadFileBytes(file, torre::nrbf::Limits{}.maxInputBytes);
  // The JSON text is complete before it is printed, so a file that fails to decode leaves standard
  // output empty.
  std::cout << NamingTheFile(file, [&] { return torre::tools::DumpSaveFile(bytes); }).dump(2) << "\n";
  return 0;
}

int Check(const std::string& dir) {
  if (!std::filesystem::is_directory(dir)) throw std::runtime_error(dir + " is not a directory");
  // Once set to 1 the status stays there, while the loop goes on to print a line for the remaining
  // files. An absent file does not raise it.
  int status = 0;
  for (const auto& f : torre::tools::CheckDataDirectory(dir)) {
    switch (f.state) {
      case torre::tools::CheckedFile::State::Ok: std::cout << f.name << ": ok (" << f.detail << ")\n"; break;
      case torre::tools::CheckedFile::State::Absent: std::cout << f.name << ": absent\n"; break;
      case torre::tools::CheckedFile::State::Unreadable:
        std::cout << f.name << ": unreadable: " << f.detail << "\n";
        status = 1;
        break;
      case torre::tools::CheckedFile::State::NotAFile:
        std::cout << f.name << ": not a file: " << f.detail << "\n";
        status = 1;
        break;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(kDescription, "torre-save");
  // Exactly one subcommand must be given, which is why main can fall through to Check once dump
  // and set are ruled out.
  app.require_subcommand(1);
  std::string dumpFile;
  auto* dump = app.add_subcommand("dump", "Print FILE's record as JSON (members in file order).");
  dump->add_option("FILE", dumpFile, "a save file")->required();
  std::string setFile;
  std::vector<std::string> assignments;
  auto* set = app.add_subcommand("set",
                                 "Change members of a game_data.dat, e.g. level=30 estrellas=500, "
                                 "and write it back safely.");
  set->add_option("FILE", setFile, "a game_data.dat")->required();
  set->add_option("ASSIGNMENTS", assignments, "member=value ...")->required();
  std::string checkDir;
  auto* check = app.add_subcommand("check", kCheckHelp);
  check->add_option("DIR", checkDir, "a data directory")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, where exit prints the text and returns 0. Its various error
    // codes are all folded into 2, the status promised for a usage error.
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    if (*dump) return Dump(dumpFile);
    if (*set) {
      // The lambda returns nothing, which NamingTheFile's plain return of the call allows.
      NamingTheFile(setFile, [&] { torre::tools::SetGameDataMembers(setFile, assignments); });
      return 0;
    }
    return Check(checkDir);
  } catch (const torre::tools::UsageError& e) {
    // Handlers are tried from the top, so this one must stay above the general handler for a
    // refused edit to end with 2 rather than 1.
    std::cerr << "torre-save: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "torre-save: " << e.what() << "\n";
    return 1;
  }
}
