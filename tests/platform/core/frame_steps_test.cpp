/*
 * Checks FrameSteps, a component that holds a queue of functions and runs one of them in each
 * frame after its first. The tests add lambdas that write down when or in what order they ran,
 * move the frames on, and compare. The queue lives and dies with the component, so destroying the
 * object drops what is left.
 */
#include "platform/core/frame_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using platform::FrameSteps;
using platform::GameObject;

class FrameStepsTest : public testing_support::EngineTest {};

TEST_F(FrameStepsTest, OneStepAFrameInOrderAfterTheFirstFrame) {
  auto* steps = GameObject::Create("later")->AddComponent<FrameSteps>();
  std::vector<int> ran;  // the frame each step ran in
  for (int i = 0; i < 3; ++i) steps->Add([&] { ran.push_back(platform::Time::frameCount()); });
  Step();  // its first frame: nothing
  EXPECT_TRUE(ran.empty());
  // Frames 2, 3 and 4 take one step each, and the fifth finds the queue empty.
  Steps(4);
  EXPECT_EQ(ran, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(steps->pending(), 0u);
}

TEST_F(FrameStepsTest, AStepAddedByAStepComesAfterThoseQueuedBefore) {
  auto* steps = GameObject::Create("later")->AddComponent<FrameSteps>();
  std::vector<char> order;
  steps->Add([&] {
    order.push_back('a');
    // Queued while 'a' is running, when 'b' is already waiting, so it goes behind 'b'.
    steps->Add([&] { order.push_back('c'); });
  });
  steps->Add([&] { order.push_back('b'); });
  Steps(4);
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
}

TEST_F(FrameStepsTest, DestroyedWithItsObjectTheRestNeverRuns) {
  GameObject* holder = GameObject::Create("later");
  auto* steps = holder->AddComponent<FrameSteps>();
  int ran = 0;
  for (int i = 0; i < 5; ++i) steps->Add([&] { ++ran; });
  // The first frame runs nothing and the second one step. The frame that ends in the destruction
  // runs another, which makes two; the other three are dropped.
  Steps(2);
  platform::Destroy(holder);  // gone at the end of the next frame, whose step still runs
  Steps(5);
  EXPECT_EQ(ran, 2);
}
