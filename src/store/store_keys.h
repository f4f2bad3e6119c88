#pragma once
// The store's entries in the key-value store: ownership and selection of balls, the
// owned skills and the window of stars for an advertisement.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"

namespace torre::store_keys {

inline constexpr char kSelectedBall[] = "selected_ball";
inline constexpr char kBallPrefix[] = "store_ball_";  // followed by the ball's name; 1 = bought
inline constexpr char kSkillBoost[] = "skill_boost";
inline constexpr char kSkillShield[] = "skill_shield";
inline constexpr char kMoreStarsCalls[] = "store_more_stars_calls";
inline constexpr char kMoreStarsLastCall[] = "store_more_stars_last_call";

// Rewards for an advertisement per window, and the window's length.
inline constexpr int kMoreStarsPerWindow = 3;
inline constexpr std::int64_t kMoreStarsWindowSeconds = 24 * 60 * 60;

[[nodiscard]] inline std::string BallKey(std::string_view ball) {
  return kBallPrefix + std::string(ball);
}

// The latest reward of the window, or nullopt when no window is open (or its text is unreadable).
[[nodiscard]] std::optional<platform::LocalDateTime> MoreStarsLastCall();
// Records a reward granted at `now`: the window's time moves to it (one second earlier,
// so the countdown starts just under a full day).
void RecordMoreStarsCall(const platform::LocalDateTime& now);
// Creates the count where absent; closes a window whose latest reward is more than a
// day before `now`, whatever its count.
void ResetMoreStarsWindowIfOver(const platform::LocalDateTime& now);
// Closes the window: the count back to 0, no time.
void ClearMoreStarsWindow();

}  // namespace torre::store_keys
