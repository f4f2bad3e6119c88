#pragma once
// A flat picture in the world (the splash marks on the rings): a quad in the
// object's xy plane, `size` units wide and high, tinted by `color`.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/color.h"
#include "platform/render/renderer.h"

namespace platform {

class SpriteRenderer : public Renderer, public Colored {
 public:
  std::string sprite;  // texture name; empty draws the plain colour
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  glm::vec2 size{1.0f};

  [[nodiscard]] Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

 protected:
  bool Collect(FrameBuilder& frame) const override;
};

}  // namespace platform
