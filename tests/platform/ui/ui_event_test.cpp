#include "platform/ui/ui_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::ListenerId;
using platform::UIEvent;

TEST(UIEventTest, HandlersRunInOrderAndCanBeRemoved) {
  UIEvent<int> event;
  std::vector<int> calls;
  event.AddListener([&](int v) { calls.push_back(v * 1); });
  const ListenerId second = event.AddListener([&](int v) { calls.push_back(v * 10); });
  event.AddListener([&](int v) { calls.push_back(v * 100); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 100}));

  EXPECT_TRUE(event.RemoveListener(second));
  EXPECT_FALSE(event.RemoveListener(second));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 200}));

  event.RemoveAllListeners();
  calls.clear();
  event.Invoke(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(event.listenerCount(), 0);
}

// A handler that changes the list, or frees the event, while it runs.
TEST(UIEventTest, HandlersMayChangeTheListOrFreeTheEventWhileItRuns) {
  auto event = std::make_unique<UIEvent<>>();
  std::vector<int> calls;
  ListenerId later = 0;
  event->AddListener([&] {
    calls.push_back(1);
    event->RemoveListener(later);                     // removed before its turn: not called
    event->AddListener([&] { calls.push_back(9); });  // added now: from the next invocation
  });
  later = event->AddListener([&] { calls.push_back(2); });
  event->AddListener([&] {
    calls.push_back(3);
    event.reset();  // the widget is gone; the invocation must not touch it again
  });
  event->Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace
