/*
 * Shows the stored volume on waking, then sends each slider change to the icon, the audio listener
 * and the saved data.
 */
#include "settings_screen/volume_slider_script.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "progress/data.h"

namespace torre {

// The thresholds cut the range into thirds: 0.5 gives 2 and 0.01 gives 1, so only zero or less
// shows the silent icon.
int VolumeSliderScript::IconFor(float v) {
  if (v >= 0.6666667f) return 3;
  if (v >= 0.33333334f) return 2;
  if (v > 0) return 1;
  return 0;
}

void VolumeSliderScript::Awake() {
  if (!slider) slider = gameObject()->GetComponent<platform::Slider>();
  Data::Load();
  if (platform::Slider* s = slider.get()) {
    s->SetValueWithoutNotify(Data::volumen);
    s->onValueChanged.AddListener([this](float) { Cambio(); });
  }
  // Stands outside the slider check, so the icon is right even without a slider.
  ShowIcon(Data::volumen);
}

void VolumeSliderScript::Cambio() {
  const platform::Slider* s = slider.get();
  if (!s) return;
  const float v = s->value();
  ShowIcon(v);
  platform::AudioListener::volume = v;
  Data::volumen = v;
  Data::Save();
}

void VolumeSliderScript::ShowIcon(float v) {
  if (platform::Image* icon = image.get()) icon->sprite = sprites[static_cast<std::size_t>(IconFor(v))];
}

}  // namespace torre
