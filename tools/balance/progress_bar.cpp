/*
 * Builds the progress line from a bar, the count and the time left, which assumes that the
 * remaining attempts keep the average pace so far.
 */
#include "progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace torre::balance {

double SecondsLeft(int done, int total, double elapsedSeconds) {
  if (done <= 0) return -1;
  // 120 of 1200 done in 30 seconds is 0.25 each, so 1080 more need 270.
  return elapsedSeconds / done * std::max(total - done, 0);
}

std::string Duration(double seconds) {
  // Rounds before choosing the units, so 59.6 becomes "1m00s" and not "60s".
  const long whole = std::lround(std::max(seconds, 0.0));
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%ldh%02ldm", whole / 3600, whole / 60 % 60);
  } else if (whole >= 60) {
    std::snprintf(text, sizeof text, "%ldm%02lds", whole / 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lds", whole);
  }
  return text;
}

std::string ProgressLine(int done, int total, double elapsedSeconds, int width) {
  // Rounds down, so the bar is full only at the end: 120 of 1200 at width 30 fills 3 marks. A
  // total of 0 draws it full.
  const int filled = total > 0 ? std::clamp(done * width / total, 0, width) : width;
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(width - filled), '-') + "] " + std::to_string(done) + "/" +
                     std::to_string(total) + " attempts, ";
  const double left = SecondsLeft(done, total, elapsedSeconds);
  return line + (left < 0 ? "estimating the time left" : Duration(left) + " left");
}

}  // namespace torre::balance
