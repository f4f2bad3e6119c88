#pragma once
// The completion pop-up: shows one completed entry at a time. Its "animate" animation
// calls PlaySound when the reward appears and MostrarProximoLogro when it ends, which
// asks the run controller for the next entry.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "progress/achievement_texts.h"
#include "progress/save_records.h"

namespace platform {
class Animator;
class AudioSource;
class Slider;
class Text;
}  // namespace platform

namespace torre {

class AchievementCompletedController : public platform::Component {
 public:
  platform::Ref<platform::Text> desc, progressAmount, progressPercent, stars;
  platform::Ref<platform::Slider> slider;
  // The run controller, reached through its named operation MostrarProximoLogroCompletado.
  platform::Ref<platform::Component> gm;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::AudioSource> audio_coinPickup;
  // The language of `desc`: the run controller sets its own before each entry.
  std::int32_t idioma = 10;

  // Writes the entry into the pop-up's widgets.
  void PrepararProximoLogro(const Achievement& a);
  // The reward sound, over whatever it is already playing.
  void PlaySound();
  // The end of one pop-up: on to the next entry.
  void MostrarProximoLogro();

  const platform::OperationTable& Operations() const override;
};

}  // namespace torre
