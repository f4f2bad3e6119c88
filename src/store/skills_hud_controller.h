#pragma once
// The skills bar: the two skill buttons and the button that opens the store's skills
// section. It eases to its height; a run sends it down and hides the store button.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace torre {

class SkillsHUDController : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> rect;
  platform::Ref<platform::GameObject> buySkillsButton;
  float finalY = 0;
  float currentY = 0;

  void Start() override;
  void Update() override;

  void Mover(float newFinalY);
};

}  // namespace torre
