/*
 * Turns calendar dates into seconds and back, serves the time through one replaceable clock, and
 * measures spans with a stopwatch. Dates go through day numbers counted from 1970-01-01, so adding
 * seconds or comparing dates is plain integer arithmetic. The current clock sits in a
 * function-local static that Install swaps and that the stopwatch reads on each call.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {
namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March here, so a leap day falls at the end of its year and needs no
  // case of its own.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0 and 1 January gives 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Moves day zero from 0000-03-01 to 1970-01-01, for which the sum before the subtraction is
  // exactly 719468.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Rounds towards minus infinity where plain division rounds towards zero. One second before the
// epoch, FloorDiv(-1, 86400) is -1, which leaves 86399 seconds of that day: 23:59:59 on
// 1969-12-31.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::shared_ptr<Clock>& CurrentClock() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

}  // namespace

std::int64_t LocalDateTime::ToSecondsSinceEpoch() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(std::int64_t seconds) {
  LocalDateTime t;
  const std::int64_t days = FloorDiv(seconds, 86400);
  std::int64_t rest = seconds - days * 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  rest %= 3600;
  t.minute = static_cast<int>(rest / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

bool LocalDateTime::IsValid() const {
  if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59) {
    return false;
  }
  return FromSecondsSinceEpoch(ToSecondsSinceEpoch()) == *this;  // rejects 31 April and friends
}

Clock& Clock::Current() {
  return *CurrentClock();
}

std::shared_ptr<Clock> Clock::Install(std::shared_ptr<Clock> clock) {
  std::shared_ptr<Clock> previous = CurrentClock();
  // Null puts a fresh SystemClock in place, so there is a current clock at any time; its real time
  // starts again from zero.
  CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
  return previous;
}

SystemClock::SystemClock()
    : startNanos_(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count()) {}

double SystemClock::RealtimeSeconds() const {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return static_cast<double>(now - startNanos_) * 1e-9;
}

LocalDateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDateTime ScriptedClock::Now() const {
  const double elapsed = std::floor(realtime_ + wallOffset_);
  return start_.AddSeconds(static_cast<std::int64_t>(elapsed));
}

void ScriptedClock::SetNow(LocalDateTime now) {
  // Solves start_ + realtime_ + offset = now for the offset. With a start of 12:00:00 and 90 s
  // advanced, setting 13:00:00 stores 3600 - 90 = 3510.
  wallOffset_ = static_cast<double>(now.ToSecondsSinceEpoch() - start_.ToSecondsSinceEpoch()) - realtime_;
}

void Stopwatch::Start() {
  // A second Start must not move startedAt_, or the time already run would be lost.
  if (running_) return;
  running_ = true;
  startedAt_ = Clock::Current().RealtimeSeconds();
}

void Stopwatch::Stop() {
  if (!running_) return;
  accumulated_ += Clock::Current().RealtimeSeconds() - startedAt_;
  running_ = false;
}

void Stopwatch::Reset() {
  running_ = false;
  accumulated_ = 0;
}

void Stopwatch::Restart() {
  Reset();
  Start();
}

// Adds the span still running to the finished ones without stopping; fractions of a millisecond
// are cut off.
std::int64_t Stopwatch::ElapsedMilliseconds() const {
  double total = accumulated_;
  if (running_) total += Clock::Current().RealtimeSeconds() - startedAt_;
  return static_cast<std::int64_t>(total * 1000.0);
}

}  // namespace platform
