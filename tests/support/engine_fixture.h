#pragma once
// A fresh engine on a scripted clock for each test, with the log kept on and quiet.
//
// The engine turns an exception from a component callback into a log line and
// goes on, so a throwing component would otherwise pass unnoticed: every
// exception line fails the test at TearDown unless the test said it expects it.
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
    listener_ =
        platform::Debug::AddListener([this](const std::string& message, const std::string&, platform::LogType type) {
          logLines.push_back(message);
          if (type == platform::LogType::Exception) exceptionLines_.push_back(message);
        });
    platform::InputFeed::Reset();
    previousClock_ = platform::Clock::Install(clock);
    engine = std::make_unique<platform::Engine>();
  }

  // The engine goes first, while the test's own members are still alive for the
  // components' last callbacks (which may throw too).
  void TearDown() override {
    engine.reset();
    // Lines other threads logged since the last frame belong to this test, not the next.
    platform::Debug::DeliverPending();
    CheckExceptionLines();
  }

  ~EngineTest() override {
    platform::Clock::Install(previousClock_);
    platform::Debug::RemoveListener(listener_);
  }

  // Declares that an exception line containing `substring` is part of the test:
  // such lines pass, and the test fails if none is logged.
  void ExpectExceptionLogged(std::string substring) { expectedExceptions_.push_back(std::move(substring)); }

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
  void CheckExceptionLines() {
    std::vector<bool> seen(expectedExceptions_.size(), false);
    for (const std::string& line : exceptionLines_) {
      bool expected = false;
      for (std::size_t i = 0; i < expectedExceptions_.size(); ++i) {
        if (line.find(expectedExceptions_[i]) == std::string::npos) continue;
        seen[i] = true;
        expected = true;
      }
      if (!expected) {
        ADD_FAILURE() << "unexpected exception logged: \"" << line
                      << "\" (call ExpectExceptionLogged if the test provokes it)";
      }
    }
    for (std::size_t i = 0; i < expectedExceptions_.size(); ++i) {
      if (!seen[i]) ADD_FAILURE() << "expected an exception line containing \"" << expectedExceptions_[i] << "\"";
    }
    exceptionLines_.clear();
    expectedExceptions_.clear();
  }

  std::shared_ptr<platform::Clock> previousClock_;
  int listener_ = 0;
  std::vector<std::string> exceptionLines_;
  std::vector<std::string> expectedExceptions_;
};

}  // namespace testing_support
