#pragma once
// Advances every active, enabled Animation and Animator once per frame, after
// LateUpdate. The runner creates one next to the Engine and registers it:
//
//   platform::AnimationSystem animation;
//   engine.AddSystem(&animation);
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace platform {

enum class AnimatorUpdateMode {
  Normal,        // scaled game time
  UnscaledTime,  // real frame time: keeps screens moving while the game is paused
};

// What the animation system drives. Registers itself while active and enabled.
class Animated : public Component {
 public:
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // One frame's worth of playing.
  virtual void Advance(double dt) = 0;

 private:
  friend class AnimationSystem;
};

class AnimationSystem final : public EngineSystem {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The system components reach, or nullptr when none exists.
  [[nodiscard]] static AnimationSystem* Current();

  void Animate(float dt) override;

  [[nodiscard]] std::size_t animatedCount() const { return animated_.size(); }

 private:
  friend class Animated;
  void Register(Animated* animated);
  void Unregister(Animated* animated);

  std::vector<Ref<Animated>> animated_;  // in the order they became active
};

}  // namespace platform
