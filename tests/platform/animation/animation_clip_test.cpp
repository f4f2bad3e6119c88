/*
 * Poses objects by sampling clips directly at a chosen time, with no playing component and no
 * frames run. Each test gives a clip curves, addressed by a path and a property, then calls Sample
 * with a root object and reads the objects back. The empty path means that root, and "a/b" walks
 * down through child names. The fixture supplies the engine in which the objects live.
 */
#include "platform/animation/animation_clip.h"

#include <gtest/gtest.h>

#include "animation_test_support.h"

namespace platform {
namespace {

using testing::AnimationTest;
using testing::Tinted;

class AnimationClipTest : public AnimationTest {};

TEST_F(AnimationClipTest, CurvesDriveTheirObjectsAndLeaveOtherComponentsAlone) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* b = GameObject::Create("b", &a->transform());
  // X and z start away from 0, so a curve on y that overwrote the whole position would be noticed.
  root->transform().SetLocalPosition({3, 0, 7});

  AnimationClip clip("move");
  clip.SetCurve("", AnimatedProperty::PositionY, AnimationCurve::Linear({{0, 0}, {1, 2}}));
  clip.SetCurve("a", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 0}, {1, 90}}));
  // Smooth eases in and out symmetrically, so halfway from 1 to 2 is still 1.5.
  clip.SetCurve("a/b", AnimatedProperty::ScaleX, AnimationCurve::Smooth({{0, 1}, {1, 2}}));
  // No object has this path. The curve is skipped, the others still apply, and its 5 must not land
  // on b.
  clip.SetCurve("a/missing", AnimatedProperty::ScaleY, AnimationCurve::Linear({{0, 5}, {1, 5}}));
  clip.Sample(*root, 0.5f);

  const glm::vec3 p = root->transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, 7);
  EXPECT_NEAR(a->transform().localEulerAngles().z, 45, 1e-3f);
  EXPECT_NEAR(a->transform().localEulerAngles().x, 0, 1e-3f);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(b->transform().localScale().y, 1);
}

TEST_F(AnimationClipTest, ColourCurvesSetTheChannelsTheyNameOnEveryColoredComponent) {
  GameObject* label = GameObject::Create("label");
  auto* first = label->AddComponent<Tinted>();
  auto* second = label->AddComponent<Tinted>();
  first->color = {0.2f, 0.4f, 0.6f, 1};

  AnimationClip fade("fade");
  fade.SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear({{0, 1}, {1, 0}}));
  fade.SetCurve("", AnimatedProperty::ColorR, AnimationCurve::Linear({{0, 1}, {1, 1}}));
  // At 0.25 the alpha is 1 - 0.25 = 0.75 and red is a constant 1. Green and blue have no curve, so
  // each component keeps its own: 0.4 and 0.6 on the first, the default 1 on the second.
  fade.Sample(*label, 0.25f);

  EXPECT_EQ(first->color, Color(1, 0.4f, 0.6f, 0.75f));
  EXPECT_EQ(second->color, Color(1, 1, 1, 0.75f));
}

TEST_F(AnimationClipTest, ActiveFlagCurveSwitchesADescendantOffAndOnAgain) {
  GameObject* root = GameObject::Create("root");
  GameObject* flash = GameObject::Create("flash", &root->transform());
  AnimationClip blink("blink");
  // A step curve holds each key until the next one: 0.6 still reads the 0 set at 0.5, and 0.9
  // reads the 1 set at 0.8.
  blink.SetCurve("flash", AnimatedProperty::Active, AnimationCurve::Step({{0, 1}, {0.5f, 0}, {0.8f, 1}}));

  blink.Sample(*root, 0.6f);
  EXPECT_FALSE(flash->activeSelf());
  blink.Sample(*root, 0.9f);  // found again although inactive
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(AnimationClipTest, LengthCoversEveryKeyAndEvent) {
  AnimationClip clip("c");
  clip.SetCurve("", AnimatedProperty::ScaleX, AnimationCurve::Linear({{0, 1}, {0.4f, 2}}));
  // The later event is added first, to show that events() is ordered by time and not by insertion.
  clip.AddEvent(0.6f, "B");
  clip.AddEvent(0.1f, "A");
  EXPECT_FLOAT_EQ(clip.length(), 0.6f);
  clip.SetLength(0.2f);  // cannot cut off the event
  EXPECT_FLOAT_EQ(clip.length(), 0.6f);
  clip.SetLength(2);
  EXPECT_FLOAT_EQ(clip.length(), 2);
  ASSERT_EQ(clip.events().size(), 2u);
  EXPECT_EQ(clip.events()[0].operation, "A");
  EXPECT_TRUE(clip.HasCurve("", AnimatedProperty::ScaleX));
  EXPECT_FALSE(clip.HasCurve("", AnimatedProperty::ScaleY));
}

}  // namespace
}  // namespace platform
