// Escape during a run pauses it with an overlay; outside a run it pauses nothing. The
// first run's drag lesson.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ball/orbit.h"
#include "e2e/game_fixture.h"
#include "game/drag_hint.h"
#include "game/pause_controller.h"
#include "localisation/strings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

class Pause : public testing_support::GameTest {
 protected:
  // Holds the key over one frame and releases it over the next, so each call is one complete press
  // and two calls in a row read as two presses rather than one long one.
  void PressEscape() {
    platform::InputFeed::KeyDown(platform::KeyCode::Escape);
    PlayFrames(1);
    platform::InputFeed::KeyUp(platform::KeyCode::Escape);
    PlayFrames(1);
  }
  // Looks the controller up afresh on each call instead of caching it, and gives null when there
  // is no Canvas or the Canvas does not carry the component.
  [[nodiscard]] static torre::PauseController* Controller() {
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    return canvas ? canvas->GetComponent<torre::PauseController>() : nullptr;
  }
  // Null when there is no controller. Tests dereference the result directly, so a test that boots
  // by itself should check it first, as the Escape test does.
  [[nodiscard]] static platform::GameObject* Overlay() {
    const torre::PauseController* pause = Controller();
    return pause ? pause->overlay.get() : nullptr;
  }
  // Taps the centre of the button's screen rectangle instead of calling its handler, so the button
  // has to be on screen and reachable by touch for the test to pass.
  void TapOn(const platform::Button& button) {
    TapAt(button.gameObject()->GetComponent<platform::RectTransform>()->screenRect().center());
  }
  // A fatal failure in here returns only from this helper, so a caller has to check
  // HasFatalFailure() before it goes on.
  void StartAndPause() {
    Boot();
    if (HasFatalFailure()) return;
    TapAt(Centre());
    Play(0.3);
    PressEscape();
    ASSERT_TRUE(Overlay()->activeInHierarchy());
  }
  [[nodiscard]] bool SettingsOpen() { return gm().configUI->activeInHierarchy(); }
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
  // Frames go on running during this second, but with a time scale of 0 the ball must not move at
  // all, hence the exact comparison of positions.
  Play(1.0);
  EXPECT_EQ(run.player->transform().position(), ball) << "time stands still";

  // The second press has to undo everything the first one changed: the overlay, the time scale and
  // the ball's orbit control.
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

// The pause screen names itself, and its buttons do what they show: play resumes, the
// gear opens the settings over the pause, and every way of closing them (back key,
// close button, a tap beside the panel) leaves the game paused.
TEST_F(Pause, ThePauseScreensButtonsDoWhatTheyShow) {
  StartAndPause();
  if (HasFatalFailure()) return;
  torre::PauseController& pause = *Controller();
  EXPECT_EQ(pause.title->text, torre::Strings::PAUSED_UI);
  // The comparison above would also hold for two empty strings, so this makes sure the title says
  // something.
  EXPECT_FALSE(torre::Strings::PAUSED_UI.empty());

  struct Closing {
    const char* how;
    std::function<void()> close;
  };
  const std::vector<Closing> closings = {
      {"back key", [&] { PressEscape(); }},
      {"close button",
       [&] {
         TapOn(*gm().configUI->transform().Find("configCerrar")->gameObject()->GetComponent<platform::Button>());
       }},
      {"tap beside the panel",
       [&] {
         TapAt({540, 420});
       }},
  };
  // Each round starts and ends paused with the settings closed, which is why the closings can
  // share one boot and run in any order.
  for (const Closing& closing : closings) {
    SCOPED_TRACE(closing.how);
    TapOn(*pause.settings);
    ASSERT_TRUE(SettingsOpen()) << "the gear opens the settings";
    EXPECT_TRUE(pause.paused());
    closing.close();
    Play(0.1);
    EXPECT_FALSE(SettingsOpen());
    // Matters most for the back key: the same key resumes a plain pause, so here it has to close
    // the settings and go no further.
    EXPECT_TRUE(pause.paused()) << "closing the settings is no resume";
    EXPECT_TRUE(Overlay()->activeInHierarchy());
    EXPECT_EQ(platform::Time::timeScale(), 0);
  }

  TapOn(*pause.resume);
  EXPECT_FALSE(pause.paused()) << "the play button resumes";
  EXPECT_FALSE(Overlay()->activeInHierarchy());
  EXPECT_EQ(platform::Time::timeScale(), 1);
  EXPECT_TRUE(gm().playerOrbit->enabled());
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

// The lesson is followed over two launches, because what the player learned is stored outside the
// process state.
class DragLesson : public testing_support::GameTest {
 protected:
  [[nodiscard]] static platform::GameObject* Hand() {
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    const auto* hint = canvas ? canvas->GetComponent<torre::DragHint>() : nullptr;
    return hint && hint->hand ? hint->hand->gameObject() : nullptr;
  }
  // Moves 300 to the right at a constant height, then runs one more frame so the hint can react
  // before a test reads it.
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
  // The position is compared with itself 0.3 seconds later, so the check needs only movement and
  // no particular path or speed.
  const float x0 = Hand()->GetComponent<platform::RectTransform>()->anchoredPosition().x;
  Play(0.3);
  EXPECT_NE(Hand()->GetComponent<platform::RectTransform>()->anchoredPosition().x, x0) << "it sweeps";
  DragTheTower();
  EXPECT_FALSE(Hand()->activeInHierarchy()) << "the player has turned the tower";
  EXPECT_EQ(platform::PlayerPrefs::GetInt(torre::DragHint::kLearnedKey), 1);

  // The next launch: learned, so nothing shows.
  services.reset();
  loop.reset();
  // Process-wide state is cleared so that the next Boot() resembles a new launch. The learned key
  // must survive this, or the hand would show again below.
  torre::ResetProcessState();
  Boot();
  if (HasFatalFailure()) return;
  TapAt(Centre());
  Play(0.5);
  // The same half second after the tap was enough for the hand to show in the first launch, so its
  // absence here means something.
  EXPECT_FALSE(Hand()->activeInHierarchy());
}

}  // namespace
