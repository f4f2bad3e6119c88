#pragma once
// The platform clock: real time, a millisecond stopwatch and the local date and time.
// Headless runs and tests install a ScriptedClock, so a run simulated far faster than
// real time still sees every time rule of the game (200 ms taps, 24-hour windows) right.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A local calendar date and time, to the second.
struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Seconds since 1970-01-01 00:00:00 of the same (local) calendar; differences
  // between two values are exact spans.
  [[nodiscard]] std::int64_t ToSecondsSinceEpoch() const;
  [[nodiscard]] static LocalDateTime FromSecondsSinceEpoch(std::int64_t seconds);
  [[nodiscard]] LocalDateTime AddSeconds(std::int64_t seconds) const {
    return FromSecondsSinceEpoch(ToSecondsSinceEpoch() + seconds);
  }
  [[nodiscard]] bool IsValid() const;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started; never goes backwards.
  [[nodiscard]] virtual double RealtimeSeconds() const = 0;
  // The device's local date and time; may jump (the player can set the clock).
  [[nodiscard]] virtual LocalDateTime Now() const = 0;

  // The clock every platform service reads. A SystemClock until one is installed.
  [[nodiscard]] static Clock& Current();
  // Installs `clock` as the current one; returns the previous one.
  static std::shared_ptr<Clock> Install(std::shared_ptr<Clock> clock);
};

// The machine's monotonic clock and local time.
class SystemClock final : public Clock {
 public:
  SystemClock();
  [[nodiscard]] double RealtimeSeconds() const override;
  [[nodiscard]] LocalDateTime Now() const override;

 private:
  std::int64_t startNanos_;
};

// A clock that moves only when told to. The local date and time advance with it.
class ScriptedClock final : public Clock {
 public:
  explicit ScriptedClock(LocalDateTime start = {2026, 1, 1, 12, 0, 0}) : start_(start) {}
  [[nodiscard]] double RealtimeSeconds() const override { return realtime_; }
  [[nodiscard]] LocalDateTime Now() const override;

  void Advance(double seconds) { realtime_ += seconds; }
  // Sets the wall clock (as a player changing the device time would); real time is unaffected.
  void SetNow(LocalDateTime now);

 private:
  LocalDateTime start_;
  double realtime_ = 0;
  double wallOffset_ = 0;  // seconds added to start_ + realtime_ for the local time
};

// A millisecond stopwatch on the current clock.
class Stopwatch {
 public:
  void Start();
  void Stop();
  void Reset();
  void Restart();
  [[nodiscard]] bool IsRunning() const { return running_; }
  [[nodiscard]] std::int64_t ElapsedMilliseconds() const;

 private:
  bool running_ = false;
  double startedAt_ = 0;
  double accumulated_ = 0;
};

}  // namespace platform
