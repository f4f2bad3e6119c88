#pragma once
// On the level-complete screen: the stars this level's coins earned, counted up from 0
// while the finish celebrates. A level that earned none shows no count.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace torre {

class GameManager;

class LevelStarsCountUp : public platform::Component {
 public:
  static constexpr float kSeconds = 0.8f;

  platform::Ref<GameManager> gm;
  platform::Ref<platform::GameObject> row;  // the star and the count, hidden for none
  platform::Ref<platform::Text> count;      // "+N"

  // The screen shown: the count starts from 0.
  void OnEnable() override;
  void Update() override;

 private:
  void Show(float progress);

  int earned_ = 0;
  float elapsed_ = 0;
};

}  // namespace torre
