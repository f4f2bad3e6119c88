#pragma once
// The scene's sun: a directional light shining along its object's forward, and the
// ambient colour every lit surface gets besides.
#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace platform {

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;

  // The way the light travels (its object's forward), unit length.
  [[nodiscard]] glm::vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

// Scene-wide render settings (the scene builder sets them).
struct RenderSettings {
  static inline Color ambientLight{0.4f, 0.4f, 0.4f, 1};
};

}  // namespace platform
