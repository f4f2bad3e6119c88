#pragma once
// The settings panel of the start screen and the pause: a title with a close button,
// then the volume and the sensitivity sliders, each with its caption, its value and its
// icon.
#include "platform/core/game_object.h"

namespace platform {
class Button;
}

namespace torre {

class GameManager;
class Orbit;

struct SettingsPanel {
  platform::GameObject* config = nullptr;  // the panel (configUI), built hidden
  platform::GameObject* volumeSlider = nullptr;
  platform::GameObject* sensitivitySlider = nullptr;
  platform::Button* close = nullptr;

  // The sensitivity slider hands its factor to the ball's rotation input; the close
  // button closes the panel as the back key does.
  void WireInto(GameManager& gm, Orbit& rotation) const;
};

[[nodiscard]] SettingsPanel BuildSettingsPanel(platform::Transform& canvas);
// The gear on the button that opens the panel.
void ShowSettingsIcon(platform::Button& button);

}  // namespace torre
