#pragma once
// The achievement check of the game scene and its completion pop-ups: the checker, a
// darkened background over every screen with the "tap to skip" line, and the pop-up
// card with the entry's texts, progress bar, reward and chime, each with its animation.
#include "progress/achievement_screens.h"

namespace torre {

class GameManager;

namespace achievement_pop_ups {
// How long the scene's animations take (tests wait on them).
inline constexpr float kFadeInSeconds = 0.4f;
inline constexpr float kPopUpSeconds = 2.6f;  // one entry, from its appearance to MostrarProximoLogro
inline constexpr float kSoundAtSeconds = 0.45f;
inline constexpr float kFadeOutSeconds = 0.3f;
}  // namespace achievement_pop_ups

// Builds them, sets their part of `screens` and the run controller's checker and language,
// and wires the run controller into them.
void BuildAchievementPopUps(GameManager& gm, AchievementScreens& screens);

}  // namespace torre
