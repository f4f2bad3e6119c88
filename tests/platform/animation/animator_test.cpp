/*
 * Drives Animator state machines frame by frame and checks the state, clip, pose and events that
 * result. A test sets triggers or bools between frames; the next frame takes a transition that
 * they allow, and the current state's clip advances with its events. CoinController builds the
 * machine that most of these tests share, and Spawn puts a controller on an object that logs its
 * events. The last test checks the controller's own set-up errors and needs no engine.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "animation_test_support.h"

namespace platform {
namespace {

using testing::AnimationTest;
using testing::Call;
using testing::EventLog;

// A coin: spins in a loop, plays its pickup once on "pickup", then hides until "reset".
std::shared_ptr<AnimatorController> CoinController() {
  auto spin = std::make_shared<AnimationClip>("CoinSpin", WrapMode::Loop);
  // 360 degrees in one second is 6 degrees for each frame at 60 fps.
  spin->SetCurve("", AnimatedProperty::RotationY, AnimationCurve::Linear({{0, 0}, {1, 360}}));
  auto pickup = std::make_shared<AnimationClip>("CoinPickup", WrapMode::Once);
  pickup->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve::Linear({{0, 1}, {0.5f, 0}}));
  pickup->AddEvent(0, "A");
  pickup->AddEvent(0.5f, "B");

  auto c = std::make_shared<AnimatorController>("coin");
  // Parameters and states come before the transitions, because naming an unknown one throws.
  c->AddParameter("pickup", AnimatorParameterType::Trigger);
  c->AddParameter("reset", AnimatorParameterType::Trigger);
  c->AddState("Idle", spin);
  c->AddState("Pickup", pickup);
  // A state without a clip has an empty clip name.
  c->AddState("Hidden");
  c->AddTransition("Idle", "Pickup").If("pickup");
  // With no condition, the end of the clip alone moves the machine on, so Pickup plays once
  // without further input.
  c->AddTransition("Pickup", "Hidden").ExitTime();
  // This can be taken from Pickup or Hidden but not from Idle, so a reset never restarts the spin.
  c->AddAnyStateTransition("Idle").If("reset").CanTransitionToSelf(false);
  return c;
}

class AnimatorTest : public AnimationTest {
 protected:
  Animator* Spawn(std::shared_ptr<const AnimatorController> controller) {
    Animator* animator = nullptr;
    Build([&] {
      object = GameObject::Create("animated");
      object->AddComponent<EventLog>()->calls = &calls;
      animator = object->AddComponent<Animator>();
      // Set within Build, so the controller is in place when the Animator wakes.
      animator->SetController(std::move(controller));
    });
    return animator;
  }

  GameObject* object = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveThroughStatesAndClipsFireTheirEventsOnTheRightFrames) {
  Animator* coin = Spawn(CoinController());
  Frames(4);
  EXPECT_EQ(coin->currentStateName(), "Idle");
  EXPECT_EQ(coin->GetCurrentAnimatorClipName(0), "CoinSpin");
  EXPECT_NEAR(object->transform().localEulerAngles().y, 18, 1e-3f);  // 3 frames of 6 degrees

  coin->SetTrigger("pickup");
  EXPECT_TRUE(coin->GetBool("pickup"));
  Frames(1);  // frame 5: the transition, and the new state's events at 0 at once
  EXPECT_EQ(coin->GetCurrentAnimatorClipName(), "CoinPickup");
  EXPECT_FALSE(coin->GetBool("pickup"));  // consumed
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 1);
  // Pickup started on frame 5, so 15 frames later it is at 0.25 s, halfway from scale 1 to 0.
  Frames(15);
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.5f);

  Frames(15);  // frame 35: the clip ends, its end event fires and the exit-time transition follows
  EXPECT_EQ(coin->currentStateName(), "Hidden");
  EXPECT_EQ(coin->GetCurrentAnimatorClipName(), "");
  EXPECT_EQ(calls, (std::vector<Call>{{"A", 5}, {"B", 35}}));

  coin->SetTrigger("reset");
  Frames(1);
  EXPECT_EQ(coin->currentStateName(), "Idle");
  EXPECT_FALSE(coin->GetBool("reset"));
}

TEST_F(AnimatorTest, ATriggerNoTransitionCanTakeStaysSetUntilOneCan) {
  Animator* coin = Spawn(CoinController());
  Frames(1);
  coin->SetTrigger("reset");  // already in Idle, and the reset may not restart it
  Frames(3);
  EXPECT_TRUE(coin->GetBool("reset"));
  coin->SetTrigger("pickup");
  // Both triggers are set on this frame. The reset still cannot be used from Idle, so pickup wins
  // and is the one consumed.
  Frames(1);
  EXPECT_EQ(coin->currentStateName(), "Pickup");
  EXPECT_TRUE(coin->GetBool("reset"));
  // Only one transition was taken on the previous frame; the waiting reset applies on this one and
  // interrupts Pickup long before its end.
  Frames(1);  // now the reset can lead somewhere
  EXPECT_EQ(coin->currentStateName(), "Idle");
  EXPECT_FALSE(coin->GetBool("reset"));
  coin->SetTrigger("pickup");
  // Cleared before a frame has looked at it, the trigger has no effect.
  coin->ResetTrigger("pickup");
  Frames(3);
  EXPECT_EQ(coin->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolParametersHoldAState) {
  auto zoom = std::make_shared<AnimationClip>("CamZoomIn", WrapMode::ClampForever);
  zoom->SetCurve("", AnimatedProperty::PositionZ, AnimationCurve::Smooth({{0, 0}, {0.25f, 2}}));
  auto c = std::make_shared<AnimatorController>("camera");
  c->AddParameter("zoomIn", AnimatorParameterType::Bool);
  c->AddState("Normal");
  c->AddState("ZoomIn", zoom);
  c->AddTransition("Normal", "ZoomIn").If("zoomIn");
  // The way back needs a condition of its own. It has no exit time, so it is taken on the first
  // frame after the bool is cleared.
  c->AddTransition("ZoomIn", "Normal").IfNot("zoomIn");
  Animator* camera = Spawn(c);

  camera->SetBool("zoomIn", true);
  // 30/60 = 0.5 s is twice the length of the clip, so z stays at 2 only because ClampForever holds
  // the last pose.
  Frames(31);
  EXPECT_EQ(camera->currentStateName(), "ZoomIn");
  EXPECT_TRUE(camera->GetBool("zoomIn"));  // bools are not consumed
  EXPECT_FLOAT_EQ(object->transform().localPosition().z, 2);
  camera->SetBool("zoomIn", false);
  Frames(1);
  EXPECT_EQ(camera->currentStateName(), "Normal");
}

TEST_F(AnimatorTest, LoopingStateTakesAnExitTimeTransitionWhenAPassReachesIt) {
  auto loop = std::make_shared<AnimationClip>("Pulse", WrapMode::Loop);
  // The clip has no curves, so its length has to be set for a pass to take any time.
  loop->SetLength(0.5f);
  auto c = std::make_shared<AnimatorController>("pulse");
  c->AddParameter("stop", AnimatorParameterType::Bool);
  c->AddState("Pulse", loop);
  c->AddState("Still");
  // Both must hold: stop is set, and a pass has reached 1, its end.
  c->AddTransition("Pulse", "Still").If("stop").ExitTime(1);
  Animator* animator = Spawn(c);
  Frames(20);
  animator->SetBool("stop", true);  // mid-pass: waits for the end of the pass
  // Frame 30 is at 29/60 s, one frame short of the end of the pass, so the state must not have
  // changed yet.
  Frames(10);
  EXPECT_EQ(animator->currentStateName(), "Pulse");
  Frames(1);  // frame 31: 0.5 s
  EXPECT_EQ(animator->currentStateName(), "Still");
}

TEST_F(AnimatorTest, SwitchedOffItPausesAndUnscaledModeIgnoresTheTimeScale) {
  Animator* coin = Spawn(CoinController());
  coin->SetTrigger("pickup");
  // The trigger was set before the first frame, so Pickup begins on frame 1. Ten frames later it
  // is at 10/60 s of a 0.5 s clip, a normalized time of 20/60.
  Frames(11);
  const double paused = coin->normalizedTime();
  EXPECT_NEAR(paused, 20.0 / 60, 1e-6);
  coin->SetEnabled(false);
  Frames(10);
  coin->SetEnabled(true);
  EXPECT_DOUBLE_EQ(coin->normalizedTime(), paused);

  Time::SetTimeScale(0);
  Frames(3);
  EXPECT_DOUBLE_EQ(coin->normalizedTime(), paused);
  coin->updateMode = AnimatorUpdateMode::UnscaledTime;
  // Three frames add 3/60 s, which is 6/60 of the clip, although the time scale is still 0.
  Frames(3);
  EXPECT_NEAR(coin->normalizedTime(), paused + 6.0 / 60, 1e-6);
  // The time scale is global state, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedAndIgnored) {
  Animator* coin = Spawn(CoinController());
  // Capturing starts after Spawn, so the count below covers only the two bad calls.
  CaptureLog();
  coin->SetTrigger("pickpu");
  // The parameter exists but is a trigger. The call is refused and does not set it.
  coin->SetBool("pickup", true);
  EXPECT_FALSE(coin->GetBool("pickup"));
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("no parameter 'pickpu'"), std::string::npos);
  EXPECT_NE(logged[1].find("is a trigger, not a bool"), std::string::npos);
}

TEST(AnimatorControllerSetUp, MistakesThrowWithTheirNames) {
  AnimatorController c("banner");
  c.AddParameter("animate", AnimatorParameterType::Trigger);
  c.AddParameter("level", AnimatorParameterType::Int);
  c.AddState("Idle");
  // Turns the expected exception into its text so that it can be compared. An exception of another
  // type passes through and fails the test.
  const auto message = [](auto&& build) {
    try {
      build();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { c.AddTransition("Idle", "Show"); }),
            "AnimatorController 'banner': no state named 'Show' (add it with AddState first)");
  EXPECT_NE(message([&] { c.AddTransition("Idle", "Idle").If("animat"); }).find("no parameter named 'animat'"),
            std::string::npos);
  // IfNot does not fit a trigger, and neither does the numeric comparison in the next check; both
  // are refused while the transition is being built, before any animator runs.
  EXPECT_NE(message([&] { c.AddAnyStateTransition("Idle").IfNot("animate"); }).find("does not fit"), std::string::npos);
  EXPECT_NE(message([&] { c.AddAnyStateTransition("Idle").Greater("animate", 1); }).find("does not fit"),
            std::string::npos);
  EXPECT_NE(message([&] { c.AddState("Idle"); }).find("defined twice"), std::string::npos);
  // The same self-transition is accepted with a condition that fits its Int parameter, so the
  // earlier errors came from the conditions and left the controller usable.
  EXPECT_EQ(message([&] { c.AddTransition("Idle", "Idle").Equals("level", 3); }), "no error");
}

}  // namespace
}  // namespace platform
