// Input at the edges of what a device gives: frames a second long (a stalled phone), ten
// fingers at once. The game must go on: no exception, the ball where a ball can be.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ball/orbit.h"
#include "game/player_collision.h"
#include "game_fixture.h"
#include "platform/core/log.h"

using testing_support::GameTest;

namespace {

// Collects what the log calls errors and exceptions while it lives.
struct Faults {
  Faults() {
    platform::Debug::SetForceEnabled(true);
    id = platform::Debug::AddListener([this](const std::string& message, const std::string&, platform::LogType type) {
      if (type == platform::LogType::Error || type == platform::LogType::Exception) seen.push_back(message);
    });
  }
  ~Faults() {
    platform::Debug::RemoveListener(id);
    platform::Debug::SetForceEnabled(false);
  }
  std::vector<std::string> seen;
  int id = 0;
};

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

TEST_F(GameTest, SecondLongFramesKeepTheBallOnTheTowerAndTheGameGoingOn) {
  Boot();
  torre::GameManager& run = gm();
  Faults faults;
  TapAt(Centre());
  const float top = run.player->transform().position().y;
  platform::HeadlessLoop stalled(*engine, clock, 1.0f);
  for (int frame = 0; frame < 30; ++frame) {
    stalled.RunFrame();
    services->ads.Flush();
    const glm::vec3 ball = run.player->transform().position();
    ASSERT_TRUE(Finite(ball)) << "frame " << frame;
    ASSERT_LE(ball.y, top + 5.0f) << "the ball flew off at frame " << frame;
    ASSERT_GE(ball.y, run.alturaPlataforma - 5.0f) << "the ball fell through the tower at frame " << frame;
  }
  // Back at 60 frames a second the run goes on, or ends as runs end.
  Play(5.0);
  EXPECT_TRUE(Finite(run.player->transform().position()));
  EXPECT_TRUE(faults.seen.empty()) << faults.seen.front();
}

TEST_F(GameTest, TenFingersAtOnceTurnTheTowerAsOneAndLeaveNothingHeld) {
  Boot();
  torre::GameManager& run = gm();
  Faults faults;
  TapAt(Centre());
  for (int finger = 0; finger < 10; ++finger) loop->Press(Centre() + glm::vec2(finger * 40 - 180, finger * 30), finger);
  PlayFrames(1);
  for (int step = 1; step <= 20; ++step) {
    for (int finger = 0; finger < 10; ++finger) {
      const float side = finger % 2 == 0 ? 1.0f : -1.0f;
      loop->MoveTo(Centre() + glm::vec2(finger * 40 - 180 + side * step * 15, finger * 30), finger);
    }
    PlayFrames(1);
    ASSERT_TRUE(std::isfinite(run.playerOrbit->transform().eulerAngles().y)) << "step " << step;
  }
  for (int finger = 0; finger < 10; ++finger) loop->Release(finger);
  PlayFrames(1);
  // With every finger up the tower's spin runs down and it holds still.
  Play(1.5);
  const float resting = run.orbit_World->transform().eulerAngles().y;
  Play(0.5);
  EXPECT_NEAR(run.orbit_World->transform().eulerAngles().y, resting, 1e-3f);
  EXPECT_TRUE(faults.seen.empty()) << faults.seen.front();
}
