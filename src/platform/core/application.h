#pragma once
// What the game asks of the application as a whole.
#include "platform/core/engine.h"

namespace platform {

class Application {
 public:
  // Ends the program at the end of the frame; quit handlers run first.
  static void Quit() { Engine::Current().RequestQuit(); }
};

}  // namespace platform
