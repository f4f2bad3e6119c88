#pragma once
// Work that no frame waits for, run one step a frame from the frame after the
// component's first: pictures the player sees only later, drawn while the game already
// shows. A step added while the steps run comes after those queued before it.
//
//   auto* later = GameObject::Create("Later")->AddComponent<FrameSteps>();
//   later->Add([] { DrawOnePicture(); });
#include <deque>
#include <functional>

#include "platform/core/component.h"

namespace platform {

class FrameSteps final : public Component {
 public:
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Drops the steps not yet run.
  void Clear() { steps_.clear(); }
  [[nodiscard]] std::size_t pending() const { return steps_.size(); }

  void Update() override;

 private:
  std::deque<std::function<void()>> steps_;
  bool firstFrameSeen_ = false;
};

}  // namespace platform
