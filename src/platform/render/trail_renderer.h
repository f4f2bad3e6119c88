#pragma once
// A ribbon behind a moving object (the ball's trail). Each frame the render system
// records the object's world position as a new point (the first, or once it has moved
// `minVertexDistance` from the last one) and drops points older than `time`. The
// ribbon runs from the object (0 along the gradient and width curve) back to the
// oldest point, which reaches 1 as it ages out, so the tail fades smoothly.
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/core/animation_curve.h"
#include "platform/render/gradient.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"

namespace platform {

struct TrailPoint {
  glm::vec3 position{0.0f};  // world
  float age = 0;             // seconds since recorded
};

class TrailRenderer : public Renderer, public internal::Simulated {
 public:
  float time = 5;                                                // seconds a point lives
  AnimationCurve widthCurve = AnimationCurve::Linear({{0, 1}});  // over 0 (head) .. 1 (tail)
  float widthMultiplier = 1;
  Gradient colorGradient;
  float minVertexDistance = 0.1f;
  bool emitting = true;  // false: records nothing, the old points still age out

  // widthCurve from `start` at the head to `end` at the tail.
  void SetWidths(float start, float end);
  // Forgets every point (after a teleport, so no streak joins the two places).
  void Clear() { points_.clear(); }

  // Oldest first.
  [[nodiscard]] std::span<const TrailPoint> points() const { return points_; }
  [[nodiscard]] std::size_t positionCount() const { return points_.size(); }

  // Ages the points and records the object's position (the render system calls it).
  void Simulate(float dt) override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool Collect(FrameBuilder& frame) const override;

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace platform
