#pragma once
// A fresh engine with an animation system per test, and a component that records
// which named operations animation events called, and on which frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/core/color.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform::testing {

struct Call {
  std::string operation;
  int frame;
  friend bool operator==(const Call&, const Call&) = default;
};

inline void PrintTo(const Call& call, std::ostream* out) {
  *out << call.operation << "@" << call.frame;
}

// Receives the events "A", "B", "C", and three that act on its own object.
class EventLog : public Component {
 public:
  std::vector<Call>* calls = nullptr;

  void A() { Record("A"); }
  void B() { Record("B"); }
  void C() { Record("C"); }
  void Hide() {
    Record("Hide");
    gameObject()->SetActive(false);
  }
  void Destroy() {
    Record("Destroy");
    platform::Destroy(gameObject());
  }
  void DestroyNow() {
    Record("DestroyNow");
    Engine::Current().DestroyImmediate(gameObject());
  }

  [[nodiscard]] const OperationTable& Operations() const override {
    static const OperationTable table = MakeOperations<EventLog>({{"A", &EventLog::A},
                                                                  {"B", &EventLog::B},
                                                                  {"C", &EventLog::C},
                                                                  {"Hide", &EventLog::Hide},
                                                                  {"Destroy", &EventLog::Destroy},
                                                                  {"DestroyNow", &EventLog::DestroyNow}});
    return table;
  }

 private:
  void Record(const char* operation) {
    if (calls) calls->push_back({operation, Time::frameCount()});
  }
};

// Stands in for a text or an image: anything with one colour.
class Tinted : public Component, public Colored {
 public:
  Color color = Color::white();
  [[nodiscard]] Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() { engine.AddSystem(&animation); }

  // Awake and OnEnable wait until the end, as in a scene or template build, so fields
  // set after AddComponent are in place when the component wakes.
  template <class F>
  void Build(F&& build) {
    engine.BeginBuild();
    build();
    engine.EndBuild();
  }

  void Frames(int count, float dt = 1.0f / 60) {
    for (int i = 0; i < count; ++i) engine.Frame(dt);
  }

  // Captures warnings and errors so tests can check what was reported.
  void CaptureLog() {
    Debug::SetForceEnabled(true);
    Debug::SetEchoToStderr(false);
    listener_ = Debug::AddListener(
        [this](const std::string& message, const std::string&, LogType) { logged.push_back(message); });
  }

  ~AnimationTest() override {
    if (listener_ >= 0) {
      Debug::RemoveListener(listener_);
      Debug::SetEchoToStderr(true);
      Debug::SetForceEnabled(false);
    }
  }

  Engine engine;
  AnimationSystem animation;
  std::vector<Call> calls;
  std::vector<std::string> logged;

 private:
  int listener_ = -1;
};

}  // namespace platform::testing
