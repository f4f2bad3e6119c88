#pragma once
// Where Bullet must see the scene exactly as it is now. Static colliders elsewhere may
// keep a stale pose until something comes near them: placing every segment of a
// turning tower in Bullet at every step would cost more than all the rest of the step,
// while the ball only ever meets the few segments around it.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace platform::internal {

class Focus {
 public:
  [[nodiscard]] static Focus Everywhere() {
    Focus f;
    f.everywhere_ = true;
    return f;
  }
  void Add(const btVector3& min, const btVector3& max, float margin) {
    const btVector3 m(margin, margin, margin);
    boxes_.push_back({min - m, max + m});
  }
  [[nodiscard]] bool everywhere() const { return everywhere_; }
  [[nodiscard]] bool Covers(const btVector3& min, const btVector3& max) const {
    if (everywhere_) return true;
    for (const Box& b : boxes_) {
      if (TestAabbAgainstAabb2(min, max, b.min, b.max)) return true;
    }
    return false;
  }

 private:
  struct Box {
    btVector3 min;
    btVector3 max;
  };
  bool everywhere_ = false;
  std::vector<Box> boxes_;
};

}  // namespace platform::internal
