#pragma once
// Picks the ball's bounce animation: every clip once, in random order, before any repeats.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Animation;
class GameObject;
}  // namespace platform

namespace torre {

class PlayerAnimation : public platform::Component {
 public:
  platform::Ref<platform::Animation> anim;  // its clips are named "player0", "player1", ...
  bool isBolaEmoji = false;
  std::vector<std::string> usedAnimations;

  void Start() override;
  void SetIsBolaEmoji(const platform::GameObject& bola);
  void CambiarAnimacion();
};

}  // namespace torre
