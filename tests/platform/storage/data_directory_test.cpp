/*
 * Checks how the save folder is chosen from an override, XDG_DATA_HOME and HOME, and when it is
 * created. The environment and the override are process-wide state, so each test puts back what it
 * changed: the variables through a scoped guard, the override by setting an empty path.
 */
#include "platform/storage/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/storage/temp_dir.h"

namespace platform {
namespace {

// Sets or clears an environment variable for one test and restores it after.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may not survive the setenv that
    // follows.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, ChoosesTheOverrideThenAnAbsoluteXdgPathThenHome) {
  torre::testing::TempDir temp;
  std::string home = (temp.path() / "home").string();
  std::string xdg = (temp.path() / "xdg").string();
  struct Case {
    const char* name;
    const char* xdgDataHome;
    std::filesystem::path expected;
  };
  const std::vector<Case> cases = {
      {"absolute XDG_DATA_HOME", xdg.c_str(), std::filesystem::path(xdg) / "torre"},
      {"relative XDG_DATA_HOME is ignored", "relative/data", std::filesystem::path(home) / ".local/share/torre"},
      {"empty XDG_DATA_HOME", "", std::filesystem::path(home) / ".local/share/torre"},
      {"no XDG_DATA_HOME", nullptr, std::filesystem::path(home) / ".local/share/torre"},
  };
  EnvVar homeVar("HOME", home.c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnvVar xdgVar("XDG_DATA_HOME", c.xdgDataHome);
    // Resolve() only works out the path; Get() also creates the folder, as the existence checks
    // around it show.
    EXPECT_EQ(DataDirectory::Resolve(), c.expected);
    EXPECT_FALSE(std::filesystem::exists(c.expected));
    EXPECT_EQ(DataDirectory::Get(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    // Three cases expect the same folder under home, so it must be gone before the next one checks
    // that it doesn't exist.
    std::filesystem::remove_all(c.expected);
  }
  EnvVar xdgVar("XDG_DATA_HOME", xdg.c_str());
  std::uint64_t before = DataDirectory::generation();
  DataDirectory::Set(temp.path() / "chosen" / "deep");
  // A changed generation tells code that cached something for the old folder to look again.
  EXPECT_NE(DataDirectory::generation(), before);
  EXPECT_EQ(DataDirectory::Get(), temp.path() / "chosen" / "deep");
  EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "chosen" / "deep"));
  DataDirectory::Set({});
  EXPECT_EQ(DataDirectory::Resolve(), std::filesystem::path(xdg) / "torre");
}

TEST(DataDirectory, MakesARelativeOverrideAbsolute) {
  DataDirectory::Set("saves");
  EXPECT_EQ(DataDirectory::Resolve(), std::filesystem::current_path() / "saves");
  DataDirectory::Set({});
}

}  // namespace
}  // namespace platform
