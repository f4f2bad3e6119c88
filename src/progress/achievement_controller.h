#pragma once
// One row of the achievements screen: a copy of its entry as the screen was built
// (not a link to it, so the row keeps the last check's values until the next scene
// load), shown in its widgets whenever the row is shown.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace torre {

class AchievementController : public platform::Component {
 public:
  std::string descripcion;  // in the screen's language
  float progreso = 0;
  float objetivo = 0;
  std::int32_t estrellas = 0;
  bool completado = false;

  platform::Ref<platform::Text> descripcionObj, progresoCantidadObj, progresoPorcentajeObj, estrellasObj;
  platform::Ref<platform::Slider> progresoSliderObj;
  platform::Ref<platform::GameObject> completadoObj;  // the completed mark

  void OnEnable() override;
};

}  // namespace torre
