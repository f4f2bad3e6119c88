#pragma once
// Shows, hides and writes through references to UI that a scene may leave unset (a test
// scene, a screen that has no such part).
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace platform::ui_refs {

[[nodiscard]] inline bool IsActive(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

inline void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
void ShowObjectOf(const Ref<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

inline void Write(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace platform::ui_refs
