#pragma once
// A perspective camera at its object's position, looking along its forward (+z);
// left-handed (x right, y up, z away from the camera). Screen points are pixels from
// the bottom left with y up, the z of a screen or viewport point is the distance in
// world units in front of the camera. The view covers the whole screen
// (Screen::width() x Screen::height()), so it works headless.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/ray.h"

namespace platform {

enum class CameraClearFlags : std::uint8_t {
  SolidColor,  // clear to backgroundColor
  Depth,       // keep the colour, clear depth
  Nothing,
};

class Camera : public Component {
 public:
  // The first live camera tagged "MainCamera", or nullptr.
  [[nodiscard]] static Camera* main();
  // Every live (active and enabled) camera, in the order they came live.
  [[nodiscard]] static const std::vector<Camera*>& allCameras();

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  std::uint32_t cullingMask = ~0u;  // bit n draws objects on layer n

  // Fraction of the screen resolution the scene is rendered at, (0, 1]; the
  // resolution fallback lowers it. Screen and viewport points are unaffected.
  [[nodiscard]] float renderScale() const { return renderScale_; }
  // False (and an error line) for a scale outside (0, 1]; the scale is then unchanged.
  bool SetRenderScale(float scale);

  [[nodiscard]] float aspect() const;
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;

  // World to camera space (left-handed, +z ahead) and camera to clip space (GL's
  // -1..1 depth): what a renderer uploads as they are.
  [[nodiscard]] glm::mat4 viewMatrix() const;
  [[nodiscard]] glm::mat4 projectionMatrix() const;

  [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  [[nodiscard]] glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  [[nodiscard]] glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  [[nodiscard]] glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  [[nodiscard]] glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  [[nodiscard]] glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  // From the near plane through the point, away from the camera.
  [[nodiscard]] Ray ScreenPointToRay(glm::vec3 screen) const;
  [[nodiscard]] Ray ViewportPointToRay(glm::vec3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] float nearPlane() const;
  [[nodiscard]] float farPlane() const;

  float renderScale_ = 1;
};

}  // namespace platform
