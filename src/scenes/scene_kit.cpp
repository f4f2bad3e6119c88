/*
 * Thin builders over the UI objects, layered so that one change reaches the widgets above it: Rect
 * places an object, Panel adds an image to a Rect, Label adds text to one, and Button combines a
 * Panel with an optional Label. The pointers they return refer to components on objects already
 * parented in the scene. PopClip and Sounds stand apart and supply animation and audio.
 */
#include "scenes/scene_kit.h"

#include "platform/animation/animation_clip.h"
#include "platform/audio/sound_library.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace torre::kit {

using platform::GameObject;

GameObject* Rect(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                 glm::vec2 size) {
  GameObject* object = platform::CreateUIObject(name, &parent);
  auto* rect = object->GetComponent<platform::RectTransform>();
  // Both anchors are the same point, so the size is the rect's own size and does not follow the
  // parent's.
  rect->SetValues({anchor, anchor, {0.5f, 0.5f}, offset, size});
  return object;
}

GameObject* Fill(const std::string& name, platform::Transform& parent) {
  GameObject* object = platform::CreateUIObject(name, &parent);
  object->GetComponent<platform::RectTransform>()->SetValues(platform::RectTransform::Stretched());
  return object;
}

platform::Text* Label(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size, float fontSize, const platform::Color& color, const std::string& text,
                      bool bold) {
  auto* label = Rect(name, parent, anchor, offset, size)->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = platform::TextAnchor::MiddleCenter;
  label->bold = bold;
  label->bestFit = true;  // a longer language shrinks to its box rather than overflow it
  label->SetColor(color);
  return label;
}

platform::Image* Panel(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, const platform::Color& color) {
  auto* image = Rect(name, parent, anchor, offset, size)->AddComponent<platform::Image>();
  image->SetColor(color);
  return image;
}

platform::Button* Button(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                         glm::vec2 size, const platform::Color& color, const std::string& caption) {
  platform::Image* face = Panel(name, parent, anchor, offset, size, color);
  auto* button = face->gameObject()->AddComponent<platform::Button>();
  // The button tints the panel it sits on, so the look and the touch area are one rect.
  button->targetGraphic = face;
  // With no caption there is no text child, which leaves the face free for an icon.
  if (!caption.empty()) {
    // The font follows the button's height: a height of 140 gives 63 units.
    Label(name + "Texto", face->transform(), {0.5f, 0.5f}, {0, 0}, size, size.y * 0.45f, platform::Color::white(),
          caption, true);
  }
  return button;
}

std::shared_ptr<platform::AnimationClip> PopClip(const std::string& name, float seconds, float from, float to,
                                                 const std::string& endOperation) {
  auto clip = std::make_shared<platform::AnimationClip>(name, platform::WrapMode::Once);
  const auto curve = platform::AnimationCurve::Smooth({{0, from}, {seconds, to}});
  clip->SetCurve("", platform::AnimatedProperty::ScaleX, curve);
  clip->SetCurve("", platform::AnimatedProperty::ScaleY, curve);
  // The event shares its time with the last key, so the scale has reached its end value when the
  // operation is called.
  if (!endOperation.empty()) clip->AddEvent(seconds, endOperation);
  return clip;
}

const platform::SoundLibrary& Sounds() {
  // A function-local static is built once and lives until the program exits, so the reference
  // stays valid across scene loads.
  static const platform::SoundLibrary sounds = platform::SoundLibrary::Generate();
  return sounds;
}

}  // namespace torre::kit
