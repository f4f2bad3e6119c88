#pragma once
// The settings panel of the start screen: a title, then the volume and the sensitivity
// sliders, each with its caption, its value and its icon.
#include "platform/core/game_object.h"

namespace platform {
class Button;
}

namespace torre {

class Orbit;

struct SettingsPanel {
  platform::GameObject* config = nullptr;  // the panel (configUI), built hidden
  platform::GameObject* volumeSlider = nullptr;
  platform::GameObject* sensitivitySlider = nullptr;

  // The sensitivity slider hands its factor to the ball's rotation input.
  void WireInto(Orbit& rotation) const;
};

[[nodiscard]] SettingsPanel BuildSettingsPanel(platform::Transform& canvas);
// The gear on the button that opens the panel.
void ShowSettingsIcon(platform::Button& button);

}  // namespace torre
