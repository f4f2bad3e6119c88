#pragma once
// On the pooled splash templates: a splash handed out by its pool plays its particles
// and goes back to waiting in the pool 1 second later.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class ParticleSystem;
}

namespace torre {

class SalpicaduraController : public platform::Component {
 public:
  platform::Ref<platform::ParticleSystem> ps;  // its own emitter, found when created

  static constexpr float kDuracion = 1;  // seconds shown

  void Awake() override;
  void OnEnable() override;

  void DisableGameObject();

  [[nodiscard]] const platform::OperationTable& Operations() const override;
};

}  // namespace torre
