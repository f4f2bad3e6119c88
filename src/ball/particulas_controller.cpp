/*
 * Copies the rig's height onto this object whenever the rig has moved, keeping its own x and z.
 * Start samples the rig so that Update has a true reference.
 */
#include "ball/particulas_controller.h"

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"

namespace torre {

void ParticulasController::Start() {
  if (const platform::GameObject* rig = orbit.get()) prevOrbitPos = rig->transform().position();
}

void ParticulasController::Update() {
  const platform::GameObject* rig = orbit.get();
  if (!rig) return;
  const glm::vec3 rigPos = rig->transform().position();
  const glm::vec3 moved = rigPos - prevOrbitPos;
  // Compares squared length, so moves under 0.00001 units are skipped; the reference stays put,
  // letting slow drift add up until it counts.
  if (glm::dot(moved, moved) < 1e-10f) return;
  glm::vec3 own = transform().position();
  own.y = rigPos.y;
  transform().SetPosition(own);
  prevOrbitPos = rigPos;
}

}  // namespace torre
