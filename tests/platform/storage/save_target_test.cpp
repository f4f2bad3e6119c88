#include "platform/storage/save_target.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/temp_dir.h"
#include "platform/storage/things_in_place.h"

namespace platform {
namespace {

using torre::testing::EveryThing;
using torre::testing::Thing;

// Every kind of thing in a save's place: what the look says, and what a save does
// there. A save replaces a regular file (also through a link) or makes one; it leaves
// anything else as it stood and fails. Before, a write through a link to a device
// renamed a regular file over the device.
TEST(SaveTarget, ASaveWritesOnlyWhereNothingOrARegularFileStands) {
  const std::vector<SaveTargetKind> kinds = {
      SaveTargetKind::Missing, SaveTargetKind::Regular, SaveTargetKind::Regular,      SaveTargetKind::Device,
      SaveTargetKind::Fifo,    SaveTargetKind::Folder,  SaveTargetKind::DanglingLink, SaveTargetKind::LinkLoop,
      SaveTargetKind::Device,  SaveTargetKind::Fifo,    SaveTargetKind::Folder,
  };
  ASSERT_EQ(kinds.size(), EveryThing().size());
  const std::array<std::uint8_t, 3> bytes{1, 2, 3};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const torre::testing::ThingCase& c = EveryThing()[i];
    SCOPED_TRACE(c.name);
    torre::testing::TempDir dir;
    const std::filesystem::path place = dir.path() / "game_data.dat";
    if (!torre::testing::Make(c.thing, place)) GTEST_SKIP() << "device nodes cannot be made here (mknod refused)";
    const SaveTarget target = InspectSaveTarget(place);
    EXPECT_EQ(target.kind, kinds[i]);
    EXPECT_EQ(target.writable(), c.aSaveGoesThere) << target.Describe();
    const bool link = c.thing == Thing::LinkToRegularFile || c.thing == Thing::DanglingLink ||
                      c.thing == Thing::LinkLoop || c.thing == Thing::LinkToDevice || c.thing == Thing::LinkToFifo ||
                      c.thing == Thing::LinkToFolder;
    EXPECT_EQ(target.throughLink, link);

    const std::string before = torre::testing::Fingerprint(place);
    if (c.aSaveGoesThere) {
      AtomicWriteFile(place, bytes);
      EXPECT_EQ(ReadFileBytes(place, 10), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      EXPECT_EQ(std::filesystem::is_symlink(place), link) << "a link stays a link";
      continue;
    }
    try {
      AtomicWriteFile(place, bytes);
      ADD_FAILURE() << "written over " << target.Describe();
    } catch (const std::system_error& e) {
      EXPECT_NE(std::string(e.what()).find(target.Describe()), std::string::npos) << e.what();
    }
    EXPECT_EQ(torre::testing::Fingerprint(place), before) << "left as it stood";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      files += entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    EXPECT_EQ(files, 0u) << "no temporary file left behind";
  }
}

// A place below a file is no place at all: not writable, with the reason.
TEST(SaveTarget, APlaceBelowAFileIsOutOfReach) {
  torre::testing::TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  const SaveTarget below = InspectSaveTarget(dir.path() / "file" / "game_data.dat");
  EXPECT_EQ(below.kind, SaveTargetKind::Unreachable);
  EXPECT_EQ(below.error, ENOTDIR);
  EXPECT_FALSE(below.writable());
}

}  // namespace
}  // namespace platform
