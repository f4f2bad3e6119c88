#pragma once
// Draws the ParticleSystem on its own object: camera-facing squares, or one mesh per
// particle (debris pieces). Its material (or private copy) tints every particle.
#include <cstdint>
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

enum class ParticleSystemRenderMode : std::uint8_t { Billboard, Mesh };

class ParticleSystemRenderer : public Renderer {
 public:
  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
  std::shared_ptr<const Mesh> mesh;  // for Mesh mode; scaled by each particle's size

 protected:
  bool Collect(FrameBuilder& frame) const override;
};

}  // namespace platform
