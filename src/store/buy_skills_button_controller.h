#pragma once
// The skills bar's store button: opens the store on its skills section.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace torre {

class StoreSectionsController;

class BuySkillsButtonController : public platform::Component {
 public:
  platform::Ref<platform::Component> gm;  // the run controller, a StoreHost
  platform::Ref<StoreSectionsController> ssc;

  void OnClick();

  const platform::OperationTable& Operations() const override;
};

}  // namespace torre
