#pragma once
// What the game asks of the application as a whole.
#include <cstdint>

#include "platform/core/engine.h"

namespace platform {

// What the device says of the application: it went to the background and back
// (Pause), or lost and regained the player's attention (Focus).
enum class ApplicationEvent : std::uint8_t { Pause, Focus };

// Delivers `event` to every component (OnApplicationPause or OnApplicationFocus).
inline void SendApplicationEvent(Engine& engine, ApplicationEvent event, bool on) {
  if (event == ApplicationEvent::Pause) {
    engine.SendApplicationPause(on);
  } else {
    engine.SendApplicationFocus(on);
  }
}

class Application {
 public:
  // Ends the program at the end of the frame; quit handlers run first.
  static void Quit() { Engine::Current().RequestQuit(); }
};

}  // namespace platform
