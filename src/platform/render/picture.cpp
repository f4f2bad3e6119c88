/*
 * Builds a complete frame for a still: it places a camera on the line through the target, sets the
 * shot's light, then runs the given renderers through a FrameBuilder. The frame is cleared first,
 * and Finish comes after the last Add.
 */
#include "platform/render/picture.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/frame_builder.h"
#include "platform/render/renderer.h"

namespace platform {

void CollectPicture(std::span<Renderer* const> renderers, const PictureShot& shot, RenderFrame& frame) {
  frame.Clear();
  constexpr float kFieldOfView = 30;
  const glm::vec3 forward = glm::normalize(shot.direction);
  // Far enough back that the sphere fits the view with a little margin.
  const float distance = shot.radius * 1.08f / std::sin(glm::radians(kFieldOfView * 0.5f));
  const glm::vec3 eye = shot.target - forward * distance;
  // A view within about 8 degrees of vertical takes z as up; with y nearly parallel to forward the
  // cross product below would shrink towards zero and could not be normalized.
  const glm::vec3 worldUp = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  frame.view = glm::lookAtLH(eye, shot.target, worldUp);
  // Radius 1 gives a distance of about 4.17, so the planes at 0.42 and 16.7 enclose the sphere,
  // which spans 3.17 to 5.17.
  frame.projection = glm::perspectiveLH_NO(glm::radians(kFieldOfView), 1.0f, distance * 0.1f, distance * 4);
  frame.viewProjection = frame.projection * frame.view;
  frame.cameraPosition = eye;
  frame.background = Color::clear();
  frame.clearFlags = CameraClearFlags::Nothing;
  frame.hasLight = true;
  frame.lightDirection = glm::normalize(shot.lightDirection);
  frame.lightColor = shot.lightColor;
  frame.ambient = shot.ambient;
  const glm::vec3 right = glm::normalize(glm::cross(worldUp, forward));
  const glm::vec3 up = glm::cross(forward, right);
  FrameBuilder builder(frame, eye, right, up, ~0u);
  for (Renderer* renderer : renderers) {
    if (renderer) builder.Add(*renderer);
  }
  builder.Finish();
}

}  // namespace platform
