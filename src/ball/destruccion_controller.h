#pragma once
// On the pooled debris burst: plays where a platform broke, in the debris colour of
// the moment, and goes back to waiting in its pool 1 second later. Each burst draws
// with a private copy of its material, so colouring one leaves the others alone. A
// burst handed out again while still showing starts over for its new pass.
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace platform

namespace torre {

class DestruccionController : public platform::Component {
 public:
  platform::Ref<platform::ParticleSystem> ps;           // the burst's emitter (scene)
  platform::Ref<platform::ParticleSystemRenderer> psr;  // its own particle renderer, found when created

  static constexpr float kDuracion = 1;  // seconds shown

  void Awake() override;
  void OnEnable() override;

  // From the start of the burst, its second counted afresh (enabling an object that is
  // already showing calls nothing, so whoever hands it out calls this).
  void Mostrar();
  void SetMaterialColor(const platform::Color& color);
  void DisableGameObject();

  [[nodiscard]] const platform::OperationTable& Operations() const override;
};

}  // namespace torre
