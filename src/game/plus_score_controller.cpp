#include "game/plus_score_controller.h"

#include <string>

#include "platform/animation/animation.h"
#include "platform/core/game_object.h"

namespace torre {

void PlusScoreController::Start() {
  const platform::Transform* parent = transform().parent();
  if (!parent) return;
  for (const platform::Transform* sibling : parent->children()) {
    platform::GameObject* other = sibling->gameObject();
    if (other == gameObject() || !other->GetComponent<PlusScoreController>()) continue;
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

void PlusScoreController::Destroy() { platform::Destroy(gameObject()); }

const platform::OperationTable& PlusScoreController::Operations() const {
  static const auto table = platform::MakeOperations<PlusScoreController>({{"Destroy", &PlusScoreController::Destroy}});
  return table;
}

void NewScore::setScore(int amount) {
  if (platform::Text* label = newScore.get()) label->text = "+" + std::to_string(amount);
}

}  // namespace torre
