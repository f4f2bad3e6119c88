/*
 * Manages which material a renderer draws with and its place in the live list.
 */
#include "platform/render/renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/render_registry.h"

namespace platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (ownsMaterial_) return material_;
  // Cloning happens only while the material is shared; the flag set next makes later calls return
  // this same copy.
  material_ = material_ ? material_->Clone() : Material::Create(gameObject()->name + " (Instance)");
  ownsMaterial_ = true;
  return material_;
}

Renderer::Look Renderer::ResolveLook(ShaderKind fallback) const {
  static const std::string none;
  // The look carries a pointer, so the empty name is static to outlive this call.
  if (!material_) return {fallback, Color::white(), &none};
  return {material_->shader, material_->color, &material_->mainTexture};
}

void Renderer::OnEnable() {
  internal::Renderers().Add(this);
}

void Renderer::OnDisable() {
  internal::Renderers().Remove(this);
  visible_ = false;
}

}  // namespace platform
