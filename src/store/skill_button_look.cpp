/*
 * Repaints a skill button from its Button's interactable state each frame, so other code only has
 * to switch the button itself.
 */
#include "store/skill_button_look.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace torre {

namespace {
// White with low alpha fades the icon and count without tinting them.
constexpr platform::Color kFaded{1, 1, 1, 0.38f};
constexpr platform::Color kUnusableBadge{0.36f, 0.37f, 0.42f, 1};
}  // namespace

void SkillButtonLook::Refresh() {
  const platform::Button* target = button.get();
  // A missing button counts as unusable.
  showsUsable_ = target && target->IsInteractable();
  if (platform::Image* image = face.get()) image->SetColor(showsUsable_ ? usableFace : kUnusableFace);
  if (platform::Image* image = icon.get()) image->SetColor(showsUsable_ ? platform::Color::white() : kFaded);
  if (platform::Image* image = badge.get()) image->SetColor(showsUsable_ ? usableBadge : kUnusableBadge);
  if (platform::Text* text = count.get()) text->SetColor(showsUsable_ ? platform::Color::white() : kFaded);
}

}  // namespace torre
