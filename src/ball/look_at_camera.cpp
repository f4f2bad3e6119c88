#include "ball/look_at_camera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace torre {

void LookAtCamera::Update() {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return;
  const glm::vec3 toCamera = camera->transform().position() - transform().position();
  if (glm::dot(toCamera, toCamera) < 1e-12f) return;  // at the camera: no direction to face
  const glm::vec3 forward = glm::normalize(toCamera);
  // World up, unless the camera is straight above or below; then keep the roll of z.
  const glm::vec3 worldUp(0, 1, 0);
  const glm::vec3 up = std::abs(glm::dot(forward, worldUp)) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
  transform().SetRotation(glm::quatLookAtLH(forward, up));
}

}  // namespace torre
