#include "ball/moneda_controller.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/text_mesh.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace torre {
namespace {

// The first child of `node`, or nullptr when it has none.
platform::Transform* FirstChild(platform::Transform* node) {
  return node && node->childCount() > 0 ? node->GetChild(0) : nullptr;
}

}  // namespace

void MonedaController::Awake() {
  bc = gameObject()->GetComponent<platform::BoxCollider>();
}

void MonedaController::OnEnable() {
  if (bc) bc->SetEnabled(true);
  if (anim) {
    anim->SetTrigger("reset");
    anim->ResetTrigger("pickup");
  }
  // The pickup animation moved, shrank and spun the model; put it back.
  platform::Transform* moving = FirstChild(&transform());
  platform::Transform* scaled = FirstChild(moving);
  platform::Transform* turning = FirstChild(scaled);
  if (moving) moving->SetLocalPosition(glm::vec3(0.0f));
  if (scaled) scaled->SetLocalScale(glm::vec3(1.0f));
  if (turning) turning->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MonedaController::Agarrada(int valor) {
  if (bc) bc->SetEnabled(false);  // no second pickup until the pool hands it out again
  if (anim) {
    anim->SetTrigger("pickup");
    anim->ResetTrigger("reset");
  }
  if (texto) {
    texto->SetColor(colorPlayer(*Settings::currentPattern));
    texto->text = "+" + std::to_string(valor);
  }
}

void MonedaController::DisableObject() {
  gameObject()->SetActive(false);
}

const platform::OperationTable& MonedaController::Operations() const {
  static const platform::OperationTable table =
      platform::MakeOperations<MonedaController>({{"DisableObject", &MonedaController::DisableObject}});
  return table;
}

}  // namespace torre
