#pragma once
// A HUD counter for the gravity-platform mode; nothing in the game drives it yet.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace torre {

class DuracionPGController : public platform::Component {
 public:
  platform::Ref<platform::Text> texto;

  // Shows the counter at `valorInicial`, unless it is showing already.
  void Habilitar(int valorInicial);
  void Deshabilitar();
  // A counter that has reached 0 keeps showing 0.
  void SetCantidad(int cantidad);
};

}  // namespace torre
