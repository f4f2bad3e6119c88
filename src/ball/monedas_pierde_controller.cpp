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
  // No coins won or lost is no news: a "-0" would read as a fault.
  if (textoAMostrar.size() == 2 && textoAMostrar[1] == '0') return;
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
  // Said once: shown again without a new text (at a revival) it shows nothing.
  if (texto) texto->text.clear();
}

const platform::OperationTable& MonedasPierdeController::Operations() const {
  static const platform::OperationTable table =
      platform::MakeOperations<MonedasPierdeController>({{"DisableObject", &MonedasPierdeController::DisableObject}});
  return table;
}

}  // namespace torre
