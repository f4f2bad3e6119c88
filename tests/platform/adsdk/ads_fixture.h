#pragma once
// An engine on a scripted clock with a simulated ad network registered, and a
// journal that the main thread and the SDK thread can both write.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/adsdk/ad_network.h"
#include "platform/core/component.h"
#include "support/engine_fixture.h"

// Entries in the order they happened, with the thread of each.
class SharedJournal {
 public:
  void Add(std::string entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    threads_.push_back(std::this_thread::get_id());
  }
  [[nodiscard]] std::vector<std::string> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  [[nodiscard]] std::vector<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  [[nodiscard]] int Count(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_) n += e == entry;
    return n;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
  std::vector<std::thread::id> threads_;
};

// Writes the application events a game component receives.
class PauseWatcher : public platform::Component {
 public:
  explicit PauseWatcher(SharedJournal* journal) : journal_(journal) {}
  void OnApplicationPause(bool paused) override { journal_->Add(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { journal_->Add(focused ? "focus" : "blur"); }

 private:
  SharedJournal* journal_;
};

class AdsTest : public testing_support::EngineTest {
 protected:
  AdsTest() { UseNetwork({}); }

  void TearDown() override {
    engine->RemoveSystem(network.get());
    EngineTest::TearDown();
    network.reset();
  }

  // Replaces the network (one exists at a time).
  void UseNetwork(platform::AdNetworkSettings settings) {
    if (network) engine->RemoveSystem(network.get());
    network.reset();
    network = std::make_unique<platform::AdNetwork>(settings);
    engine->AddSystem(network.get());
  }

  // One frame, then every event it decided has arrived.
  void Frame() {
    Step();
    network->Flush();
  }

  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  // Frames until `done` holds (checked after each frame); the clock time then, or -1.
  template <class Done>
  double FrameUntil(Done done, double maxSeconds = 30) {
    const double start = clock->RealtimeSeconds();
    while (clock->RealtimeSeconds() - start < maxSeconds) {
      Frame();
      if (done()) return clock->RealtimeSeconds();
    }
    return -1;
  }

  [[nodiscard]] static platform::AdRequest Request() {
    return platform::AdRequest::Builder().AddKeyword("game").AddKeyword("casual").Build();
  }

  std::unique_ptr<platform::AdNetwork> network;
};
