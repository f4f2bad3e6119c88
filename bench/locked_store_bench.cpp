// The key-value store while another program holds its lock, as a first launch meets it:
// the frame that writes the new player's fifty-one defaults, a later frame's retry, and
// the frame after the lock goes, when everything that waited is written. Beside them,
// in the same run, the same writes as the store made them before (each its own
// statement waiting out the busy time).
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "figures.h"
#include "platform/core/log.h"
#include "platform/storage/key_value_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaults = 51;

double MillisecondsOf(const std::function<void()>& fn) {
  const auto start = Clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Another program holding the database's write lock while it lives.
class OtherWriter {
 public:
  explicit OtherWriter(const std::filesystem::path& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~OtherWriter() {
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

const bench::Scenario lockedStore("locked_store", [](bool /*quick*/) {
  platform::Debug::SetLogEnabled(false);
  std::string folder = (std::filesystem::temp_directory_path() / "torre-bench-store-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return;
  const std::filesystem::path path = std::filesystem::path(folder) / "prefs.sqlite3";
  {
    platform::KeyValueStore store(path);
    store.SetInt("vibracion", 1);
    double burst = 0;
    double retry = 0;
    {
      OtherWriter other(path);
      burst = MillisecondsOf([&] {
        store.BeginBatch();
        for (int i = 0; i < kDefaults; ++i) store.SetInt("ball_" + std::to_string(i), i);
        store.EndBatch();
      });
      retry = MillisecondsOf([&] { store.RetryWaitingWrites(); });
    }
    const double release = MillisecondsOf([&] { store.RetryWaitingWrites(); });
    bench::ReportFigure("locked_store_first_launch_frame_ms", burst, "ms");
    bench::ReportFigure("locked_store_retry_frame_ms", retry, "ms");
    bench::ReportFigure("locked_store_release_frame_ms", release, "ms");
  }
  {
    // Before: every write its own statement, each waiting the whole busy time.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_busy_timeout(db, platform::KeyValueStore::kBusyMilliseconds);
    OtherWriter other(path);
    const double before = MillisecondsOf([&] {
      for (int i = 0; i < kDefaults; ++i) {
        const std::string sql = "INSERT OR REPLACE INTO prefs (key, value) VALUES ('old_" + std::to_string(i) + "', 1)";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
      }
    });
    sqlite3_close(db);
    bench::ReportFigure("locked_store_first_launch_frame_per_write_wait_ms", before, "ms");
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
});

}  // namespace
