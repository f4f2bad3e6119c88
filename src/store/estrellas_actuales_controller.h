#pragma once
// The run's star counter: the stars the coins of this attempt are worth.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}  // namespace platform

namespace torre {

class EstrellasActualesController : public platform::Component {
 public:
  platform::Ref<platform::Text> texto;

  // Shows the counter at "0" if it was hidden; an already shown counter keeps its number.
  void Habilitar();
  void Deshabilitar();
  void SetCantidad(int cantidad);
};

}  // namespace torre
