#pragma once
// What each attempt came to, read from the run controller just before the game scene
// goes: one JSON line per attempt for scripts and the bot's users.
#include <functional>
#include <string>

#include "platform/core/engine.h"

namespace torre {

struct RunState;

struct AttemptRecord {
  int attempt = 0;
  int level = 0;
  std::string kind;     // "normal", "easy" or "bonus"
  int total = 0;        // totalPlataformas
  std::string outcome;  // "complete", "dead", "quit" or "abandoned" (the bot gave it up)
  int score = 0;
  int passed = 0;
  int coins = 0;
  int stars = 0;      // the star balance after the attempt
  int coinStars = 0;  // of which the level paid for its coins (achievements pay at the next start)
  bool secondChance = false;
  double seconds = 0;  // game time the attempt lasted (the first one includes the intro)

  [[nodiscard]] std::string ToJson() const;
};

// An engine system: it reads the attempt as the scene unloads (or the program quits).
class AttemptReport final : public platform::EngineSystem {
 public:
  explicit AttemptReport(std::function<void(const AttemptRecord&)> sink) : sink_(std::move(sink)) {}

  void SceneUnloading() override;
  // The attempt in progress when the program stops, reported as "quit".
  void Finish();
  [[nodiscard]] int attempts() const { return attempts_; }

 private:
  void Report(const RunState& run);
  std::function<void(const AttemptRecord&)> sink_;
  int attempts_ = 0;
  double lastEnd_ = 0;  // game time when the attempt before ended
};

}  // namespace torre
