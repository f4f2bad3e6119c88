/*
 * Draws a sprite as one instance of a shared unit quad, with size applied before the object's own
 * transform.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/frame_builder.h"
#include "platform/render/mesh_cache.h"

namespace platform {

bool SpriteRenderer::Collect(FrameBuilder& frame) const {
  static const std::shared_ptr<const Mesh> quad = MeshCache::Shared().Get(QuadShape{});
  const Look look = ResolveLook(ShaderKind::UnlitTransparent);
  const glm::mat4 world =
      transform().localToWorldMatrix() *
      glm::mat4(glm::vec4(size.x, 0, 0, 0), glm::vec4(0, size.y, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
  // Flips mirror the texture, not the quad, so the face keeps its winding.
  const glm::vec4 uvRect(flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
  // The sprite's own name wins over the material's texture.
  const std::string& texture = sprite.empty() ? *look.texture : sprite;
  // With flipX the rect is (1, 0, -1, 1), so u 0.25 samples 1 - 0.25 = 0.75.
  return frame.AddInstance(quad, look.shader, texture, world, color * look.color, uvRect);
}

}  // namespace platform
