#pragma once
// Escape (the back key) during a run pauses the game: time stops, the rotation input
// rests and an overlay with a play button shows; Escape again, the play button or a
// tap on the overlay resumes. Outside a run, or with a panel open, the back key keeps
// its own rules.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace torre {

class GameManager;

class PauseController : public platform::Component {
 public:
  platform::Ref<GameManager> gm;
  platform::Ref<platform::GameObject> overlay;  // shown while paused
  platform::Ref<platform::Button> resume;       // on the overlay

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  [[nodiscard]] bool paused() const { return paused_; }
  void Pause();
  void Resume();

 private:
  bool paused_ = false;
};

}  // namespace torre
