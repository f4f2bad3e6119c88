#pragma once
// The coins-won/lost text of a run's end ("+21" in gold at the finish, "-21" in red at
// a death). Its animation ends by calling DisableObject.
#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class TextMesh;
}  // namespace platform

namespace torre {

class MonedasPierdeController : public platform::Component {
 public:
  platform::Ref<platform::Animator> anim;  // triggers "animate" and "reset"
  platform::Ref<platform::TextMesh> texto;

  static constexpr platform::Color kColorGanadas{1, 0.9215686f, 0.01568628f, 1};  // golden yellow
  static constexpr platform::Color kColorPerdidas{1, 0, 0, 1};

  void OnEnable() override;

  // Shows the text (coins won when it starts with "+", else lost) and plays it.
  void MostrarTexto(const std::string& textoAMostrar);
  // Called by the end of its animation.
  void DisableObject();

  [[nodiscard]] const platform::OperationTable& Operations() const override;
};

}  // namespace torre
