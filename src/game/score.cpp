#include "game/score.h"

#include <charconv>
#include <string>

#include "platform/core/log.h"
#include "progress/counters.h"

namespace torre {

int Score::GetScore() const {
  const platform::Text* label = score.get();
  if (!label) return 0;
  int value = 0;
  const std::string& text = label->text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    // Every writer puts a decimal integer here; anything else is a wiring mistake in the scene.
    platform::Debug::LogError("Score: the score label holds '" + text + "', not a number");
    return 0;
  }
  return value;
}

void Score::AddScore(int amount) {
  if (platform::Text* label = score.get()) label->text = std::to_string(SaturatingAdd(GetScore(), amount));
}

}  // namespace torre
