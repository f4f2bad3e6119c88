#pragma once
// Draws a mesh with its material at its object's pose (ring segments, the axis,
// the ball, coins).
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> drawnMesh, std::shared_ptr<Material> material = nullptr);

  std::shared_ptr<const Mesh> mesh;

  // The world box around the mesh at the object's pose (empty at the origin without a mesh).
  [[nodiscard]] Bounds bounds() const;

 protected:
  bool Collect(FrameBuilder& frame) const override;
};

}  // namespace platform
