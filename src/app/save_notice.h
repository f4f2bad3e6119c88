#pragma once
// Tells the player, once, that progress can no longer be saved (a data folder that is
// a file or read-only, a full disk, a key-value store that cannot be written): one line
// on standard error and, in a window, a banner over the game for a few seconds. The
// game plays on with its progress in memory and tries each later save again. A save
// found unreadable and kept aside is told the same way, one line per file.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "progress/save_health.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace torre {

// The line for standard error, naming the reason.
[[nodiscard]] std::string SaveFailureLine(const std::string& reason);
// The line for a save kept aside.
[[nodiscard]] std::string KeptAsideLine(const save_health::KeptAside& kept);

class SaveNotice : public platform::Component {
 public:
  static constexpr float kShownSeconds = 6.0f;

  // Checks the data folder (telling at once when it cannot keep files), hooks the
  // key-value store's health to the save files' and the notice to both, and tells of
  // the saves kept aside so far. `onScreen`: also show the banner, on an object of its
  // own that survives scene loads.
  static void Install(bool onScreen);

  void Update() override;
  [[nodiscard]] bool showing() const;

 private:
  void Show(const std::string& text);

  platform::Ref<platform::GameObject> banner_;
  platform::Ref<platform::Text> label_;
  float secondsLeft_ = 0;
};

}  // namespace torre
