#pragma once
// What a runner asks of a recording or a replay around each frame. The tape is also an
// engine system: it registers itself for the frame's render phase, where it hashes or
// checks the state.
#include "platform/core/application.h"

namespace torre::replay {

class RunTape {
 public:
  virtual ~RunTape() = default;
  // At the start of each frame, before its input is built: returns the seconds the frame
  // takes. `liveSeconds` is what the runner would give it (a replay plays its own).
  virtual float BeginFrame(float liveSeconds) = 0;
  // A window's pause or focus change (a recording keeps it and passes it on; a replay
  // drops it, as it sends the recorded ones itself).
  virtual void WindowEvent(platform::ApplicationEvent event, bool on) = 0;
  // True once a replay has played every frame or parted ways with the recording.
  [[nodiscard]] virtual bool finished() const = 0;
};

// How often the state is hashed, in frames.
inline constexpr int kHashInterval = 10;

}  // namespace torre::replay
