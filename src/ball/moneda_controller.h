#pragma once
// A coin on the tower. Collecting it plays its pickup and shows the run's coin total;
// its pickup animation ends by calling DisableObject. Activation (the pool handing it
// out again) makes it collectable and restores its model.
//
// The coin is built as: this object -> first child (moving part) -> its first child
// (scaled part) -> its first child (turning part).
#include <memory>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class BoxCollider;
class Material;
class TextMesh;
}  // namespace platform

namespace torre {

class MonedaController : public platform::Component {
 public:
  platform::Ref<platform::BoxCollider> bc;        // its own box collider, found when created
  platform::Ref<platform::Animator> anim;         // triggers "reset" and "pickup"
  platform::Ref<platform::TextMesh> texto;        // the "+15" over the coin
  std::shared_ptr<platform::Material> playerMat;  // unused

  void Awake() override;
  void OnEnable() override;

  // The ball collected it; `valor` is the run's coins times the coin value, shown in the
  // current pattern's ball colour.
  void Agarrada(int valor);
  // Called by the end of the pickup animation.
  void DisableObject();

  [[nodiscard]] const platform::OperationTable& Operations() const override;
};

}  // namespace torre
