/*
 * Keeps the reward window as two stored entries, a count and a time, which RecordMoreStarsCall and
 * ClearMoreStarsWindow write together.
 */
#include "store/store_keys.h"

#include "platform/storage/player_prefs.h"
#include "progress/date_text.h"

namespace torre::store_keys {

using platform::PlayerPrefs;

std::optional<platform::LocalDateTime> MoreStarsLastCall() {
  const std::string text = PlayerPrefs::GetString(kMoreStarsLastCall);
  if (text.empty()) return std::nullopt;
  return ParseDateText(text);
}

void RecordMoreStarsCall(const platform::LocalDateTime& now) {
  const int calls = PlayerPrefs::GetInt(kMoreStarsCalls, 0);
  PlayerPrefs::SetString(kMoreStarsLastCall, FormatDateText(now.AddSeconds(-1)));
  PlayerPrefs::SetInt(kMoreStarsCalls, calls + 1);
}

void ResetMoreStarsWindowIfOver(const platform::LocalDateTime& now) {
  // With no count yet there is no window to judge, so only the 0 is written.
  if (!PlayerPrefs::HasKey(kMoreStarsCalls)) {
    PlayerPrefs::SetInt(kMoreStarsCalls, 0);
    return;
  }
  const std::optional<platform::LocalDateTime> last = MoreStarsLastCall();
  // The limit is strict: a reward stored at second 1000 closes from 87401, not at 87400.
  if (last && now.ToSecondsSinceEpoch() > last->ToSecondsSinceEpoch() + kMoreStarsWindowSeconds) {
    ClearMoreStarsWindow();
  }
}

void ClearMoreStarsWindow() {
  PlayerPrefs::SetInt(kMoreStarsCalls, 0);
  PlayerPrefs::SetString(kMoreStarsLastCall, "");
}

}  // namespace torre::store_keys
