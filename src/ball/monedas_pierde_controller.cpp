#include "ball/monedas_pierde_controller.h"

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/text_mesh.h"

namespace torre {

void MonedasPierdeController::OnEnable() {
  if (!anim) return;
  anim->SetTrigger("reset");
  anim->ResetTrigger("animate");
}

void MonedasPierdeController::MostrarTexto(const std::string& textoAMostrar) {
  if (texto) {
    texto->SetColor(textoAMostrar.starts_with('+') ? kColorGanadas : kColorPerdidas);
    texto->text = textoAMostrar;
  }
  gameObject()->SetActive(true);
  if (anim) {
    anim->SetTrigger("animate");
    anim->ResetTrigger("reset");
  }
}

void MonedasPierdeController::DisableObject() {
  gameObject()->SetActive(false);
}

const platform::OperationTable& MonedasPierdeController::Operations() const {
  static const platform::OperationTable table =
      platform::MakeOperations<MonedasPierdeController>({{"DisableObject", &MonedasPierdeController::DisableObject}});
  return table;
}

}  // namespace torre
