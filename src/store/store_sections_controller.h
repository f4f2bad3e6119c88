#pragma once
// The store's two sections, balls and skills, switched by two tabs; the indicator
// under the tabs slides to the chosen one.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class LayoutElement;
}  // namespace platform

namespace torre {

class StoreSectionsController : public platform::Component {
 public:
  platform::Ref<platform::Component> gm;  // the run controller, a StoreHost
  // Either side of the indicator: their flexible widths place it.
  platform::Ref<platform::LayoutElement> fillerIzq, fillerDer;
  float damp = 10;
  platform::Ref<platform::GameObject> sectionBalls, sectionSkills;
  bool mostrarBolasOnStart = true;
  float fillerIzqSize = 0, fillerDerSize = 0.5f;

  void Start() override;
  void Update() override;

  void MostrarBolas();
  void MostrarSkills();

  const platform::OperationTable& Operations() const override;

 private:
  void Show(bool balls);
};

}  // namespace torre
