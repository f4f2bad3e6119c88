/*
 * Detaches the axis only for a collider whose object is tagged kPlataformaFin; other contacts
 * change nothing.
 */
#include "ball/eje_controller.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "shared/tags.h"

namespace torre {

void EjeController::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject()->CompareTag(tags::kPlataformaFin)) return;
  transform().SetParent(nullptr, true);
}

}  // namespace torre
