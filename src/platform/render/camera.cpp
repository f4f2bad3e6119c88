/*
 * Turns a camera's settings, its transform and the screen size into matrices, and converts points
 * between world, viewport (0 to 1) and screen (pixels). The matrices and conversions are worked
 * out anew on each call, so a changed field or a resized screen counts at once. World and screen
 * points meet in viewport space: WorldToScreenPoint and ScreenToWorldPoint both chain through it.
 * OnEnable and OnDisable keep the shared list that main and allCameras read.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/render/render_registry.h"

namespace platform {
namespace {

// Degenerate settings (a zero near plane, a 180-degree view) would give infinities.
float SafeFieldOfView(float degrees) {
  return std::clamp(degrees, 0.01f, 179.0f);
}

}  // namespace

Camera* Camera::main() {
  for (Camera* camera : internal::Cameras().items()) {
    if (camera->gameObject()->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
  return internal::Cameras().items();
}

void Camera::OnEnable() {
  internal::Cameras().Add(this);
}
void Camera::OnDisable() {
  internal::Cameras().Remove(this);
}

bool Camera::SetRenderScale(float scale) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(scale > 0 && scale <= 1)) {
    Debug::LogError("Camera '" + gameObject()->name + "': render scale " + std::to_string(scale) +
                    " is outside (0, 1]; keeping " + std::to_string(renderScale_));
    return false;
  }
  renderScale_ = scale;
  return true;
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
// At least 1, as is the height, so aspect() and ScreenToViewportPoint never divide by zero.
int Camera::pixelWidth() const {
  return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
  return std::max(1, Screen::height());
}

float Camera::nearPlane() const {
  return std::max(nearClipPlane, 1e-4f);
}
// Kept beyond the near plane, or the projection would divide by zero: near 0.3 with far 0.1 gives
// 0.301.
float Camera::farPlane() const {
  return std::max(farClipPlane, nearPlane() + 1e-3f);
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 eye = t.position();
  // lookAtLH wants a point to look at, not a direction, hence eye + forward.
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(SafeFieldOfView(fieldOfView)), aspect(), nearPlane(), farPlane());
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = projectionMatrix() * view;
  // On the camera plane the projection has no finite answer; keep the sign and stay finite.
  if (std::abs(clip.w) < 1e-7f) clip.w = clip.w < 0 ? -1e-7f : 1e-7f;
  // Maps -1..1 to 0..1, so 0.5 becomes 0.75. The z is the camera-space depth, not the clip depth,
  // because ViewportToWorldPoint needs it to undo the projection.
  return {(clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const float tanHalf = std::tan(glm::radians(SafeFieldOfView(fieldOfView)) * 0.5f);
  const glm::vec3 local((viewport.x * 2 - 1) * tanHalf * aspect() * viewport.z,
                        (viewport.y * 2 - 1) * tanHalf * viewport.z, viewport.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
  // The given z is ignored. nearPlane() is above zero, which sets the origin apart from the camera
  // and gives the direction a length to normalize.
  const glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane()});
  return {origin, glm::normalize(origin - transform().position())};
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace platform
