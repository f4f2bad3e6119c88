/*
 * Turns the live particles of the ParticleSystem on the same object into mesh instances or
 * billboards, placing both kinds through one simulation-space matrix and reporting whether the
 * frame took any.
 */
#include "platform/render/particle_system_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/frame_builder.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_textures.h"

namespace platform {

bool ParticleSystemRenderer::Collect(FrameBuilder& frame) const {
  const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
  if (!system || !system->isActiveAndEnabled() || system->particleCount() == 0) return false;
  const bool meshes = renderMode == ParticleSystemRenderMode::Mesh;
  if (meshes && !mesh) return false;
  const Look look = ResolveLook(meshes ? ShaderKind::Lit : ShaderKind::UnlitTransparent);
  // World particles already hold world positions, so the identity leaves them where they are when
  // the object moves.
  const glm::mat4 space = system->main.simulationSpace == ParticleSystemSimulationSpace::Local
                              ? transform().localToWorldMatrix()
                              : glm::mat4(1.0f);
  if (meshes) {
    bool drawn = false;
    for (const Particle& p : system->particles()) {
      const glm::vec3 at(space * glm::vec4(p.position, 1));
      // The object's matrix moves only the position, so its rotation and scale never turn or
      // resize a piece. glm::mat4(p.size) also puts the size in the w corner; overwriting column 3
      // restores 1 there.
      glm::mat4 world = glm::mat4_cast(p.rotation) * glm::mat4(p.size);
      world[3] = glm::vec4(at, 1);
      drawn |= frame.AddInstance(mesh, look.shader, *look.texture, world, p.color * look.color);
    }
    return drawn;
  }
  // Sizes are world units whatever the object's scale, as designers set them. A
  // particle with no texture is a soft round dot, never a hard square.
  static const std::string softDot(ProceduralTextures::kSoftDot);
  frame.BeginDynamic(look.shader, look.texture->empty() ? softDot : *look.texture);
  for (const Particle& p : system->particles()) {
    frame.AddBillboard(glm::vec3(space * glm::vec4(p.position, 1)), p.size, p.color * look.color);
  }
  return frame.EndDynamic();
}

}  // namespace platform
