// Showing interstitial and rewarded ads: the panel, its countdown, and the pause
// and resume the game hears while it covers the screen.
#include <gtest/gtest.h>

#include <thread>

#include "ads_fixture.h"
#include "platform/adsdk/ads.h"
#include "platform/core/game_object.h"
#include "platform/device/screen.h"

using platform::AdFormat;
using platform::FullScreenAdPanel;

namespace {

using Entries = std::vector<std::string>;

glm::vec2 Centre(const platform::AdRect& rect) {
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Both ad types raise these events under the same names, so one template serves them. The handlers
// keep the journal by reference, so it must exist for as long as the ad can still raise an event.
template <class Ad>
void Watch(Ad& ad, SharedJournal& journal) {
  ad.OnAdOpening += [&](Ad&, const platform::AdEventArgs&) { journal.Add("opening"); };
  ad.OnAdClosed += [&](Ad&, const platform::AdEventArgs&) { journal.Add("closed"); };
  ad.OnAdFailedToShow +=
      [&](Ad&, const platform::AdErrorEventArgs& args) { journal.Add("failed to show: " + args.error.message); };
}

}  // namespace

class FullScreenAdTest : public AdsTest {
 protected:
  // The portrait size fixes the coordinates used for taps and button bounds below. PauseWatcher
  // writes to the same journal as the ad handlers, so a test can check the order of ad events and
  // pause events as one sequence.
  FullScreenAdTest() {
    platform::Screen::SetSize(1080, 1920);
    platform::GameObject::Create("game")->AddComponent<PauseWatcher>(&journal);
  }

  template <class Ad>
  void Load(Ad& ad) {
    // Loading needs frames to run, so this steps the engine until the ad reports itself loaded. A
    // failed ASSERT returns from Load only; the calling test carries on.
    ad.LoadAd(Request());
    ASSERT_GT(FrameUntil([&] { return ad.IsLoaded(); }), 0);
  }

  [[nodiscard]] FullScreenAdPanel& panel() { return network->panel(); }

  SharedJournal journal;
};

TEST_F(FullScreenAdTest, AnInterstitialPausesTheGameUntilItsCloseButtonIsClicked) {
  platform::InterstitialAd ad("interstitial-unit");
  Watch(ad, journal);
  Load(ad);

  ad.Show();
  Frame();
  ASSERT_TRUE(panel().covering());
  EXPECT_EQ(panel().format(), AdFormat::Interstitial);
  EXPECT_EQ(panel().adUnitId(), "interstitial-unit");
  EXPECT_TRUE(panel().closeEnabled());
  // The countdown is still full here: the frame that opens the panel takes nothing off it.
  EXPECT_FLOAT_EQ(panel().secondsLeft(), FullScreenAdPanel::interstitialSeconds);
  EXPECT_FALSE(ad.IsLoaded());  // an ad shows once
  EXPECT_EQ(journal.entries(), (Entries{"opening", "pause", "blur"}));
  // Entry 0 is "opening", raised on a thread other than the test's. A game's ad handlers therefore
  // cannot assume they run on the main thread.
  EXPECT_NE(journal.threads()[0], std::this_thread::get_id());

  // 60 frames at 60 fps make one second, so exactly one second should be gone from the countdown.
  Frames(60);
  EXPECT_NEAR(panel().secondsLeft(), FullScreenAdPanel::interstitialSeconds - 1, 1e-3);
  const platform::AdRect button = panel().closeButtonRect();
  // 540 and 960 are half of 1080 and 1920. The far edges are checked as well, so a button partly
  // off the screen fails.
  EXPECT_GE(button.x, 540);  // top right, on screen
  EXPECT_GE(button.y, 960);
  EXPECT_LE(button.x + button.width, 1080);
  EXPECT_LE(button.y + button.height, 1920);

  EXPECT_TRUE(panel().HandleFingerDown({540, 960}));  // swallowed: the game is covered
  Frame();
  EXPECT_TRUE(panel().covering());
  EXPECT_TRUE(panel().HandleFingerDown(Centre(button)));
  Frame();

  EXPECT_FALSE(panel().covering());
  // With the panel down the same tap is no longer consumed, which leaves it for the game.
  EXPECT_FALSE(panel().HandleFingerDown({540, 960}));
  EXPECT_EQ(journal.entries(), (Entries{"opening", "pause", "blur", "closed", "focus", "resume"}));
}

TEST_F(FullScreenAdTest, HeadlessAnInterstitialClosesWhenItsCountdownEnds) {
  platform::InterstitialAd ad("interstitial-unit");
  Watch(ad, journal);
  Load(ad);
  ad.Show();
  Frame();
  const double opened = clock->RealtimeSeconds();

  const double closed = FrameUntil([&] { return !panel().covering(); });

  // Nobody taps here, so only the countdown can close the panel. The end is noticed on a frame, so
  // it may be up to 1/60 s away from the exact duration.
  EXPECT_NEAR(closed - opened, FullScreenAdPanel::interstitialSeconds, 1.0 / 60 + 1e-6);
  EXPECT_EQ(journal.entries(), (Entries{"opening", "pause", "blur", "closed", "focus", "resume"}));
}

TEST_F(FullScreenAdTest, ARewardedAdRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool dismissEarly;
    Entries expected;
  };
  for (const Case& c :
       {Case{"watched", false, {"opening", "pause", "blur", "earned Reward 10", "closed", "focus", "resume"}},
        Case{"closed early", true, {"opening", "pause", "blur", "closed", "focus", "resume"}}}) {
    SCOPED_TRACE(c.name);
    // A journal and a watcher for each case keep one run's events out of the next. The fixture's
    // own watcher goes on writing to the other journal.
    SharedJournal events;
    platform::GameObject* watcher = platform::GameObject::Create("watcher");
    watcher->AddComponent<PauseWatcher>(&events);
    platform::RewardedAd ad("rewarded-unit");
    Watch(ad, events);
    ad.OnUserEarnedReward += [&](platform::RewardedAd&, const platform::Reward& reward) {
      events.Add("earned " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
    };
    Load(ad);
    ad.Show();
    Frame();
    const double opened = clock->RealtimeSeconds();

    // 180 frames are three seconds, which is still inside the rewarded countdown, as the disabled
    // close button confirms.
    Frames(180);
    ASSERT_TRUE(panel().covering());
    EXPECT_FALSE(panel().closeEnabled());
    EXPECT_FALSE(panel().Close());  // the button waits for the countdown
    // One more frame shows that the refused Close was dropped and not queued for later.
    Frame();
    ASSERT_TRUE(panel().covering());
    // The back key works where Close was refused: it dismisses the ad during the countdown, at the
    // price of the reward.
    if (c.dismissEarly) {
      EXPECT_TRUE(panel().HandleBackKey());
    }
    const double closed = FrameUntil([&] { return !panel().covering(); });

    if (!c.dismissEarly) {
      EXPECT_NEAR(closed - opened, FullScreenAdPanel::rewardedSeconds, 1.0 / 60 + 1e-6);
    }
    EXPECT_EQ(events.entries(), c.expected);
    // The result can still be read from the panel after it has closed.
    EXPECT_EQ(panel().rewardEarned(), !c.dismissEarly);
    // The watcher points at this iteration's journal, so it has to go before that journal leaves
    // scope.
    platform::Engine::Current().DestroyImmediate(watcher);
  }
}

TEST_F(FullScreenAdTest, OnTheDesktopARewardedAdWaitsForTheCloseButtonAfterItsReward) {
  // With these settings the panel stays up when its countdown ends, unlike in the tests above.
  // They are applied before the ad is created and loaded.
  UseNetwork({platform::AdFill::Fill, 0, false});
  platform::RewardedAd ad("rewarded-unit");
  Watch(ad, journal);
  ad.OnUserEarnedReward += [&](platform::RewardedAd&, const platform::Reward&) { journal.Add("earned"); };
  Load(ad);
  ad.Show();
  Frame();

  // 11 * 60 = 660 frames, or eleven seconds, outlast the countdown. The seconds left then stay at
  // 0 and do not turn negative.
  Frames(11 * 60);
  EXPECT_TRUE(panel().covering());
  EXPECT_TRUE(panel().closeEnabled());
  EXPECT_FLOAT_EQ(panel().secondsLeft(), 0);
  // The reward comes when the countdown ends, not when the panel closes, so "closed" and the
  // resume are still to come.
  EXPECT_EQ(journal.entries(), (Entries{"opening", "pause", "blur", "earned"}));

  EXPECT_TRUE(panel().Close());
  Frame();
  EXPECT_FALSE(panel().covering());
  EXPECT_EQ(journal.entries(), (Entries{"opening", "pause", "blur", "earned", "closed", "focus", "resume"}));
}

TEST_F(FullScreenAdTest, ShowingWithoutAnAdOrOverAnotherFailsAndPausesNothing) {
  platform::InterstitialAd first("interstitial-unit");
  platform::RewardedAd second("rewarded-unit");
  // A second journal keeps the refusal apart from the first ad's opening and pause.
  SharedJournal secondEvents;
  Watch(first, journal);
  Watch(second, secondEvents);

  first.Show();
  Frame();
  EXPECT_EQ(journal.entries(), (Entries{"failed to show: The ad is not loaded yet"}));
  EXPECT_FALSE(panel().covering());

  Load(first);
  Load(second);
  // Both calls come before the next frame, so the second is refused although no frame has run
  // since the first.
  first.Show();
  second.Show();
  Frame();
  EXPECT_EQ(secondEvents.entries(), (Entries{"failed to show: Another full-screen ad is already showing"}));
  EXPECT_TRUE(second.IsLoaded());  // it may still show once the screen is free
  EXPECT_EQ(panel().format(), AdFormat::Interstitial);
}

TEST_F(FullScreenAdTest, DestroyingAShowingAdTakesThePanelDownAndResumesTheGame) {
  platform::InterstitialAd ad("interstitial-unit");
  Watch(ad, journal);
  Load(ad);
  ad.Show();
  Frame();
  ASSERT_TRUE(panel().covering());

  ad.Destroy();
  Frame();

  EXPECT_FALSE(panel().covering());
  // There is no "closed" entry when the ad is destroyed. Code that waits for that event to
  // continue would wait forever here, while the game itself still gets focus and resume.
  EXPECT_EQ(journal.entries(), (Entries{"opening", "pause", "blur", "focus", "resume"}));
}
