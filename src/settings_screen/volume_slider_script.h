#pragma once
// The settings screen's volume slider: shows the stored volume with its loudness icon,
// and applies and stores every change at once.
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Slider;
}  // namespace platform

namespace torre {

class VolumeSliderScript : public platform::Component {
 public:
  platform::Ref<platform::Image> image;  // the loudness icon next to the slider
  // The icons' sprite names, by index: 0 silent, 1 low, 2 medium, 3 loud.
  std::array<std::string, 4> sprites;
  platform::Ref<platform::Slider> slider;  // the slider this script sits on

  void Awake() override;
  // The slider's value-changed handler.
  void Cambio();

  // Which of the four icons stands for volume `v` (0 to 1).
  [[nodiscard]] static int IconFor(float v);

 private:
  void ShowIcon(float v);
};

}  // namespace torre
