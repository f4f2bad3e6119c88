// A replay's controls in a window: what each pass of the loop does at each speed, paused,
// stepped and while skipping ahead, and which keys do what. The loop runs a frame on a
// Frame or Undrawn pass, so the frames played are counted here the same way.
#include "app/replay_session_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Pass = platform::DesktopLoop::Pass;
using torre::ReplaySessionControls;

class ReplayControls : public ::testing::Test {
 protected:
  // The passes the loop would make, as letters: F a drawn frame, U an undrawn one, S the
  // picture shown again.
  std::string Passes(ReplaySessionControls& planner, std::size_t count) {
    std::string passes;
    for (std::size_t i = 0; i < count; ++i) {
      const Pass pass = planner.Plan();
      if (pass != Pass::ShowAgain) ++played;
      passes += pass == Pass::Frame ? 'F' : pass == Pass::Undrawn ? 'U' : 'S';
    }
    return passes;
  }
  std::string Passes(std::size_t count) { return Passes(controls, count); }
  ReplaySessionControls Controls(std::uint32_t frames, int fromAttempt = 0) {
    return ReplaySessionControls(
        frames, [this] { return played; }, fromAttempt);
  }
  static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
  }

  std::uint32_t played = 0;
  ReplaySessionControls controls = Controls(1000);
};

TEST_F(ReplayControls, EachSpeedRunsItsFramesPerPictureShown) {
  struct Case {
    int shift;
    const char* passes;
  };
  for (const Case& c : std::vector<Case>{
           {0, "FFFF"},
           {2, "UUUFUUUF"},           // 4x: four frames for each picture, the last drawn
           {4, "UUUUUUUUUUUUUUUF"},   // 16x
           {-1, "FSFSFS"},            // 1/2x: each picture shown for two passes
           {-3, "FSSSSSSSFSSSSSSS"},  // 1/8x
       }) {
    ReplaySessionControls speed = Controls(1000);
    while (speed.speedShift() < c.shift) speed.Faster();
    while (speed.speedShift() > c.shift) speed.Slower();
    const std::string passes = Passes(speed, std::string(c.passes).size());
    EXPECT_EQ(passes, c.passes) << "shift " << c.shift;
    EXPECT_EQ(speed.StatusLine().empty(), c.shift == 0) << "the speed is shown unless it is 1x";
  }
}

TEST_F(ReplayControls, SpeedStaysBetweenAnEighthAndSixteenTimes) {
  for (int i = 0; i < 10; ++i) controls.Faster();
  EXPECT_EQ(controls.speedShift(), ReplaySessionControls::kFastestShift);
  EXPECT_NE(controls.StatusLine().find("replay 16x: frame 0 of 1000, the intro"), std::string::npos)
      << controls.StatusLine();
  for (int i = 0; i < 20; ++i) controls.Slower();
  EXPECT_EQ(controls.speedShift(), ReplaySessionControls::kSlowestShift);
  EXPECT_NE(controls.StatusLine().find("replay 1/8x"), std::string::npos) << controls.StatusLine();
}

TEST_F(ReplayControls, PausedItShowsThePictureAgainAndStepsAFrameAtATime) {
  EXPECT_EQ(Passes(3), "FFF");
  controls.TogglePause();
  EXPECT_EQ(Passes(3), "SSS");
  EXPECT_EQ(played, 3u);
  controls.AttemptBegan(2);
  EXPECT_EQ(controls.StatusLine(), "replay 1x, paused: frame 3 of 1000, attempt 2");
  controls.Step();
  controls.Step();
  EXPECT_EQ(Passes(4), "FFSS");
  controls.TogglePause();
  EXPECT_EQ(Passes(2), "FF");
  EXPECT_EQ(controls.StatusLine(), "");
  // Stepping while it plays pauses it first.
  controls.Step();
  EXPECT_EQ(Passes(3), "FSS");
  EXPECT_TRUE(controls.paused());
}

TEST_F(ReplayControls, ItSkipsAheadUndrawnToTheAttemptAndThenPlays) {
  ReplaySessionControls skip = Controls(1000, 3);
  const std::string passes = Passes(skip, 50);
  EXPECT_EQ(passes.find('F'), std::string::npos) << passes;
  EXPECT_EQ(passes.front(), 'S') << "the window says at once that it skips ahead";
  EXPECT_NE(skip.StatusLine().find("skipping to attempt 3: frame"), std::string::npos) << skip.StatusLine();
  // A few times a second it shows the window again, to say how far it got.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_EQ(skip.Plan(), Pass::ShowAgain);
  EXPECT_EQ(skip.Plan(), Pass::Undrawn);

  skip.AttemptBegan(2);
  EXPECT_TRUE(skip.skipping());
  skip.TogglePause();  // pressed while skipping: it stops there
  skip.AttemptBegan(3);
  EXPECT_FALSE(skip.skipping());
  EXPECT_EQ(skip.Plan(), Pass::ShowAgain);
  EXPECT_EQ(skip.StatusLine().substr(0, 16), "replay 1x, pause");
}

TEST_F(ReplayControls, TheRecordingsLastFrameIsAlwaysDrawn) {
  ReplaySessionControls fast = Controls(3);
  fast.Faster();
  fast.Faster();
  EXPECT_EQ(Passes(fast, 3), "UUF") << "at 4x, the third frame of three is drawn: it is the last";
  ReplaySessionControls skip = Controls(4, 5);
  EXPECT_EQ(skip.Plan(), Pass::Frame) << "a run ending before the attempt still ends on its picture";
}

TEST_F(ReplayControls, KeysPauseStepAndChangeTheSpeed) {
  struct Case {
    SDL_Event event;
    bool paused;
    int shift;
  };
  // Each case applies to the state the one before it left.
  for (const Case& c : std::vector<Case>{
           {Key(SDLK_SPACE), true, 0},
           {Key(SDLK_SPACE, true), true, 0},  // a held space does not flicker
           {Key(SDLK_SPACE), false, 0},
           {Key(SDLK_EQUALS), false, 1},  // + is shift and = on most keyboards
           {Key(SDLK_KP_PLUS), false, 2},
           {Key(SDLK_PLUS, true), false, 2},
           {Key(SDLK_MINUS), false, 1},
           {Key(SDLK_KP_MINUS), false, 0},
           {Key(SDLK_KP_MINUS), false, -1},
           {Key(SDLK_a), false, -1},
           {Key(SDLK_RIGHT), true, -1},
           {Key(SDLK_RIGHT, true), true, -1},
       }) {
    controls.HandleEvent(c.event);
    EXPECT_EQ(controls.paused(), c.paused) << "key " << c.event.key.keysym.sym;
    EXPECT_EQ(controls.speedShift(), c.shift) << "key " << c.event.key.keysym.sym;
  }
  EXPECT_EQ(Passes(3), "FFS") << "two presses of the right arrow, two frames";
  SDL_Event up = Key(SDLK_SPACE);
  up.type = SDL_KEYUP;
  controls.HandleEvent(up);
  EXPECT_TRUE(controls.paused()) << "a key's release does nothing";
}

}  // namespace
