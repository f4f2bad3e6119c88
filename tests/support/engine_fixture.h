#pragma once
// A fresh engine on a scripted clock for each test, with the log kept on and quiet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    platform::Debug::SetForceEnabled(true);
    platform::Debug::SetEchoToStderr(false);
    listener_ = platform::Debug::AddListener(
        [this](const std::string& message, const std::string&, platform::LogType) { logLines.push_back(message); });
    platform::InputFeed::Reset();
    previousClock_ = platform::Clock::Install(clock);
    engine = std::make_unique<platform::Engine>();
  }

  // The engine goes first, while the test's own members are still alive for the
  // components' last callbacks.
  void TearDown() override { engine.reset(); }

  ~EngineTest() override {
    platform::Clock::Install(previousClock_);
    platform::Debug::RemoveListener(listener_);
  }

  // Advances the clock and runs one frame of `seconds`.
  void Step(float seconds = 1.0f / 60) {
    clock->Advance(seconds);
    platform::InputFeed::BeginFrame(clock->RealtimeSeconds());
    engine->Frame(seconds);
  }

  void Steps(int frames, float seconds = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) Step(seconds);
  }

  [[nodiscard]] bool Logged(const std::string& line) const {
    for (const auto& l : logLines) {
      if (l == line) return true;
    }
    return false;
  }

  std::shared_ptr<platform::ScriptedClock> clock = std::make_shared<platform::ScriptedClock>();
  std::unique_ptr<platform::Engine> engine;
  std::vector<std::string> logLines;

 private:
  std::shared_ptr<platform::Clock> previousClock_;
  int listener_ = 0;
};

}  // namespace testing_support
