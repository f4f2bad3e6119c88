#pragma once
// The achievements screen as a player leaves it fully open: shared by the logic and the
// GL figures.
namespace bench {

// Taps nothing: runs the start screen's trophy button and every section header's
// button, as their clicks would. False when the running scene has no such screen.
bool OpenAchievementsScreenWithEverySection();

}  // namespace bench
