/*
 * Coroutine return type and wait requests for timed routines. A co_await on one of the three wait
 * structs goes through the promise's await_transform, which records the condition and suspends. A
 * scheduler then asks Due with the current clocks and resumes the handle once it answers true. A
 * Routine owns the suspended frame until Release gives the handle away; from then on the holder
 * must destroy it.
 */
#pragma once
// Timed routines on C++20 coroutines:
//
//   platform::Routine Blink() {
//     co_await platform::WaitForSeconds{0.5f};   // scaled game time
//     co_await platform::NextFrame{};
//   }
//   StartCoroutine(Blink());
//
// A wait always lasts at least until the next frame. Routines are resumed once per
// frame, after Update.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// Emscripten's libc++ still has them under std::experimental.
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/time.h"

namespace platform {

namespace co {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif
}  // namespace co

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};

using RoutineId = std::uint64_t;

class Routine {
 public:
  struct promise_type {
    enum class Wait { Frame, Scaled, Realtime };
    Wait wait = Wait::Frame;
    double until = 0;
    int notBeforeFrame = 0;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    // Calling the coroutine runs none of its body; the first resume does. A new promise is due at
    // once, as it waits for Frame with notBeforeFrame 0.
    co::suspend_always initial_suspend() noexcept { return {}; }
    // Staying suspended at the end keeps the handle valid, so done() and the stored exception can
    // still be read. The frame does not free itself and has to be destroyed.
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    // The deadline is fixed at the moment of suspension: 0.5 s awaited at time 10 gives until
    // 10.5.
    co::suspend_always await_transform(WaitForSeconds w) { return Suspend(Wait::Scaled, Time::time() + w.seconds); }
    co::suspend_always await_transform(WaitForSecondsRealtime w) {
      return Suspend(Wait::Realtime, Time::realtimeSinceStartup() + w.seconds);
    }
    co::suspend_always await_transform(NextFrame) { return Suspend(Wait::Frame, 0); }

    [[nodiscard]] bool Due(double time, double realtime, int frame) const {
      if (frame < notBeforeFrame) return false;
      switch (wait) {
        case Wait::Frame: return true;
        case Wait::Scaled: return time >= until;
        case Wait::Realtime: return realtime >= until;
      }
      return true;
    }

   private:
    co::suspend_always Suspend(Wait kind, double at) {
      wait = kind;
      until = at;
      // Suspending in frame 7 gives 8, so even a wait of zero seconds is not due again within
      // frame 7.
      notBeforeFrame = Time::frameCount() + 1;
      return {};
    }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  // The source is left null, so its destructor does not destroy the frame that moved here.
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Hands the coroutine frame to the scheduler.
  [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace platform
