#pragma once
// The settings screen's sensitivity slider: eleven steps mapped to the drag factor.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Slider;
}

namespace torre {

class Orbit;

class SensitivitySliderScript : public platform::Component {
 public:
  platform::Ref<Orbit> playerOrbit;
  platform::Ref<platform::Slider> slider;  // the slider this script sits on

  void Awake() override;
  // The slider's value-changed handler.
  void Cambio();

  [[nodiscard]] static float GetValorReal(float valorSlider);
  [[nodiscard]] static float GetValorSlider(float valorReal);
};

}  // namespace torre
