#include "game/level_stars_count_up.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "progress/counters.h"

namespace torre {

void LevelStarsCountUp::OnEnable() {
  const GameManager* run = gm.get();
  // The coins count as stars at the finish by the same rule CompleteLevel applies.
  earned_ = run && (run->isNivelBonus || run->monedasAgarradas > 0)
                ? std::max(0, SaturatingMultiply(run->monedasAgarradas, run->valorMoneda))
                : 0;
  elapsed_ = 0;
  if (platform::GameObject* shown = row.get()) shown->SetActive(earned_ > 0);
  Show(0);
}

void LevelStarsCountUp::Update() {
  if (earned_ == 0 || elapsed_ >= kSeconds) return;
  elapsed_ += platform::Time::deltaTime();
  Show(std::min(elapsed_ / kSeconds, 1.0f));
}

void LevelStarsCountUp::Show(float progress) {
  platform::Text* label = count.get();
  if (!label) return;
  // Fast at first, settling on the total.
  const float eased = 1 - (1 - progress) * (1 - progress);
  label->text = "+" + std::to_string(static_cast<int>(std::lround(eased * static_cast<float>(earned_))));
}

}  // namespace torre
