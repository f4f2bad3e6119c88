/*
 * Start reads the saved flag; Update then waits for play to begin, notes the tower's angle and
 * animates the hand until the tower has turned far enough from it.
 */
#include "game/drag_hint.h"

#include <cmath>
#include <numbers>

#include "ball/orbit.h"
#include "game/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/rect_transform.h"

namespace torre {
namespace {

// The tower's turn about the vertical, in degrees.
float TowerAngle(const GameManager& run) {
  if (!run.orbit_World) return 0;
  return run.orbit_World->transform().eulerAngles().y;
}

}  // namespace

void DragHint::Start() {
  learned_ = platform::PlayerPrefs::GetInt(kLearnedKey, 0) != 0;
  if (hand) hand->gameObject()->SetActive(false);
}

void DragHint::Update() {
  GameManager* run = gm.get();
  platform::RectTransform* shown = hand.get();
  if (learned_ || !run || !shown) return;
  const bool playing = run->playerOrbit && run->playerOrbit->enabled() && !run->gameEnded;
  if (!watching_) {
    if (!playing) return;
    watching_ = true;
    startAngle_ = TowerAngle(*run);
  }
  // The remainder gives the shorter way round: from 350 to 4 degrees the difference of -346
  // becomes 14.
  const float turned = std::abs(std::remainder(TowerAngle(*run) - startAngle_, 360.0f));
  if (turned >= learnedDegrees) {
    learned_ = true;
    platform::PlayerPrefs::SetInt(kLearnedKey, 1);
    shown->gameObject()->SetActive(false);
    return;
  }
  // Hides the hand again whenever play stops, without measuring a new start angle.
  shown->gameObject()->SetActive(playing);
  time_ += platform::Time::deltaTime();
  // With the defaults the sine reaches 1 after 0.35 s, putting the hand at x = 220.
  const float phase = std::sin(time_ / sweepSeconds * 2 * std::numbers::pi_v<float>);
  shown->SetAnchoredPosition({sweep * phase, shown->anchoredPosition().y});
}

}  // namespace torre
