/*
 * Registers a graphic with its object's rect when it wakes, and logs an error if there is none.
 * The rect is looked up on each request, not stored.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

void Graphic::Awake() {
  RectTransform::PartAdded(*gameObject());
  if (!rectTransform()) {
    Debug::LogError("Graphic on '" + gameObject()->name +
                    "' has no RectTransform: it is neither drawn nor touched. Create UI objects with CreateUIObject.");
  }
}

}  // namespace platform
