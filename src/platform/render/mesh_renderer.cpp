/*
 * Gives the frame builder one instance per Collect: the mesh, the shader, texture and colour
 * resolved for the lit kind, and the same local-to-world matrix that bounds() applies to the
 * mesh's own box.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/frame_builder.h"

namespace platform {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> drawnMesh, std::shared_ptr<Material> material)
    : mesh(std::move(drawnMesh)) {
  SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::bounds() const {
  if (!mesh) return {};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

bool MeshRenderer::Collect(FrameBuilder& frame) const {
  const Look look = ResolveLook(ShaderKind::Lit);
  return frame.AddInstance(mesh, look.shader, *look.texture, transform().localToWorldMatrix(), look.color);
}

}  // namespace platform
