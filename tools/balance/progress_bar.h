#pragma once
// The line the report keeps up to date on the terminal while it runs.
#include <string>

namespace torre::balance {

// Seconds left, from the pace so far; negative while nothing is done yet.
[[nodiscard]] double SecondsLeft(int done, int total, double elapsedSeconds);

// "[#####-----] 120/1200 attempts, 4m10s left", `width` marks wide.
[[nodiscard]] std::string ProgressLine(int done, int total, double elapsedSeconds, int width = 30);

// "1h02m", "4m10s", "12s".
[[nodiscard]] std::string Duration(double seconds);

}  // namespace torre::balance
