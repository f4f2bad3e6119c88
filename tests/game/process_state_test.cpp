/*
 * Changes a value in each of several static stores of the game, calls torre::ResetProcessState
 * once, and checks that they read their start values again. Static state outlives a test, so
 * whatever one test leaves there would otherwise reach the next one in the same process.
 */
#include "game/process_state.h"

#include <gtest/gtest.h>

#include "game/game_manager.h"
#include "game/object_pooler.h"
#include "localisation/strings.h"
#include "progress/achievements.h"
#include "progress/data.h"
#include "progress/save_health.h"
#include "support/engine_fixture.h"
#include "themes/settings.h"

class ProcessState : public testing_support::EngineTest {};

// Every piece of process-wide state a run leaves behind is back at its start value, so a
// test or a benchmark's game after another starts as a fresh launch does.
TEST_F(ProcessState, ResetReturnsEveryProcessWideStoreToItsStart) {
  torre::Data::level = 42;
  torre::Data::estrellas = 900;
  torre::Achievements::levelAchievements.front()->completado = true;
  torre::Settings::resolutionChanged = true;
  // After the reset one used pattern is expected, not zero, so a reset that merely emptied this
  // list would fail too.
  torre::Settings::usedPatterns.push_back(torre::Settings::patterns.back());
  torre::Strings::idioma = 34;
  // Fills the text fields, so the empty TAP_UI seen after the reset shows they were cleared and
  // not simply never loaded.
  torre::Strings::prepararStrings();
  torre::save_health::Failed("game_data.dat", "disk full");
  torre::GameManager::isMenuAbierto = true;
  platform::GameObject* holder = platform::GameObject::Create("ObjectPooler");
  torre::ObjectPooler::Instance = holder->AddComponent<torre::ObjectPooler>();

  torre::ResetProcessState();

  EXPECT_EQ(torre::Data::level, 1);
  EXPECT_EQ(torre::Data::estrellas, 0);
  EXPECT_FALSE(torre::Achievements::levelAchievements.front()->completado);
  EXPECT_FALSE(torre::Settings::resolutionChanged);
  EXPECT_EQ(torre::Settings::usedPatterns.size(), 1u);
  EXPECT_EQ(torre::Strings::idioma, 10);
  EXPECT_TRUE(torre::Strings::TAP_UI.empty()) << "the texts wait for the next prepararStrings";
  EXPECT_FALSE(torre::save_health::Failing());
  EXPECT_FALSE(torre::GameManager::isMenuAbierto);
  EXPECT_FALSE(torre::ObjectPooler::Instance);
}
