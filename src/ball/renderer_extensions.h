#pragma once
// Screen-visibility queries for UI rectangles and world points.
//
// UI canvases draw in screen space, so a UI rectangle's world corners already are
// screen pixels (origin bottom left, y up): they are counted as they stand. The
// camera is the one the question is asked of; without one nothing is visible.
#include <glm/vec3.hpp>

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

namespace torre {

class RendererExtensions {
 public:
  // At least one corner of the rectangle is on the screen.
  [[nodiscard]] static bool IsVisibleFrom(const platform::RectTransform& rect, const platform::Camera* camera);
  // All four corners are on the screen.
  [[nodiscard]] static bool IsFullyVisibleFrom(const platform::RectTransform& rect, const platform::Camera* camera);
  // The world point projects above the top edge of the screen (more than 0.3 pixels
  // beyond it); false without a camera.
  [[nodiscard]] static bool IsAboveScreen(glm::vec3 world, const platform::Camera* camera);

 private:
  // Corners inside the screen: x from 0 to the width (exclusive), y likewise.
  [[nodiscard]] static int CountCornersVisibleFrom(const platform::RectTransform& rect, const platform::Camera* camera);
};

}  // namespace torre
