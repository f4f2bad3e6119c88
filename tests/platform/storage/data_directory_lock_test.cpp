#include "platform/storage/data_directory_lock.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/storage/temp_dir.h"
#include "platform/storage/things_in_place.h"

namespace platform {
namespace {

TEST(DataDirectoryLock, OneHolderAtATimeAndFreeAgainOnceItGoes) {
  torre::testing::TempDir dir;
  std::optional<DataDirectoryLock> first(std::in_place, dir.path());
  EXPECT_TRUE(first->held());
  {
    DataDirectoryLock second(dir.path());
    EXPECT_FALSE(second.held()) << "a second copy on the same folder is kept out";
    EXPECT_EQ(second.problem(), "") << "held elsewhere is no fault of the folder";
  }
  first.reset();
  DataDirectoryLock third(dir.path());
  EXPECT_TRUE(third.held()) << "the folder is free once the first copy ends";
}

// A lock file that cannot be opened and locked used to count as held, and two copies
// then played on one folder. Now it is a problem that names the file, and nothing that
// stands there is touched (a device is not even opened).
TEST(DataDirectoryLock, ALockFileThatCannotBeTakenIsAProblemNotALock) {
  for (const torre::testing::ThingCase& c : torre::testing::EveryThing()) {
    SCOPED_TRACE(c.name);
    torre::testing::TempDir dir;
    const std::filesystem::path place = dir.path() / DataDirectoryLock::kFileName;
    if (!torre::testing::Make(c.thing, place)) GTEST_SKIP() << "device nodes cannot be made here (mknod refused)";
    const std::string before = torre::testing::Fingerprint(place);
    DataDirectoryLock lock(dir.path());
    // Only a regular file of the folder's own: a link is not followed for the lock.
    const bool usable = c.thing == torre::testing::Thing::Nothing || c.thing == torre::testing::Thing::RegularFile;
    EXPECT_EQ(lock.held(), usable);
    EXPECT_EQ(lock.problem().empty(), usable) << lock.problem();
    if (!usable) {
      EXPECT_NE(lock.problem().find(place.string()), std::string::npos) << lock.problem();
      EXPECT_EQ(torre::testing::Fingerprint(place), before);
    }
  }
}

}  // namespace
}  // namespace platform
