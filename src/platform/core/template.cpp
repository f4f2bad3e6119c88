/*
 * Runs a template's factory between BeginBuild and EndBuild, naming, parenting and placing the
 * tree before the build closes. Both overloads share Build and return null when there is no
 * factory or it yields nothing.
 */
#include "platform/core/template.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {
namespace {

GameObject* Build(const Template& source, Transform* parent) {
  if (!source.valid()) {
    Debug::LogError("Instantiate: the template '" + source.name + "' has no factory");
    return nullptr;
  }
  GameObject* root = source.build();
  if (!root) return nullptr;
  root->name = source.name + "(Clone)";
  if (parent) root->transform().SetParent(parent, false);
  return root;
}

}  // namespace

GameObject* Instantiate(const Template& source, glm::vec3 position, glm::quat rotation, Transform* parent) {
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  GameObject* root = Build(source, parent);
  // Placed after parenting, since the world pose is converted into the parent's space.
  if (root) root->transform().SetPositionAndRotation(position, rotation);
  // Reached for a null root too, so each BeginBuild here gets its EndBuild.
  engine.EndBuild();
  return root;
}

GameObject* Instantiate(const Template& source, Transform* parent) {
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  GameObject* root = Build(source, parent);
  engine.EndBuild();
  return root;
}

}  // namespace platform
