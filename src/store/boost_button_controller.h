#pragma once
// The in-run boost button: one boost per attempt, from the owned ones.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace torre {

class BoostButtonController : public platform::Component {
 public:
  platform::Ref<platform::Component> gm;  // the run controller, a StoreHost; it also reaches the ball
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Text> text;  // the owned count

  void Start() override;

  // Usable only while this attempt has not used its boost and one is owned.
  void ActivarBoton();
  void DesactivarBoton();
  void ActivarBoost();

  const platform::OperationTable& Operations() const override;
};

}  // namespace torre
