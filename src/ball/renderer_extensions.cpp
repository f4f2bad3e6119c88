/*
 * Answers visibility questions by counting rectangle corners inside the screen's pixel bounds, or
 * by projecting a world point through the camera. For rectangles the camera is only checked for
 * null, since their corners are already in pixels.
 */
#include "ball/renderer_extensions.h"

#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace torre {

bool RendererExtensions::IsVisibleFrom(const platform::RectTransform& rect, const platform::Camera* camera) {
  return CountCornersVisibleFrom(rect, camera) > 0;
}

bool RendererExtensions::IsFullyVisibleFrom(const platform::RectTransform& rect, const platform::Camera* camera) {
  return CountCornersVisibleFrom(rect, camera) == 4;
}

bool RendererExtensions::IsAboveScreen(glm::vec3 world, const platform::Camera* camera) {
  if (!camera) return false;
  // On a screen 1920 pixels high, the point has to project above 1920.3.
  return camera->WorldToScreenPoint(world).y > static_cast<float>(platform::Screen::height()) + 0.3f;
}

int RendererExtensions::CountCornersVisibleFrom(const platform::RectTransform& rect, const platform::Camera* camera) {
  if (!camera) return 0;
  const auto width = static_cast<float>(platform::Screen::width());
  const auto height = static_cast<float>(platform::Screen::height());
  int visible = 0;
  for (const glm::vec2 corner : rect.GetScreenCorners()) {
    // The upper bounds are exclusive: at a width of 1080, a corner at x 1079.5 counts and one at
    // 1080 does not.
    if (corner.x >= 0 && corner.x < width && corner.y >= 0 && corner.y < height) ++visible;
  }
  return visible;
}

}  // namespace torre
