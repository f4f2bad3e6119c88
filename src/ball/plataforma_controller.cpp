#include "ball/plataforma_controller.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "shared/tags.h"

namespace torre {
namespace {

using platform::GameObject;

// The platform and every descendant that is switched on under switched-on parents.
// Each object's own switch is read rather than active-in-hierarchy: while the
// platform is being switched off its whole tree already reads inactive, and that
// pass has to see what was showing a moment ago.
template <class Visit>
void ForEachSwitchedOn(GameObject& root, const Visit& visit) {
  visit(root);
  for (const platform::Transform* child : root.transform().children()) {
    if (child->gameObject()->activeSelf()) ForEachSwitchedOn(*child->gameObject(), visit);
  }
}

}  // namespace

void PlataformaController::OnEnable() {
  Limpiar();
}

void PlataformaController::OnDisable() {
  Limpiar();
}

void PlataformaController::Limpiar() {
  if (gameObject()->isDestroying()) return;  // a platform going away needs no cleaning
  // Marks first, then coins, then boosts, as one list: collected before any of them
  // is switched off, since switching one off changes what the walk would see.
  std::vector<platform::Ref<GameObject>> marks, coins, boosts;
  ForEachSwitchedOn(*gameObject(), [&](GameObject& node) {
    if (node.CompareTag(tags::kSprSalpicadura))
      marks.emplace_back(&node);
    else if (node.CompareTag(tags::kMoneda))
      coins.emplace_back(&node);
    else if (node.CompareTag(tags::kBoost))
      boosts.emplace_back(&node);
  });
  for (const auto* list : {&marks, &coins, &boosts}) {
    for (const platform::Ref<GameObject>& object : *list) {
      if (GameObject* found = object.get()) found->SetActive(false);
    }
  }

  std::vector<platform::Ref<platform::MeshCollider>> colliders;
  ForEachSwitchedOn(*gameObject(), [&](GameObject& node) {
    // Read in place: a list per object cost an allocation at every node of every ring.
    for (const auto& component : node.components()) {
      if (auto* collider = dynamic_cast<platform::MeshCollider*>(component.get())) colliders.emplace_back(collider);
    }
  });
  for (const auto& collider : colliders) {
    if (platform::MeshCollider* found = collider.get()) found->SetEnabled(true);
  }
}

}  // namespace torre
