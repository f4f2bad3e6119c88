#pragma once
// On every ring platform: a platform recycled by its pool comes back clean. Each time
// it is switched on or off it hides the splash marks, coins and boosts left on it and
// switches its mesh colliders back on (a boost switches them off).
#include "platform/core/component.h"

namespace torre {

class PlataformaController : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Limpiar();
};

}  // namespace torre
