/*
 * Takes the lock on one folder from three objects in turn: the second is refused while the first
 * lives, the third succeeds.
 */
#include "platform/storage/data_directory_lock.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/storage/temp_dir.h"

namespace platform {
namespace {

TEST(DataDirectoryLock, OneHolderAtATimeAndFreeAgainOnceItGoes) {
  torre::testing::TempDir dir;
  // The optional lets reset() release the lock before the scope ends.
  std::optional<DataDirectoryLock> first(std::in_place, dir.path());
  EXPECT_TRUE(first->held());
  {
    DataDirectoryLock second(dir.path());
    EXPECT_FALSE(second.held()) << "a second copy on the same folder is kept out";
  }
  first.reset();
  DataDirectoryLock third(dir.path());
  EXPECT_TRUE(third.held()) << "the folder is free once the first copy ends";
}

}  // namespace
}  // namespace platform
