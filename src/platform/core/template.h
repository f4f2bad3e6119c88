#pragma once
// Templates are named factories: a name and a function that builds a fresh object
// tree. Instantiate runs the factory inside one build, so the tree is complete and
// placed before any of its components wakes.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace platform {

class GameObject;
class Transform;

struct Template {
  std::string name;
  std::function<GameObject*()> build;

  [[nodiscard]] bool valid() const { return static_cast<bool>(build); }
};

// The copy is named after the template with "(Clone)" appended, placed at the given
// world position and rotation under `parent`.
GameObject* Instantiate(const Template& source, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
// The copy keeps the factory's local pose under `parent`.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

}  // namespace platform
