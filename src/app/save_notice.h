#pragma once
// Tells the player, once, that progress can no longer be saved (a data folder that is
// a file or read-only, a full disk): one line on standard error and, in a window, a
// banner over the game for a few seconds. The game plays on with its progress in
// memory and tries each later save again.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace torre {

// The line for standard error, naming the reason.
[[nodiscard]] std::string SaveFailureLine(const std::string& reason);

class SaveNotice : public platform::Component {
 public:
  static constexpr float kShownSeconds = 6.0f;

  // Checks the data folder (telling at once when it cannot keep files) and hooks the
  // notice to the save files' health. `onScreen`: also show the banner, on an object
  // of its own that survives scene loads.
  static void Install(bool onScreen);

  void Update() override;
  [[nodiscard]] bool showing() const;

 private:
  void Show();

  platform::Ref<platform::GameObject> banner_;
  platform::Ref<platform::Text> label_;
  float secondsLeft_ = 0;
};

}  // namespace torre
