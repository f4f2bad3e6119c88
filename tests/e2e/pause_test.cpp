// Escape during a run pauses it with an overlay; outside a run it pauses nothing. The
// first run's drag lesson.
#include <gtest/gtest.h>

#include "ball/orbit.h"
#include "e2e/game_fixture.h"
#include "game/drag_hint.h"
#include "game/pause_controller.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/rect_transform.h"

namespace {

class Pause : public testing_support::GameTest {
 protected:
  void PressEscape() {
    platform::InputFeed::KeyDown(platform::KeyCode::Escape);
    PlayFrames(1);
    platform::InputFeed::KeyUp(platform::KeyCode::Escape);
    PlayFrames(1);
  }
  [[nodiscard]] static platform::GameObject* Overlay() {
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    const auto* pause = canvas ? canvas->GetComponent<torre::PauseController>() : nullptr;
    return pause ? pause->overlay.get() : nullptr;
  }
};

TEST_F(Pause, EscapeStopsTheRunUntilEscapeOrATapResumesIt) {
  Boot();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  ASSERT_NE(Overlay(), nullptr);
  TapAt(Centre());
  ASSERT_TRUE(run.playerOrbit->enabled()) << "the run started";
  Play(0.3);

  PressEscape();
  ASSERT_TRUE(Overlay()->activeInHierarchy());
  EXPECT_EQ(platform::Time::timeScale(), 0);
  EXPECT_FALSE(run.playerOrbit->enabled()) << "a drag turns nothing while paused";
  const glm::vec3 ball = run.player->transform().position();
  Play(1.0);
  EXPECT_EQ(run.player->transform().position(), ball) << "time stands still";

  PressEscape();
  EXPECT_FALSE(Overlay()->activeInHierarchy());
  EXPECT_EQ(platform::Time::timeScale(), 1);
  EXPECT_TRUE(run.playerOrbit->enabled());
  Play(0.3);
  EXPECT_NE(run.player->transform().position(), ball) << "the ball moves again";

  PressEscape();
  ASSERT_TRUE(Overlay()->activeInHierarchy());
  TapAt({540, 400});
  EXPECT_FALSE(Overlay()->activeInHierarchy()) << "a tap on the overlay resumes";
  EXPECT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(Pause, EscapeOutsideARunPausesNothing) {
  Boot();
  if (HasFatalFailure()) return;
  PressEscape();
  EXPECT_FALSE(Overlay()->activeInHierarchy()) << "the start screen";
  EXPECT_EQ(platform::Time::timeScale(), 1);
}

}  // namespace

namespace {

class DragLesson : public testing_support::GameTest {
 protected:
  [[nodiscard]] static platform::GameObject* Hand() {
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    const auto* hint = canvas ? canvas->GetComponent<torre::DragHint>() : nullptr;
    return hint && hint->hand ? hint->hand->gameObject() : nullptr;
  }
  void DragTheTower() {
    loop->Drag({540, 700}, {840, 700}, 20);
    PlayFrames(1);
  }
};

// The first run shows the drag until the player turns the tower; later runs, and later
// launches, never show it.
TEST_F(DragLesson, ShowsUntilTheFirstDragAndNeverAgain) {
  Boot();
  if (HasFatalFailure()) return;
  ASSERT_NE(Hand(), nullptr);
  EXPECT_FALSE(Hand()->activeInHierarchy()) << "not on the start screen";
  TapAt(Centre());
  Play(0.5);
  ASSERT_TRUE(Hand()->activeInHierarchy()) << "the run started: the lesson shows";
  const float x0 = Hand()->GetComponent<platform::RectTransform>()->anchoredPosition().x;
  Play(0.3);
  EXPECT_NE(Hand()->GetComponent<platform::RectTransform>()->anchoredPosition().x, x0) << "it sweeps";
  DragTheTower();
  EXPECT_FALSE(Hand()->activeInHierarchy()) << "the player has turned the tower";
  EXPECT_EQ(platform::PlayerPrefs::GetInt(torre::DragHint::kLearnedKey), 1);

  // The next launch: learned, so nothing shows.
  services.reset();
  loop.reset();
  torre::ResetProcessState();
  Boot();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  Play(0.5);
  EXPECT_FALSE(Hand()->activeInHierarchy());
}

}  // namespace
