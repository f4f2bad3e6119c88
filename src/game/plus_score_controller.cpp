/*
 * Shows a score label, plays its rise and hides it again when the animation calls Hide by name.
 * Hiding only deactivates the object, which is what marks the label as free for reuse. Showing one
 * also pushes its sibling labels ahead.
 */
#include "game/plus_score_controller.h"

#include <string>

#include "platform/animation/animation.h"
#include "platform/core/game_object.h"

namespace torre {

void PlusScoreController::Show(int score, const platform::Color& c) {
  SetText(score)->SetTextColor(c);
  platform::Transform* parent = transform().parent();
  transform().SetSiblingIndex(parent ? parent->childCount() : 0);
  // A reused label arrives inactive from Hide, so it is activated before its animation is played.
  gameObject()->SetActive(true);
  if (auto* rise = gameObject()->GetComponent<platform::Animation>()) rise->Play();  // from the start
  if (!parent) return;
  for (const platform::Transform* sibling : parent->children()) {
    platform::GameObject* other = sibling->gameObject();
    // The parent may hold other things than score labels, and those must not have their animations
    // skipped.
    if (other == gameObject() || !other->GetComponent<PlusScoreController>()) continue;
    // The pushes add up: when a third label appears, the first has been moved ahead twice, 0.6
    // seconds in all.
    if (auto* rising = other->GetComponent<platform::Animation>()) rising->Skip(kPushAhead);
  }
}

PlusScoreController* PlusScoreController::SetText(int score) {
  if (platform::Text* label = text.get()) label->text = "+" + std::to_string(score);
  return this;
}

void PlusScoreController::SetTextColor(const platform::Color& c) {
  if (platform::Text* label = text.get()) label->SetColor(c);
}

void PlusScoreController::Hide() {
  gameObject()->SetActive(false);
}

const platform::OperationTable& PlusScoreController::Operations() const {
  // The name must match the one the animation calls; the table is built once and shared by every
  // label.
  static const auto table = platform::MakeOperations<PlusScoreController>({{"Hide", &PlusScoreController::Hide}});
  return table;
}

void NewScore::setScore(int amount) {
  if (platform::Text* label = newScore.get()) label->text = "+" + std::to_string(amount);
}

}  // namespace torre
