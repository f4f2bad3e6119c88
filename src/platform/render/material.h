#pragma once
// Materials are shared by every renderer that uses them: colouring a shared material
// colours all of them (the platform material of every ring). A renderer that needs
// its own colour takes a private copy (Renderer::material()).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/color.h"

namespace platform {

enum class ShaderKind : std::uint8_t {
  Lit,               // the directional light and ambient; opaque
  LitStriped,        // Lit with diagonal stripes, a mark that needs no colour vision
  Unlit,             // colour only; opaque
  UnlitTransparent,  // colour with alpha blending, drawn after the opaque ones
  Additive,          // colour added to what is behind, drawn after the opaque ones
};

[[nodiscard]] constexpr bool IsLit(ShaderKind shader) {
  return shader == ShaderKind::Lit || shader == ShaderKind::LitStriped;
}

[[nodiscard]] constexpr bool IsTransparent(ShaderKind shader) {
  return shader == ShaderKind::UnlitTransparent || shader == ShaderKind::Additive;
}

class Material {
 public:
  explicit Material(std::string materialName = "Material", Color materialColor = Color::white(),
                    ShaderKind kind = ShaderKind::Lit);
  // Copies go through Clone, which gives the copy its own id.
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

  [[nodiscard]] static std::shared_ptr<Material> Create(std::string materialName, Color materialColor = Color::white(),
                                                        ShaderKind kind = ShaderKind::Lit);
  // A private copy: same settings, a new id, the name followed by " (Instance)".
  [[nodiscard]] std::shared_ptr<Material> Clone() const;

  [[nodiscard]] std::uint32_t id() const { return id_; }

  std::string name;
  Color color = Color::white();
  ShaderKind shader = ShaderKind::Lit;
  std::string mainTexture;  // texture name for the renderer; empty: none

 private:
  std::uint32_t id_;
};

}  // namespace platform
