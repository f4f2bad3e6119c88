#include <gtest/gtest.h>

#include "game/plus_score_controller.h"
#include "game/score.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

class ScoreLabel : public testing_support::EngineTest {};

TEST_F(ScoreLabel, TheLabelTextIsTheScore) {
  platform::GameObject* label = platform::CreateUIObject("scoreUI");
  auto* text = label->AddComponent<platform::Text>();
  auto* score = label->AddComponent<torre::Score>();
  score->score = text;
  text->text = "120";  // the carried-over score
  score->AddScore(6);
  EXPECT_EQ(text->text, "126");
  EXPECT_EQ(score->GetScore(), 126);
  EXPECT_EQ(score->GetScore(), 126);
  text->text = "12a";
  EXPECT_EQ(score->GetScore(), 0);
  EXPECT_FALSE(logLines.empty()) << "a label that is not a number is reported";
}

TEST_F(ScoreLabel, FloatingScoreShowsPlusAndRemovesItself) {
  platform::GameObject* label = platform::CreateUIObject("plusScore");
  auto* plus = label->AddComponent<torre::PlusScoreController>();
  plus->text = label->AddComponent<platform::Text>();
  EXPECT_EQ(plus->SetText(12), plus);
  EXPECT_EQ(plus->text->text, "+12");
  plus->SetText(0);
  EXPECT_EQ(plus->text->text, "+0");
  plus->SetTextColor(platform::Color::red());
  EXPECT_EQ(plus->text->GetColor(), platform::Color::red());
  const platform::Ref<platform::GameObject> ref(label);
  EXPECT_TRUE(label->SendMessage("Destroy"));
  Step();
  EXPECT_FALSE(ref);
}
