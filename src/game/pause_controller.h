#pragma once
// Escape (the back key) during a run pauses the game: time stops, the rotation input
// rests and an overlay shows the "PAUSED" title, a play button and the settings gear;
// Escape again, the play button or a tap on the overlay resumes. The settings opened
// from the pause close with their own rules (back key, close button, a tap beside
// them) and leave the game paused. Outside a run, or with a panel open, the back key
// keeps its own rules.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace torre {

class GameManager;

class PauseController : public platform::Component {
 public:
  platform::Ref<GameManager> gm;
  platform::Ref<platform::GameObject> overlay;  // shown while paused
  platform::Ref<platform::Button> veil;         // the whole overlay: a tap on it resumes
  platform::Ref<platform::Button> resume;       // the play button
  platform::Ref<platform::Button> settings;     // opens the settings panel over the pause
  platform::Ref<platform::Text> title;          // "PAUSED"

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  [[nodiscard]] bool paused() const { return paused_; }
  void Pause();
  void Resume();

 private:
  [[nodiscard]] bool SettingsOpen() const;
  void OpenSettings();
  void TapOnVeil();

  bool paused_ = false;
  // The panel as the last frame left it: the back key that closes it this frame (in
  // the run controller's update, before or after this one) is not also a resume.
  bool settingsWereOpen_ = false;
};

}  // namespace torre
