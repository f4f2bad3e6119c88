/*
 * Offers DisableObj by name through its operation table; the call switches off the parent's
 * object, and does nothing when there is no parent.
 */
#include "ball/moneda_container.h"

#include "platform/core/game_object.h"

namespace torre {

void MonedaContainer::DisableObj() {
  if (platform::Transform* parent = transform().parent()) parent->gameObject()->SetActive(false);
}

const platform::OperationTable& MonedaContainer::Operations() const {
  static const platform::OperationTable table =
      platform::MakeOperations<MonedaContainer>({{"DisableObj", &MonedaContainer::DisableObj}});
  return table;
}

}  // namespace torre
