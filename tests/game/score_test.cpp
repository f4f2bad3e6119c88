/*
 * Pins the score label and the floating "+n" labels by the text, active flag and clip time they
 * leave on real UI objects. The ScoreLabel tests use direct calls alone, while the FloatingScores
 * tests register an AnimationSystem and advance frames with Step, since labels rise and hide as
 * their clips play. Labels under one parent affect each other: showing one moves the clips of its
 * rising siblings ahead, so the order of RisingScore, Step and the time readings decides the
 * expected numbers.
 */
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
  // The label itself holds the total, so setting its text is enough to start from 120, and adding
  // 6 gives 126.
  text->text = "120";  // the carried-over score
  score->AddScore(6);
  EXPECT_EQ(text->text, "126");
  EXPECT_EQ(score->GetScore(), 126);
  EXPECT_EQ(score->GetScore(), 126);
  // No partial parse to 12: the whole text has to be a number, or the score counts as 0 and a log
  // line is written.
  text->text = "12a";
  EXPECT_EQ(score->GetScore(), 0);
  EXPECT_FALSE(logLines.empty()) << "a label that is not a number is reported";
}

TEST_F(ScoreLabel, FloatingScoreShowsPlusAndHidesItself) {
  platform::GameObject* label = platform::CreateUIObject("plusScore");
  auto* plus = label->AddComponent<torre::PlusScoreController>();
  plus->text = label->AddComponent<platform::Text>();
  EXPECT_EQ(plus->SetText(12), plus);
  EXPECT_EQ(plus->text->text, "+12");
  plus->SetText(0);
  EXPECT_EQ(plus->text->text, "+0");
  plus->SetTextColor(platform::Color::red());
  EXPECT_EQ(plus->text->GetColor(), platform::Color::red());
  // Sent by name because the clip's event in RisingScore reaches the same method by name.
  EXPECT_TRUE(label->SendMessage("Hide"));
  EXPECT_FALSE(label->activeSelf());
  plus->Show(7, platform::Color::black());
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(plus->text->text, "+7");
  EXPECT_EQ(plus->text->GetColor(), platform::Color::black());
}

namespace {

// A floating score under `parent` as the scene makes it, shown: rising for 0.7 s, then hidden.
platform::GameObject* RisingScore(platform::Transform& parent) {
  platform::GameObject* label = platform::CreateUIObject("PlusScore", &parent);
  auto* plus = label->AddComponent<torre::PlusScoreController>();
  plus->text = label->AddComponent<platform::Text>();
  auto rise = std::make_shared<platform::AnimationClip>("rise", platform::WrapMode::Once);
  // Linear, so the label is at 80 halfway, at 0.35 s.
  rise->SetCurve("", platform::AnimatedProperty::PositionY, platform::AnimationCurve::Linear({{0, 0}, {0.7f, 160}}));
  rise->AddEvent(0.7f, "Hide");
  label->AddComponent<platform::Animation>()->AddClip(rise);
  // Show comes last because it writes through plus->text and the rise needs the clip in place.
  plus->Show(1, platform::Color::white());
  return label;
}

float RiseTime(const platform::GameObject& label) {
  return label.GetComponent<platform::Animation>()->time();
}

// The engine with animations playing.
class FloatingScores : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(&animation);
  }
  void TearDown() override {
    // The system is a member of this fixture, so the engine lets go of it before the base
    // teardown.
    engine->RemoveSystem(&animation);
    EngineTest::TearDown();
  }
  platform::AnimationSystem animation;
};

}  // namespace

TEST_F(FloatingScores, ANewOnePushesTheRisingOnesAheadAndPastTheirEnd) {
  platform::GameObject* canvas = platform::CreateUIObject("canvas_HUD");
  platform::GameObject::Create("Otro", &canvas->transform());  // not a floating score: left alone
  platform::GameObject* first = RisingScore(canvas->transform());
  Step();
  const float before = RiseTime(*first);
  RisingScore(canvas->transform());
  Step();
  // Between the two readings the first label gains one push from the new label and one ordinary
  // frame.
  EXPECT_NEAR(RiseTime(*first) - before, torre::PlusScoreController::kPushAhead + platform::Time::deltaTime(), 1e-4f);
  // Two more labels push the first past its end: its own event hides it.
  RisingScore(canvas->transform());
  Step();
  RisingScore(canvas->transform());
  Step();
  Step();
  EXPECT_FALSE(first->activeSelf());
  // Hiding only deactivates a label, so the first still counts as a child: 1 + 4 = 5.
  EXPECT_EQ(canvas->transform().childCount(), 5) << "the other object and four labels";
}

TEST_F(FloatingScores, AHiddenLabelShownAgainRisesFromTheStartOnTop) {
  platform::GameObject* canvas = platform::CreateUIObject("canvas_HUD");
  platform::GameObject* first = RisingScore(canvas->transform());
  // A head start, so the first label ends while the second is still rising.
  for (int i = 0; i < 10; ++i) Step();
  platform::GameObject* second = RisingScore(canvas->transform());
  // The bound of 60 frames turns a label that never hides into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 60 && first->activeSelf(); ++i) Step();
  ASSERT_FALSE(first->activeSelf()) << "its rise ended";
  ASSERT_TRUE(second->activeSelf());
  const float secondBefore = RiseTime(*second);
  auto* plus = first->GetComponent<torre::PlusScoreController>();
  plus->Show(42, platform::Color::red());
  EXPECT_EQ(first->transform().GetSiblingIndex(), 1) << "drawn over the label still rising";
  // No Step lies between the readings, so the difference is the push alone, with no frame time
  // added.
  EXPECT_NEAR(RiseTime(*second) - secondBefore, torre::PlusScoreController::kPushAhead, 1e-4f);
  Step();  // a clip's first frame shows its start
  Step();
  EXPECT_NEAR(RiseTime(*first), platform::Time::deltaTime(), 1e-4f) << "rising from the start";
  EXPECT_EQ(plus->text->text, "+42");
}
