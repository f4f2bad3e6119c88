/*
 * Ages and records a moving object's points in Simulate, and in Collect turns them into a strip of
 * quads facing the camera. Points are stored oldest first; Collect reverses them and adds the
 * object's current position as a head for that frame alone. Enabling registers the trail for
 * simulation and disabling takes it out.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/frame_builder.h"

namespace platform {

void TrailRenderer::SetWidths(float start, float end) {
  widthCurve = AnimationCurve::Linear({{0, start}, {1, end}});
  widthMultiplier = 1;
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  internal::SimulatedEffects().Add(this);
  internal::WarnIfNoRenderSystem("TrailRenderer");
}

void TrailRenderer::OnDisable() {
  internal::SimulatedEffects().Remove(this);
  Renderer::OnDisable();
}

void TrailRenderer::Simulate(float dt) {
  // Written this way round, the test also turns away a NaN step; a zero step neither ages nor
  // records.
  if (!(dt > 0)) return;
  for (TrailPoint& p : points_) p.age += dt;
  // Oldest first: the expired points are a prefix.
  const auto alive = std::find_if(points_.begin(), points_.end(), [this](const TrailPoint& p) { return p.age < time; });
  points_.erase(points_.begin(), alive);
  if (!emitting) return;
  const glm::vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, 0});
}

bool TrailRenderer::Collect(FrameBuilder& frame) const {
  // The head follows the object between recorded points.
  std::vector<TrailPoint> line(points_.rbegin(), points_.rend());
  const glm::vec3 head = transform().position();
  if (line.empty() || glm::distance(line.front().position, head) > 1e-6f) line.insert(line.begin(), {head, 0});
  if (line.size() < 2 || !(time > 0)) return false;
  const Look look = ResolveLook(ShaderKind::UnlitTransparent);
  frame.BeginDynamic(look.shader, *look.texture);
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const glm::vec3 p = line[i].position;
    // The direction runs from the previous point to the next, and at either end from the single
    // neighbour there is.
    const glm::vec3 along = line[std::min(i + 1, line.size() - 1)].position - line[i > 0 ? i - 1 : 0].position;
    glm::vec3 side = glm::cross(along, frame.cameraPosition() - p);
    const float length = glm::length(side);
    // Where the ribbon points straight at the camera the cross product vanishes and cannot be
    // normalized.
    side = length > 1e-8f ? side / length : frame.cameraRight();
    const float u = std::clamp(line[i].age / time, 0.0f, 1.0f);
    // With widths 1 to 0, a point at half its life has u = 0.5, width 0.5 and half width 0.25.
    const float halfWidth = 0.5f * widthMultiplier * widthCurve.Evaluate(u);
    const Color color = colorGradient.Evaluate(u) * look.color;
    const std::uint32_t left = frame.AddVertex(p - side * halfWidth, color, {u, 0});
    frame.AddVertex(p + side * halfWidth, color, {u, 1});
    if (i > 0) {
      frame.AddTriangle(previous, previous + 1, left + 1);
      frame.AddTriangle(previous, left + 1, left);
    }
    previous = left;
  }
  return frame.EndDynamic();
}

}  // namespace platform
