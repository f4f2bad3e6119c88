#pragma once
// On the fall-particle rig: keeps the particles at the camera rig's height as the rig
// follows the ball down, without moving them sideways.
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

namespace torre {

class ParticulasController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> orbit;  // the camera rig
  glm::vec3 prevOrbitPos{0.0f};               // the rig's position when last followed

  void Start() override;
  void Update() override;
};

}  // namespace torre
