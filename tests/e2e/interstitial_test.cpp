// The restart that waits for an interstitial: a tap on the lost screen when the
// interstitial is due, and every way that wait ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "ball/orbit.h"
#include "game/player_collision.h"
#include "game_fixture.h"
#include "platform/adsdk/ads.h"
#include "run_helpers.h"

using testing_support::GameTest;

namespace {

// What brings the application back while the restart waits.
enum class Resume {
  None,
  AdCloses,       // the interstitial's countdown ends and it closes itself
  PauseEnds,      // only the pause event comes back
  Focus,          // only the focus event comes back
  OtherAdCloses,  // the ad that took the screen is closed
};

struct DueRestart {
  const char* name;
  platform::AdFill fill;
  std::uint64_t seed;
  // The simulated network refuses a second full-screen ad while one covers the screen:
  // another placement's ad going up in the very frame of the restart tap is how the
  // interstitial, loaded and asked to show, never opens. That ad stays up until closed.
  bool screenTaken;
  Resume resume;
  double resumeAt;  // seconds after the restart tap
  double reloadAt;  // seconds after the tap the level reloads; 0: in the tap's frame
  int reiniciosAfter;
};

void PrintTo(const DueRestart& c, std::ostream* os) {
  *os << c.name;
}

constexpr glm::vec2 kAwayFromTheOffer{540, 1400};

int Frames(double seconds) {
  return static_cast<int>(std::lround(seconds * 60));
}

}  // namespace

class DueInterstitial : public GameTest, public ::testing::WithParamInterface<DueRestart> {
 protected:
  // Lines logged from index `from` on that start with `prefix`.
  [[nodiscard]] int CountLogged(std::size_t from, const std::string& prefix) const {
    int n = 0;
    for (std::size_t i = from; i < logLines.size(); ++i) n += logLines[i].rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  [[nodiscard]] std::size_t IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < logLines.size(); ++i) {
      if (logLines[i] == line) return i;
    }
    return logLines.size();
  }
};

TEST_P(DueInterstitial, TheRestartTapEndsInAReload) {
  const DueRestart& c = GetParam();
  const bool autoClose = !c.screenTaken;
  Boot({c.fill, c.seed, autoClose});
  // Two restarts below the threshold: the third scene is the one whose restart is due.
  for (int restart = 1; restart <= 2; ++restart) {
    const platform::Ref<torre::GameManager> before(&gm());
    gm().Restart();
    PlayFrames(1);
    ASSERT_FALSE(before) << "restart " << restart << " reloads at once";
  }
  torre::GameManager& run = gm();
  const std::size_t dueSceneLog = logLines.size();

  platform::RewardedAd other("another-placement");
  if (c.screenTaken) {
    ASSERT_TRUE(PlayUntil(
        [&] {
          if (other.IsLoaded()) return true;
          other.LoadAd(platform::AdRequest::Builder().Build());  // ignored while a load is in flight
          return false;
        },
        20));
  }
  ASSERT_TRUE(PlayUntil([&] { return !run.levelStartUI; }, 5));
  TapAt(Centre());
  ASSERT_TRUE(PlayUntil([&] { return testing_support::LandOnDeath(run); }, 2));
  const bool interstitialWillLoad = c.fill != platform::AdFill::NoFill;
  ASSERT_TRUE(
      PlayUntil([&] { return run.puedeReiniciar && (!interstitialWillLoad || run.interstitial->IsLoaded()); }, 20));
  if (c.fill == platform::AdFill::Flaky) {
    EXPECT_GE(CountLogged(dueSceneLog, "Interstitial load error = "), 1)
        << "this seed fails the first loads: the interstitial that shows is one the game asked for again";
  }

  const platform::Ref<torre::GameManager> before(&run);
  loop->Press(kAwayFromTheOffer);
  if (c.screenTaken) other.Show();
  PlayFrames(1);
  loop->Release();
  ASSERT_EQ(torre::Data::reinicios, 3);
  const std::size_t tapLog = IndexOf("GameManager: Data.reinicios: 3");
  for (int frame = 1; frame <= Frames(c.reloadAt + 0.1); ++frame) {
    if (c.resume != Resume::None && frame == Frames(c.resumeAt)) {
      switch (c.resume) {
        case Resume::PauseEnds: engine->SendApplicationPause(false); break;
        case Resume::Focus: engine->SendApplicationFocus(true); break;
        case Resume::OtherAdCloses: services->ads.panel().Dismiss(); break;
        default: break;
      }
    }
    if (c.reloadAt > 0 && frame == Frames(c.reloadAt - 0.1)) {
      ASSERT_TRUE(before) << "the restart is still waiting";
      EXPECT_TRUE(before->youDiedUI->activeSelf());
    }
    PlayFrames(1);
  }
  EXPECT_FALSE(before) << "the level reloaded";
  EXPECT_EQ(torre::Data::reinicios, c.reiniciosAfter);
  if (c.screenTaken) {
    EXPECT_EQ(CountLogged(tapLog, "Interstitial show error = "), 1) << "the show was refused";
  }
  // The next scene prepares the interstitial again when the counter was not reset.
  const std::string next = c.reiniciosAfter > 0
                               ? "GameManager: Se mostrara un InterstitialAd en esta muerte."
                               : "GameManager: No se mostrara un InterstitialAd todavia, limpiando memoria.";
  EXPECT_GE(CountLogged(tapLog, next), 1);
  services->ads.panel().Dismiss();
  PlayFrames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, DueInterstitial,
    ::testing::Values(
        DueRestart{"NeverLoadedReloadsAtOnce", platform::AdFill::NoFill, 0, false, Resume::None, 0, 0, 3},
        DueRestart{"SlowLoadThenRefusedShowTimesOut", platform::AdFill::Slow, 0, true, Resume::None, 0, 3.0, 3},
        // Seed 8 fails the due scene's first four interstitial loads and fills the fifth.
        DueRestart{"ReloadedAfterFailedLoadsThenRefusedShowTimesOut", platform::AdFill::Flaky, 8, true, Resume::None, 0,
                   3.0, 3},
        DueRestart{"RefusedShowThenResumeReloadsBeforeTheTimeOut", platform::AdFill::Fill, 0, true,
                   Resume::OtherAdCloses, 1.0, 1.0, 3},
        DueRestart{"ShownAndClosedReloadsOnResume", platform::AdFill::Fill, 0, false, Resume::AdCloses, 0, 5.0, 0},
        DueRestart{"ShownThenPauseEndsReloads", platform::AdFill::Fill, 0, false, Resume::PauseEnds, 1.0, 1.0, 0},
        DueRestart{"ShownThenFocusReturnsReloads", platform::AdFill::Fill, 0, false, Resume::Focus, 1.0, 1.0, 0}),
    [](const ::testing::TestParamInfo<DueRestart>& info) { return std::string(info.param.name); });

TEST_F(GameTest, AResumeWithNoInterstitialPendingRestartsNothing) {
  Boot();
  const platform::Ref<torre::GameManager> before(&gm());
  engine->SendApplicationPause(true);
  engine->SendApplicationFocus(false);
  Play(1);
  engine->SendApplicationFocus(true);
  engine->SendApplicationPause(false);
  Play(1);
  ASSERT_TRUE(before) << "no reload";
  TapAt(Centre());
  EXPECT_TRUE(gm().playerOrbit->enabled()) << "and the start screen still starts the run";
}
