// The store's read-only look at a database, for tools: what the game would make of it.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"
#include "platform/storage/save_target.h"

namespace platform {

// The checks go from the file's place to its rows, and the first that objects ends the call, so
// each may rely on those before it.
std::string KeyValueStore::Check(const std::filesystem::path& path) {
  if (InspectSaveTarget(path).kind == SaveTargetKind::Missing) return path.string() + " does not exist";
  // Opening a FIFO read-only, the database or a journal, would wait for a writer.
  if (std::string refused = RefusedPlace(path); !refused.empty()) return refused;
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
  // SQLite usually hands back a handle even when opening fails, and that needs closing too, so it
  // is owned before `rc` is looked at.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> owner(handle, &sqlite3_close_v2);
  if (rc != SQLITE_OK) return handle ? sqlite3_errmsg(handle) : "cannot open";
  std::string check;
  rc = sqlite3_exec(
      handle, "PRAGMA quick_check",
      [](void* out, int, char** row, char**) {
        // Each row overwrites the last, so of several problems only the final one is reported.
        if (row[0]) static_cast<std::string*>(out)->assign(row[0]);
        return 0;
      },
      &check, nullptr);
  if (rc != SQLITE_OK) return sqlite3_errmsg(handle);
  if (check != "ok") return "integrity check: " + check;
  sqlite3_stmt* raw = nullptr;
  // Preparing already fails when the table or one of its columns is absent, which tells another
  // schema apart.
  rc = sqlite3_prepare_v2(handle,
                          "SELECT count(*) FROM prefs WHERE typeof(key) != 'text' OR "
                          "typeof(value) NOT IN ('integer', 'text')",
                          -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  if (rc != SQLITE_OK) return std::string("not a preferences database: ") + sqlite3_errmsg(handle);
  rc = sqlite3_step(raw);
  if (rc != SQLITE_ROW) return sqlite3_errmsg(handle);
  // A NULL or a real such as 1.5 counts as odd; an empty table gives 0 and passes.
  if (sqlite3_int64 odd = sqlite3_column_int64(raw, 0); odd > 0) {
    return std::to_string(odd) + " entries hold neither an integer nor a string";
  }
  return {};
}

}  // namespace platform
