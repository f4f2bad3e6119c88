#include "platform/render/render_frame.h"

namespace platform {

std::size_t RenderFrame::triangleCount() const {
  std::size_t triangles = indices.size() / 3;
  for (const MeshBatch& batch : batches) triangles += batch.mesh->triangleCount() * batch.instanceCount;
  return triangles;
}

void RenderFrame::Clear() {
  // Keeps the capacity: a frame is refilled every frame.
  instances.clear();
  batches.clear();
  vertices.clear();
  indices.clear();
  dynamicDraws.clear();
  texts.clear();
  hasLight = false;
}

}  // namespace platform
