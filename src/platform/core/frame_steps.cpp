#include "platform/core/frame_steps.h"

namespace platform {

void FrameSteps::Update() {
  if (!firstFrameSeen_) {
    firstFrameSeen_ = true;  // the first frame of a scene is its heaviest: leave it alone
    return;
  }
  if (steps_.empty()) return;
  std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  step();
}

}  // namespace platform
