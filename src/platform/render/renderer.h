#pragma once
// The base of everything drawn with a material: meshes, sprites, particles, trails,
// the shadow decal. Renderers that share a material share its colour; material()
// gives this renderer a private copy on first use, as engines do, so that colouring
// it leaves every other renderer of the original alone.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace platform {

class FrameBuilder;

class Renderer : public Component {
 public:
  [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Replaces the material (a private copy taken earlier is dropped).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: a copy of the shared one made on the first call
  // (a new default material when there is none); later calls return the same copy,
  // and sharedMaterial() returns it too from then on.
  // Also called just for that, to give a renderer its own material up front.
  const std::shared_ptr<Material>& material();
  [[nodiscard]] bool hasPrivateMaterial() const { return ownsMaterial_; }

  // Whether the last collected frame drew anything of it (false until one was).
  [[nodiscard]] bool isVisible() const { return visible_; }

  // Register and unregister it for drawing: subclasses that override them call these.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class FrameBuilder;
  // Adds this renderer's draws to the frame; true when anything was drawn.
  virtual bool Collect(FrameBuilder& frame) const = 0;

  // The shader, colour and texture drawn with: the material's, else `fallback`,
  // white and none.
  struct Look {
    ShaderKind shader;
    Color color;
    const std::string* texture;
  };
  [[nodiscard]] Look ResolveLook(ShaderKind fallback) const;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  bool visible_ = false;
};

}  // namespace platform
