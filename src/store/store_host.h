#pragma once
// What the store screen, the skill buttons and the more-stars button ask of the run
// controller. The run controller implements it, so the store never includes it; the
// store's components hold the run controller as a weak reference (`gm`) and reach it
// through HostOf, which reads as none once the scene has gone.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace torre {

class StoreHost {
 public:
  // The button click, played once.
  virtual void PlayButtonClick() = 0;
  // The selected ball's own colour over the pattern's; "" gives the pattern colour back.
  virtual void CambiarColoresPorCustomColor(const std::string& nombreBola) = 0;
  // Opens or closes the store screen.
  virtual void mostrarEstrellas() = 0;
  // Starts preparing the more-stars button (a timed routine of the run controller).
  virtual void IniciarPrepararBotonMasEstrellas() = 0;
  // The start screen's star balance and its count of bought balls.
  virtual void MostrarEstrellasEnMenu(int estrellas) = 0;
  virtual void MostrarProgresoTienda(int comprados, int total) = 0;

  // The skills of the current attempt: each may be used once.
  [[nodiscard]] virtual bool UsoSkillBoost() const = 0;
  [[nodiscard]] virtual bool UsoSkillShield() const = 0;
  // Marks the boost used and sends the ball down as the skill's boost.
  virtual void UsarSkillBoost() = 0;
  // Marks the shield used and raises or lowers it on the ball.
  virtual void UsarSkillShield() = 0;
  virtual void SetEscudo(bool up) = 0;

 protected:
  ~StoreHost() = default;
};

// The run controller behind `gm`, or nullptr when it is unset, gone or not one.
[[nodiscard]] inline StoreHost* HostOf(const platform::Ref<platform::Component>& gm) {
  return dynamic_cast<StoreHost*>(gm.get());
}

}  // namespace torre
