#pragma once
// What a file's place in the data folder can hold besides the file: made inside the
// test's own folder (device nodes with mknod there, never the system's), with a
// fingerprint to show afterwards that nothing was touched.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace torre::testing {

enum class Thing {
  Nothing,
  RegularFile,
  LinkToRegularFile,
  Device,
  Fifo,
  Folder,
  DanglingLink,
  LinkLoop,
  LinkToDevice,
  LinkToFifo,
  LinkToFolder,
};

struct ThingCase {
  const char* name;
  Thing thing;
  bool aSaveGoesThere;  // nothing, or a regular file (also through a link)
};

inline const std::vector<ThingCase>& EveryThing() {
  static const std::vector<ThingCase> cases = {
      {"nothing", Thing::Nothing, true},
      {"a regular file", Thing::RegularFile, true},
      {"a link to a regular file", Thing::LinkToRegularFile, true},
      {"a device", Thing::Device, false},
      {"a FIFO", Thing::Fifo, false},
      {"a folder", Thing::Folder, false},
      {"a dangling link", Thing::DanglingLink, false},
      {"a loop of links", Thing::LinkLoop, false},
      {"a link to a device", Thing::LinkToDevice, false},
      {"a link to a FIFO", Thing::LinkToFifo, false},
      {"a link to a folder", Thing::LinkToFolder, false},
  };
  return cases;
}

// Everything but nothing and regular files: what no save may ever write over.
inline std::vector<ThingCase> ThingsASaveNeverWritesOver() {
  std::vector<ThingCase> cases;
  for (const ThingCase& c : EveryThing()) {
    if (!c.aSaveGoesThere) cases.push_back(c);
  }
  return cases;
}

// Puts `thing` at `place`; what a link leads to goes into a folder "elsewhere" beside
// it. False when device nodes cannot be made here (not root, a container without
// mknod): the caller skips, saying so.
inline bool Make(Thing thing, const std::filesystem::path& place) {
  const std::filesystem::path elsewhere = place.parent_path() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  const std::filesystem::path target = elsewhere / place.filename();
  const auto device = [](const std::filesystem::path& at) {
    // The null device's numbers, in our own folder: writes to it vanish, nothing else.
    return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  };
  switch (thing) {
    case Thing::Nothing: return true;
    case Thing::RegularFile: std::ofstream(place, std::ios::binary) << "someone's bytes"; return true;
    case Thing::LinkToRegularFile:
      std::ofstream(target, std::ios::binary) << "someone's bytes";
      std::filesystem::create_symlink(target, place);
      return true;
    case Thing::Device: return device(place);
    case Thing::Fifo: return ::mkfifo(place.c_str(), 0600) == 0;
    case Thing::Folder:
      std::filesystem::create_directory(place);
      std::ofstream(place / "inside") << "x";
      return true;
    case Thing::DanglingLink: std::filesystem::create_symlink(elsewhere / "nowhere", place); return true;
    case Thing::LinkLoop:
      std::filesystem::create_symlink(place.filename().string() + ".other", place);
      std::filesystem::create_symlink(place.filename(), place.string() + ".other");
      return true;
    case Thing::LinkToDevice:
      if (!device(target)) return false;
      std::filesystem::create_symlink(target, place);
      return true;
    case Thing::LinkToFifo:
      ::mkfifo(target.c_str(), 0600);
      std::filesystem::create_symlink(target, place);
      return true;
    case Thing::LinkToFolder:
      std::filesystem::create_directory(target);
      std::filesystem::create_symlink(target, place);
      return true;
  }
  return false;
}

// What stands at `place` and every step it leads to: the kind, inode and device numbers,
// a link's text and a regular file's bytes, a folder's names.
inline std::string Fingerprint(const std::filesystem::path& place) {
  std::string print;
  std::filesystem::path at = place;
  for (int hop = 0; hop < 8; ++hop) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) return print + "missing(" + std::to_string(errno) + ")";
    print +=
        std::to_string(info.st_mode) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_rdev) + ";";
    if (S_ISREG(info.st_mode)) {
      std::ifstream in(at, std::ios::binary);
      return print + std::string(std::istreambuf_iterator<char>(in), {});
    }
    if (S_ISDIR(info.st_mode)) {
      for (const auto& entry : std::filesystem::directory_iterator(at)) print += entry.path().filename().string() + ",";
      return print;
    }
    if (!S_ISLNK(info.st_mode)) return print;
    const std::filesystem::path next = std::filesystem::read_symlink(at);
    print += next.string() + ";";
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return print;
}

}  // namespace torre::testing
