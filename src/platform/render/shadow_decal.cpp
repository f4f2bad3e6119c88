/*
 * Projects a grid of points onto a surface in Rebuild and stores the result, which Collect turns
 * into two triangles per cell. Moving the object has no effect on what is drawn until the next
 * Rebuild.
 */
#include "platform/render/shadow_decal.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/frame_builder.h"

namespace platform {

void ShadowDecal::Rebuild() {
  // At least one cell keeps the uv division below from dividing by zero; 64 caps the grid at 65 *
  // 65 vertices.
  const int cells = std::clamp(resolution, 1, 64);
  const Transform& t = transform();
  const glm::vec3 forward = glm::normalize(t.forward());
  const float reach = depth * std::abs(t.lossyScale().z);
  vertices_.clear();
  for (int row = 0; row <= cells; ++row) {
    for (int column = 0; column <= cells; ++column) {
      const glm::vec2 uv(static_cast<float>(column) / static_cast<float>(cells),
                         static_cast<float>(row) / static_cast<float>(cells));
      glm::vec3 point = t.TransformPoint(glm::vec3((uv - 0.5f) * size, 0));
      if (surfaceCast) {
        // A miss leaves the point in the decal's own plane, so the grid stays complete.
        if (const std::optional<glm::vec3> hit = surfaceCast(point, forward, reach)) point = *hit;
      }
      vertices_.push_back({point - forward * surfaceOffset, uv});
    }
  }
  // Collect indexes by this stored count, since resolution may change after the vertices were
  // built.
  builtResolution_ = cells;
  ++version_;
}

bool ShadowDecal::Collect(FrameBuilder& frame) const {
  if (vertices_.empty()) return false;
  const Look look = ResolveLook(ShaderKind::UnlitTransparent);
  frame.BeginDynamic(look.shader, *look.texture);
  // The first index is kept because the frame may already hold other vertices. With 2 cells a row
  // has 3 vertices, so at(1, 2) is first + 5.
  const std::uint32_t first = frame.AddVertex(vertices_[0].position, look.color, vertices_[0].uv);
  for (std::size_t i = 1; i < vertices_.size(); ++i)
    frame.AddVertex(vertices_[i].position, look.color, vertices_[i].uv);
  const auto at = [&](int row, int column) {
    return first + static_cast<std::uint32_t>(row * (builtResolution_ + 1) + column);
  };
  for (int row = 0; row < builtResolution_; ++row) {
    for (int column = 0; column < builtResolution_; ++column) {
      frame.AddTriangle(at(row, column), at(row + 1, column), at(row + 1, column + 1));
      frame.AddTriangle(at(row, column), at(row + 1, column + 1), at(row, column + 1));
    }
  }
  return frame.EndDynamic();
}

}  // namespace platform
