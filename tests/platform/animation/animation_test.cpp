/*
 * Plays clips through the Animation component on real engine frames and checks the pose, the
 * playing state and the events fired. Spawn builds an object whose EventLog writes into the
 * fixture's list of calls, and the tests then step frames of 1/60 s. The first frame shows time 0,
 * so after n such frames a clip is at (n - 1) / 60 s. The expected positions and event frames
 * below rest on that offset.
 */
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "animation_test_support.h"

namespace platform {
namespace {

using testing::AnimationTest;
using testing::Call;
using testing::EventLog;

// 0.5 s moving x from 0 to 1.
std::shared_ptr<AnimationClip> Slide(std::string name, WrapMode mode) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), mode);
  clip->SetCurve("", AnimatedProperty::PositionX, AnimationCurve::Linear({{0, 0}, {0.5f, 1}}));
  return clip;
}

class AnimationComponentTest : public AnimationTest {
 protected:
  // Everything is set inside Build, so the component wakes with its clip and its log already in
  // place. Each call points object and log at the newest object, which X() then reads.
  Animation* Spawn(std::shared_ptr<AnimationClip> clip) {
    Animation* anim = nullptr;
    Build([&] {
      object = GameObject::Create("animated");
      log = object->AddComponent<EventLog>();
      log->calls = &calls;
      anim = object->AddComponent<Animation>();
      anim->AddClip(std::move(clip));
    });
    return anim;
  }
  [[nodiscard]] float X() const { return object->transform().localPosition().x; }

  GameObject* object = nullptr;
  EventLog* log = nullptr;
};

TEST_F(AnimationComponentTest, PlaysAutomaticallyFromTheFirstFrameAndStopsAtTheEndOfAOnceClip) {
  Animation* anim = Spawn(Slide("slide", WrapMode::Once));
  Frames(1);  // the first frame shows time 0
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FLOAT_EQ(X(), 0);
  // Thirty frames put the clip at 29/60 s. X moves 2 units per second, which gives 29/30.
  Frames(29);
  EXPECT_TRUE(anim->IsPlaying("slide"));
  EXPECT_NEAR(X(), 29.0f / 30, 1e-4f);
  Frames(1);  // 0.5 s: the end pose, then stopped
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(AnimationComponentTest, WrapModesAfterTheEnd) {
  struct Case {
    WrapMode mode;
    bool playing;
    float x;
  };
  for (const Case& c :
       {Case{WrapMode::Once, false, 1}, Case{WrapMode::Loop, true, 0.5f}, Case{WrapMode::ClampForever, true, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Animation* anim = Spawn(Slide("slide", c.mode));
    // Frame 46 is at 45/60 = 0.75 s. The loop is 0.25 s into its second pass, so x is 0.5; the
    // other two modes both hold 1 and differ only in whether they still count as playing.
    Frames(46);  // 0.75 s
    EXPECT_EQ(anim->isPlaying(), c.playing);
    EXPECT_NEAR(X(), c.x, 1e-4f);
    platform::Destroy(object);
    // Destroy takes effect at the end of a frame, so this one clears the object before the next
    // case.
    Frames(1);
  }
}

TEST_F(AnimationComponentTest, PlayStopAndIsPlayingByName) {
  Animation* anim = Spawn(Slide("a", WrapMode::Loop));
  anim->playAutomatically = false;
  anim->AddClip(Slide("b", WrapMode::Loop));
  EXPECT_EQ(anim->GetClipCount(), 2);
  EXPECT_EQ(anim->clip->name, "a");  // the first clip added is the default

  EXPECT_TRUE(anim->Play("b"));
  EXPECT_TRUE(anim->IsPlaying("b"));
  EXPECT_FALSE(anim->IsPlaying("a"));
  // The clip is now at 15/60 s with x at 0.5, so both a jump back to the start and a jump to the
  // end would be seen after Stop.
  Frames(16);
  const float stoppedAt = X();
  anim->Stop();
  Frames(5);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(X(), stoppedAt);  // the pose stays

  anim->clip = anim->GetClip("b");
  EXPECT_TRUE(anim->Play());  // from the start again
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 0);

  CaptureLog();
  // A failed Play logs the name it could not find and leaves the current clip running.
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_TRUE(anim->IsPlaying("b"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("missing"), std::string::npos);

  object->SetActive(false);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FALSE(anim->Play("a"));  // nothing plays on an inactive object
}

TEST_F(AnimationComponentTest, EventsFireOncePerPassInTimeOrderOnTheFrameTheyAreReached) {
  auto clip = Slide("loop", WrapMode::Loop);
  clip->AddEvent(0.5f, "C");
  clip->AddEvent(0.25f, "B");
  clip->AddEvent(0, "A");
  Spawn(clip);
  Frames(61);  // one second at 60 fps: two passes
  // An event at t fires on frame 1 + 60t, so 0.25 s is frame 16. On frame 31 one pass ends and the
  // next begins: C at the end fires before A at the start. Frame 61 repeats this.
  const std::vector<Call> expected{{"A", 1}, {"B", 16}, {"C", 31}, {"A", 31}, {"B", 46}, {"C", 61}, {"A", 61}};
  EXPECT_EQ(calls, expected);
}

TEST_F(AnimationComponentTest, EventsPassedInOneLongFrameAllFireInOrder) {
  auto clip = Slide("once", WrapMode::Once);
  clip->AddEvent(0.1f, "A");
  clip->AddEvent(0.2f, "B");
  clip->AddEvent(0.5f, "C");
  Spawn(clip);
  Frames(1);
  // The second frame reaches 0.3 s and passes A and B together. The third reaches 0.6 s, beyond
  // the end of the clip, and still fires C.
  Frames(1, 0.3f);
  Frames(1, 0.3f);
  EXPECT_EQ(calls, (std::vector<Call>{{"A", 2}, {"B", 2}, {"C", 3}}));
}

TEST_F(AnimationComponentTest, AnEventThatSwitchesOffOrDestroysItsObjectEndsItsEvents) {
  for (const char* action : {"Hide", "DestroyNow", "Destroy"}) {
    SCOPED_TRACE(action);
    calls.clear();
    auto clip = Slide("loop", WrapMode::Loop);
    clip->AddEvent(0.2f, action);
    clip->AddEvent(0.2f, "A");  // same moment, after it: must not fire
    clip->AddEvent(0.4f, "B");
    Spawn(clip);
    // Two of the actions destroy the object, so the raw pointer may dangle afterwards; the Ref
    // turns null instead.
    const Ref<GameObject> ref(object);
    // The frame count runs on between the cases, so the expected frame is relative: 0.2 s is 12
    // frames after the first.
    const int first = Time::frameCount() + 1;
    // 60 frames cover nearly two passes, so an object that went on animating would fire its events
    // again.
    Frames(60);
    EXPECT_EQ(calls, (std::vector<Call>{{action, first + 12}}));
    if (GameObject* left = ref.get()) {
      EXPECT_FALSE(left->activeSelf());
      platform::Destroy(left);
      Frames(1);
    }
  }
}

TEST_F(AnimationComponentTest, AnEventThatDestroysItsObjectAtTheEndOfTheFrameFiresNothingAfterwards) {
  auto clip = Slide("score", WrapMode::Loop);
  clip->AddEvent(0.25f, "Destroy");
  clip->AddEvent(0.3f, "B");
  clip->AddEvent(0.5f, "C");
  Spawn(clip);
  const Ref<GameObject> ref(object);
  Frames(16);
  EXPECT_EQ(ref.get(), nullptr);
  Frames(60);
  EXPECT_EQ(calls, (std::vector<Call>{{"Destroy", 16}}));
  // The system has let go of the component too, not only stopped its events.
  EXPECT_EQ(animation.animatedCount(), 0u);
}

}  // namespace
}  // namespace platform
