#include "game/score.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/plus_score_controller.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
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

namespace {

// A floating score under `parent` as the scene makes it: rising for 0.7 s, then gone.
platform::GameObject* RisingScore(platform::Transform& parent) {
  platform::GameObject* label = platform::CreateUIObject("PlusScore", &parent);
  auto* plus = label->AddComponent<torre::PlusScoreController>();
  plus->text = label->AddComponent<platform::Text>();
  auto rise = std::make_shared<platform::AnimationClip>("rise", platform::WrapMode::Once);
  rise->SetCurve("", platform::AnimatedProperty::PositionY, platform::AnimationCurve::Linear({{0, 0}, {0.7f, 160}}));
  rise->AddEvent(0.7f, "Destroy");
  auto* animation = label->AddComponent<platform::Animation>();
  animation->AddClip(rise);
  animation->Play();
  return label;
}

// The engine with animations playing.
class FloatingScores : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(&animation);
  }
  void TearDown() override {
    engine->RemoveSystem(&animation);
    EngineTest::TearDown();
  }
  platform::AnimationSystem animation;
};

}  // namespace

TEST_F(FloatingScores, ANewOnePushesTheRisingOnesAheadAndPastTheirEnd) {
  platform::GameObject* canvas = platform::CreateUIObject("canvas_HUD");
  platform::GameObject::Create("Otro", &canvas->transform());  // not a floating score: left alone
  const platform::Ref<platform::GameObject> first(RisingScore(canvas->transform()));
  Step();
  const float before = first->GetComponent<platform::Animation>()->time();
  RisingScore(canvas->transform());
  Step();
  EXPECT_NEAR(first->GetComponent<platform::Animation>()->time() - before,
              torre::PlusScoreController::kPushAhead + platform::Time::deltaTime(), 1e-4f);
  // Two more labels push the first past its end: its own event removes it.
  RisingScore(canvas->transform());
  Step();
  RisingScore(canvas->transform());
  Step();
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(canvas->transform().childCount(), 4) << "the other object and three labels";
}
