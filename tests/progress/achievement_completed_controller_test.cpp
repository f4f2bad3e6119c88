// The completion pop-up's widgets for one entry, and the texts it shares with the
// achievements screen.
#include "progress/achievement_completed_controller.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/achievement_catalogue.h"
#include "progress/achievement_texts.h"

namespace torre {
namespace {

// One row of the table: the progress and target passed in, then the two texts expected back.
struct Shown {
  float progreso, objetivo;
  const char* amount;
  const char* percent;
};

// The amount keeps a fraction only where there is one ("2.5/10" but "37/100"), while the
// percentage is rounded to a whole number: 2 of 3 is 66.7, shown as 67%, and 12345 of 20000 is
// 61.7, shown as 62%.
TEST(AchievementTexts, AmountAndWholePercentage) {
  const Shown cases[] = {
      {250, 250, "250/250", "100%"},  // a completed entry
      {0, 100, "0/100", "0%"},       {37, 100, "37/100", "37%"},           {1, 3, "1/3", "33%"}, {2, 3, "2/3", "67%"},
      {1, 8, "1/8", "13%"},  // 12.5: halves round away from zero
      {2.5f, 10, "2.5/10", "25%"},   {12345, 20000, "12345/20000", "62%"},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(ProgressAmountText(c.progreso, c.objetivo), c.amount);
    EXPECT_EQ(ProgressPercentText(c.progreso, c.objetivo), c.percent) << c.amount;
  }
}

// A card carrying the controller, inside a live engine. Members initialise in declaration order,
// so the engine must stay first, and the card must come before the controller that is added to it.
class PopUp : public ::testing::Test {
 protected:
  // Adds a text widget as a child of the card; the test assigns it to the controller field it
  // stands for.
  platform::Text* Label(const char* name) {
    return platform::CreateUIObject(name, &card->transform())->AddComponent<platform::Text>();
  }

  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  platform::GameObject* card = platform::CreateUIObject("achievementCompletedUI");
  AchievementCompletedController* controller = card->AddComponent<AchievementCompletedController>();
};

// Fills the controller's widget fields, then hands it entries and reads the widgets back.
TEST_F(PopUp, ShowsTheEntryInTheRunControllersLanguage) {
  controller->desc = Label("desc");
  controller->progressAmount = Label("progressAmount");
  controller->progressPercent = Label("progressPercent");
  controller->stars = Label("stars");
  controller->slider = platform::CreateUIObject("slider", &card->transform())->AddComponent<platform::Slider>();
  // A copy, so changing the progress here leaves the shared catalogue entry as it was.
  Achievement first = *CatalogueList(0)[0];
  first.progreso = 1;
  first.completado = true;

  // 34 selects the Spanish description; the language must be set before the call that writes the
  // texts.
  controller->idioma = 34;
  controller->PrepararProximoLogro(first);
  EXPECT_EQ(controller->desc->text, "Completa 1 nivel");
  EXPECT_EQ(controller->progressAmount->text, "1/1");
  EXPECT_EQ(controller->progressPercent->text, "100%");
  EXPECT_EQ(controller->slider->value(), 1.0f);
  EXPECT_EQ(controller->stars->text, "1");

  // The other language numbers tried all give the English description. The slider takes the
  // fraction and not the raw amount: 125 of 250 is 0.5, alongside the text "50%".
  for (int other : {10, 28, 42}) {
    controller->idioma = other;
    Achievement jumps = *CatalogueList(1)[1];
    jumps.progreso = 125;
    controller->PrepararProximoLogro(jumps);
    EXPECT_EQ(controller->desc->text, "Jump 250 times") << other;
    EXPECT_EQ(controller->progressAmount->text, "125/250");
    EXPECT_EQ(controller->progressPercent->text, "50%");
    EXPECT_EQ(controller->slider->value(), 0.5f);
    EXPECT_EQ(controller->stars->text, "10");
  }
}

}  // namespace
}  // namespace torre
