#pragma once
// The in-run shield button: one shield per attempt, from the owned ones. While the
// shield is up the deadly segments are harmless; its image empties over `duration`.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace torre {

class ShieldButtonController : public platform::Component {
 public:
  platform::Ref<platform::Component> gm;       // the run controller, a StoreHost; it also reaches the ball
  platform::Ref<platform::GameObject> shield;  // shown around the ball
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> image;  // its fill is the time left
  platform::Ref<platform::Text> text;    // the owned count
  float duration = 5;
  bool unfill = false;
  float time = 1;  // share of the shield time left

  void Start() override;
  void Update() override;

  void ActivarBoton();
  void DesactivarBoton();
  void ActivarEscudo();
  void DesactivarEscudo();

  const platform::OperationTable& Operations() const override;
};

}  // namespace torre
