#pragma once
// An engine and a data directory of its own for each test, the pattern state of a fresh
// application run, and a few ways to lay a settings file down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/temp_dir.h"
#include "progress/save_file.h"
#include "progress/save_health.h"
#include "support/engine_fixture.h"
#include "themes/settings.h"

namespace themes_test {

class ThemesTest : public testing_support::EngineTest {
 protected:
  ThemesTest() {
    platform::DataDirectory::Set(dir_.path());
    torre::Settings::ResetProcessState();
    torre::save_health::Reset();
  }
  ~ThemesTest() override {
    torre::Settings::ResetProcessState();
    torre::save_health::Reset();
    platform::DataDirectory::Set({});
  }

  // A separate object with the colours of catalogue entry `index`, as a file gives them.
  static std::shared_ptr<torre::ColorPattern> CopyOf(std::size_t index) {
    return std::make_shared<torre::ColorPattern>(*torre::Settings::patterns.at(index));
  }

  // A settings file whose used patterns are copies of these catalogue entries, the
  // current one the last of them.
  static torre::GameSettings Record(const std::vector<std::size_t>& used) {
    torre::GameSettings record;
    record.usedPatterns.emplace();
    for (std::size_t i : used) record.usedPatterns->push_back(CopyOf(i));
    if (!used.empty()) record.currentPattern = record.usedPatterns->back();
    return record;
  }

  static std::filesystem::path File() { return torre::SaveFilePath(torre::Settings::kFileName); }
  static void WriteBytes(const std::vector<std::uint8_t>& bytes) { platform::AtomicWriteFile(File(), bytes); }
  static void WriteRecord(const torre::GameSettings& record) { WriteBytes(torre::Encode(record)); }
  static std::vector<std::uint8_t> FileBytes() { return platform::ReadFileBytes(File(), 1 << 20); }
  static torre::GameSettings FileRecord() { return torre::Decode<torre::GameSettings>(FileBytes()); }
  // The bytes of the settings files kept aside as unreadable, one entry each.
  [[nodiscard]] std::vector<std::vector<std::uint8_t>> KeptAside() const {
    std::vector<std::vector<std::uint8_t>> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      if (entry.path().filename().string().starts_with(std::string(torre::Settings::kFileName) + ".unreadable-")) {
        kept.push_back(platform::ReadFileBytes(entry.path(), 1 << 20));
      }
    }
    return kept;
  }

  // Which catalogue entry `p` has the colours of; -1 for none.
  static int IndexOf(const torre::ColorPattern& p);

  // The settings' own log lines and error lines, in order.
  [[nodiscard]] std::vector<std::string> SettingsLines() const {
    std::vector<std::string> lines;
    for (const std::string& l : logLines) {
      if (l.starts_with("Settings: ") || l.starts_with("Error: ")) lines.push_back(l);
    }
    return lines;
  }

 private:
  torre::testing::TempDir dir_;
};

inline int ThemesTest::IndexOf(const torre::ColorPattern& p) {
  for (std::size_t i = 0; i < torre::Settings::patterns.size(); ++i) {
    if (*torre::Settings::patterns[i] == p) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace themes_test
