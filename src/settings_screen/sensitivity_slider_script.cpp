/*
 * Converts between slider positions and drag factors through one table. On waking, the stored
 * factor places the handle; a later move goes the other way, from position to factor, then to the
 * ball's orbit and the saved data.
 */
#include "settings_screen/sensitivity_slider_script.h"

#include <array>

#include "ball/orbit.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "progress/data.h"

namespace torre {
namespace {

// Slider position i stands for kSensitivity[i]; the comparisons are exact on floats.
constexpr std::array<float, 11> kSensitivity{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f};

}  // namespace

// Position 6 gives 1.2. A value that is not a whole step from 0 to 10, such as 2.5, gives the
// neutral factor 1.
float SensitivitySliderScript::GetValorReal(float valorSlider) {
  for (std::size_t i = 0; i < kSensitivity.size(); ++i) {
    if (valorSlider == static_cast<float>(i)) return kSensitivity[i];
  }
  return 1.0f;
}

float SensitivitySliderScript::GetValorSlider(float valorReal) {
  for (std::size_t i = 0; i < kSensitivity.size(); ++i) {
    if (valorReal == kSensitivity[i]) return static_cast<float>(i);
  }
  return 1.0f;
}

void SensitivitySliderScript::Awake() {
  if (!slider) slider = gameObject()->GetComponent<platform::Slider>();
  Data::Load();
  if (platform::Slider* s = slider.get()) {
    // Set without notifying, so restoring the stored factor doesn't run Cambio and save it again.
    s->SetValueWithoutNotify(GetValorSlider(Data::sensibilidad));
    s->onValueChanged.AddListener([this](float) { Cambio(); });
  }
}

void SensitivitySliderScript::Cambio() {
  const platform::Slider* s = slider.get();
  if (!s) return;
  const float v = GetValorReal(s->value());
  if (playerOrbit) playerOrbit->sensitivityModifier = v;
  Data::sensibilidad = v;
  Data::Save();
}

}  // namespace torre
