#pragma once
// Stills of a few renderers, away from the scene's camera: icons drawn from the scene's
// own models (the store's ball pictures). The view looks at `target` from `direction`
// and fits a sphere of `radius` around it; the light is the shot's own, so a picture
// does not depend on where the scene's sun points.
#include <glm/glm.hpp>
#include <span>

#include "platform/core/color.h"
#include "platform/render/render_frame.h"

namespace platform {

class Renderer;

struct PictureShot {
  glm::vec3 target{0.0f};
  float radius = 1;
  glm::vec3 direction{0, 0, 1};                 // the way the view looks
  glm::vec3 lightDirection{0.4f, -0.7f, 0.6f};  // the way the light travels
  Color lightColor{0.85f, 0.85f, 0.85f};
  Color ambient{0.42f, 0.42f, 0.45f};
};

// Refills `frame` with what `renderers` draw (active or not), seen as `shot` says, on
// a transparent background (clear flags Nothing: the picture's target starts clear).
void CollectPicture(std::span<Renderer* const> renderers, const PictureShot& shot, RenderFrame& frame);

}  // namespace platform
