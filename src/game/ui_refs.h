#pragma once
// Writes through the run controller's references to its UI, any of which a scene may
// leave unset (a test scene, a screen that has no such part).
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace torre::ui_refs {

inline void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
void ShowObjectOf(const platform::Ref<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

inline void Write(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace torre::ui_refs
