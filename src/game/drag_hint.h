#pragma once
// The first run's lesson: once the run has started, a finger between two arrows sweeps
// left and right over the tower until the player first turns it; from then on, in this
// and every later launch, it never shows again (remembered in the player preferences).
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace torre {

class GameManager;

class DragHint : public platform::Component {
 public:
  static constexpr std::string_view kLearnedKey = "dragLearned";

  platform::Ref<GameManager> gm;
  platform::Ref<platform::RectTransform> hand;  // hidden until it shows
  float sweep = 220;                            // canvas units to each side
  float sweepSeconds = 1.4f;                    // one sweep there and back
  float learnedDegrees = 8;                     // a turn of the tower this large is the first drag

  void Start() override;
  void Update() override;

 private:
  bool learned_ = false;
  bool watching_ = false;  // the run has started: the tower's turn is measured from here
  float startAngle_ = 0;
  float time_ = 0;
};

}  // namespace torre
