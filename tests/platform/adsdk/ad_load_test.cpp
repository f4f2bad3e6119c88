// Loads: fill modes, timing on the scripted clock, the SDK thread, and Destroy.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "ads_fixture.h"
#include "platform/adsdk/ads.h"

using platform::AdFill;
using platform::AdFormat;
using platform::AdNetwork;

namespace {

platform::AdSize Adaptive() {
  return platform::AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(platform::AdSize::FullWidth);
}

}  // namespace

using AdLoadTest = AdsTest;

// The banner and the interstitial are requested together and must be answered alike. Time is the
// scripted clock's, so the delay can be checked to within one frame: an answer due after 0.3 s may
// come up to 1/60 s later, but not sooner.
TEST_F(AdLoadTest, EachFillModeAnswersAfterItsDelayOnTheScriptedClock) {
  struct Case {
    AdFill fill;
    bool fills;
    double seconds;
  };
  for (const Case& c :
       {Case{AdFill::Fill, true, AdNetwork::loadSeconds}, Case{AdFill::NoFill, false, AdNetwork::loadSeconds},
        Case{AdFill::Slow, true, AdNetwork::slowLoadSeconds}}) {
    SCOPED_TRACE(std::string(platform::ToString(c.fill)));
    network->SetFill(c.fill);
    // Declared before the ads, as is the error below, because their handlers hold references to
    // both and locals are destroyed in reverse order.
    SharedJournal journal;
    platform::AdError error;
    platform::BannerView banner("banner-unit", Adaptive(), platform::AdPosition::Bottom);
    banner.OnBannerAdLoaded += [&](platform::BannerView&, const platform::AdEventArgs&) { journal.Add("loaded"); };
    banner.OnBannerAdLoadFailed += [&](platform::BannerView&, const platform::AdErrorEventArgs& args) {
      // Stored before the journal entry. The main thread waits for the entry, and the journal's
      // lock then guarantees that it sees the finished error.
      error = args.error;
      journal.Add("failed");
    };
    platform::InterstitialAd interstitial("interstitial-unit");
    interstitial.OnAdFailedToLoad +=
        [&](platform::InterstitialAd&, const platform::AdErrorEventArgs&) { journal.Add("interstitial failed"); };

    banner.LoadAd(Request());
    interstitial.LoadAd(Request());
    const double requested = clock->RealtimeSeconds() + 1.0 / 60;  // the next frame sees the requests
    const double answered = FrameUntil([&] { return !journal.entries().empty(); });

    // FrameUntil returns -1 when no answer came within its 30 s.
    ASSERT_GT(answered, 0);
    EXPECT_GE(answered - requested, c.seconds - 1e-9);
    EXPECT_LE(answered - requested, c.seconds + 1.0 / 60 + 1e-6);  // within a frame
    EXPECT_EQ(journal.entries().front(), c.fills ? "loaded" : "failed");
    // A successful interstitial writes nothing to the journal, so its state is asked for directly.
    EXPECT_EQ(interstitial.IsLoaded(), c.fills);
    EXPECT_EQ(journal.Count("interstitial failed"), c.fills ? 0 : 1);
    if (!c.fills) {
      EXPECT_EQ(error.message, "No fill");
      EXPECT_EQ(error.code, platform::AdError::noFill);
      EXPECT_EQ(error.cause, nullptr);
    }
  }
}

TEST_F(AdLoadTest, EventsAndTheStartCallbackArriveOnOneThreadThatIsNotTheMainThread) {
  SharedJournal journal;
  platform::MobileAds::Initialize(
      [&](const platform::InitializationStatus& status) { journal.Add(status.ready ? "started" : "not started"); });
  platform::BannerView banner("banner-unit", Adaptive(), platform::AdPosition::Bottom);
  banner.OnBannerAdLoaded += [&](platform::BannerView&, const platform::AdEventArgs&) { journal.Add("loaded"); };
  platform::RewardedAd rewarded("rewarded-unit");
  rewarded.OnAdLoaded += [&](platform::RewardedAd&, const platform::AdEventArgs&) { journal.Add("rewarded loaded"); };
  banner.LoadAd(Request());
  rewarded.LoadAd(Request());

  // The result is ignored because the size check below also catches a timeout. The order of the
  // three entries is left open; what matters is the thread that wrote them.
  FrameUntil([&] { return journal.entries().size() == 3; });

  ASSERT_EQ(journal.entries().size(), 3u);
  const auto threads = journal.threads();
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(threads[0], threads[1]);
  EXPECT_EQ(threads[1], threads[2]);
  EXPECT_EQ(network->startCount(), 1);
}

TEST_F(AdLoadTest, WhatTheGameAskedForIsRecorded) {
  platform::MobileAds::SetRequestConfiguration({{"device-a", "device-b"}});
  platform::BannerView banner("banner-unit", Adaptive(), platform::AdPosition::Bottom);
  banner.LoadAd(Request());
  // The load count of 1 below shows that this call does not start a second load.
  banner.LoadAd(Request());  // in flight: the first one stands

  EXPECT_EQ(network->requestConfiguration().testDeviceIds, (std::vector<std::string>{"device-a", "device-b"}));
  EXPECT_EQ(network->loadCount(AdFormat::Banner), 1);
  EXPECT_EQ(network->loadCount(AdFormat::Interstitial), 0);
  ASSERT_TRUE(network->lastLoad(AdFormat::Banner));
  EXPECT_EQ(network->lastLoad(AdFormat::Banner)->adUnitId, "banner-unit");
  EXPECT_EQ(network->lastLoad(AdFormat::Banner)->keywords, (std::vector<std::string>{"game", "casual"}));
}

// Each call of the lambda starts a new network with the given seed, so the sequence of outcomes
// begins afresh and two calls with seed 7 can be compared load by load.
TEST_F(AdLoadTest, FlakyFailsHalfTheLoadsTheSameWayForTheSameSeed) {
  auto outcomes = [this](std::uint64_t seed) -> std::vector<bool> {
    UseNetwork({AdFill::Flaky, seed, true});
    std::vector<bool> filled;
    // Filled on the SDK thread without a lock. Frames flushes the network after each frame, so the
    // events have arrived before the list is read.
    std::vector<platform::AdError> errors;
    platform::InterstitialAd ad("interstitial-unit");
    ad.OnAdFailedToLoad +=
        [&](platform::InterstitialAd&, const platform::AdErrorEventArgs& args) { errors.push_back(args.error); };
    for (int i = 0; i < 40; ++i) {
      ad.LoadAd(Request());
      // Each load must be over before the next is requested, since a request made while one is in
      // flight is dropped.
      Frames(20);  // 0.33 s: past the load delay
      filled.push_back(ad.IsLoaded());
    }
    for (const platform::AdError& error : errors) {
      EXPECT_EQ(error.message, "Network error");
      EXPECT_TRUE(error.cause && error.cause->message == "Timed out waiting for the ad server");
    }
    // Ties the two records together: one failure event for each load that left the ad empty.
    EXPECT_EQ(errors.size(), static_cast<std::size_t>(std::count(filled.begin(), filled.end(), false)));
    return filled;
  };

  const std::vector<bool> first = outcomes(7);
  EXPECT_EQ(outcomes(7), first);
  EXPECT_NE(outcomes(8), first);
  const auto fills = std::count(first.begin(), first.end(), true);
  // Half of 40 would be 20, and 11 to 29 are accepted. The seed is fixed, so the count does not
  // vary between runs.
  EXPECT_GT(fills, 10);
  EXPECT_LT(fills, 30);
}

TEST_F(AdLoadTest, NoEventReachesADestroyedAd) {
  SharedJournal journal;
  platform::BannerView banner("banner-unit", Adaptive(), platform::AdPosition::Bottom);
  banner.OnBannerAdLoaded += [&](platform::BannerView&, const platform::AdEventArgs&) { journal.Add("loaded"); };
  platform::InterstitialAd interstitial("interstitial-unit");
  interstitial.OnAdLoaded += [&](platform::InterstitialAd&, const platform::AdEventArgs&) { journal.Add("loaded"); };
  banner.LoadAd(Request());
  interstitial.LoadAd(Request());
  // Five frames are about 0.08 s: the network has seen the requests, but their answers are not due
  // yet.
  Frames(5);

  banner.Destroy();
  interstitial.Destroy();
  // A request on a destroyed ad must not bring it back to life. The 60 frames that follow are one
  // second, well past the load delay.
  interstitial.LoadAd(Request());
  Frames(60);

  EXPECT_TRUE(journal.entries().empty());
  EXPECT_FALSE(interstitial.IsLoaded());
  EXPECT_TRUE(network->shownBanners().empty());
}

// Destroying a banner from the main thread while its handler runs on the SDK thread must block
// until that handler returns, and handlers not yet called must be dropped. Otherwise they could
// use objects that the owner frees next.
TEST_F(AdLoadTest, DestroyWaitsForARunningHandlerAndSkipsTheRest) {
  std::atomic<bool> firstReturned{false};
  std::atomic<bool> secondRan{false};
  std::atomic<bool> firstEntered{false};
  auto banner = std::make_unique<platform::BannerView>("banner-unit", Adaptive(), platform::AdPosition::Bottom);
  banner->OnBannerAdLoaded += [&](platform::BannerView& sender, const platform::AdEventArgs&) {
    firstEntered = true;
    // Holds the SDK thread until the main thread has begun destroying the banner.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!sender.IsDestroyed() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    // Gives a Destroy that does not wait the time to return first, in which case firstReturned
    // would still be false at the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    firstReturned = true;
  };
  banner->OnBannerAdLoaded += [&](platform::BannerView&, const platform::AdEventArgs&) { secondRan = true; };
  banner->LoadAd(Request());

  while (!firstEntered) Step();  // no Flush: the handler is still running
  // Runs the destructor. Calling Flush before this would stall, as it would wait for a handler
  // that is itself waiting for the destruction.
  banner.reset();

  EXPECT_TRUE(firstReturned);
  // Lets whatever is still queued arrive, so that a second handler called late would be noticed.
  network->Flush();
  EXPECT_FALSE(secondRan);
}

// The handler sleeps so that the main thread gets to destroy the network in the meantime, then
// calls into it. The destructor has to wait for the handler without holding anything the handler's
// request needs, or the two would block each other.
TEST_F(AdLoadTest, TheNetworkEndsCleanlyWhileAHandlerCallsIntoIt) {
  std::atomic<bool> entered{false};
  std::atomic<bool> returned{false};
  platform::BannerView banner("banner-unit", Adaptive(), platform::AdPosition::Bottom);
  banner.OnBannerAdLoaded += [&](platform::BannerView& sender, const platform::AdEventArgs&) {
    entered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sender.LoadAd(Request());  // reaches the network while it is being destroyed
    returned = true;
  };
  banner.LoadAd(Request());
  while (!entered) Step();

  // Taken out of the engine before it is destroyed, as the engine was given a bare pointer.
  engine->RemoveSystem(network.get());
  network.reset();

  EXPECT_TRUE(returned);
}

// Here the banner is destroyed on the thread that is running its handler. Waiting for the handler,
// as Destroy does from another thread, would never end.
TEST_F(AdLoadTest, AHandlerMayDestroyItsOwnBannerAndRequestANewOne) {
  // The game's answer to a failed banner: destroy it and load a fresh one, from the event.
  network->SetFill(AdFill::NoFill);
  std::mutex holding;
  std::unique_ptr<platform::BannerView> banner;
  std::atomic<int> failures{0};
  std::atomic<int> afterDestroy{0};
  // A std::function held by reference, so that the failure handler can call it again. The first
  // call comes from the main thread and the later ones from the SDK thread, hence the lock.
  std::function<void()> load = [&] {
    std::lock_guard lock(holding);
    banner = std::make_unique<platform::BannerView>("banner-unit", Adaptive(), platform::AdPosition::Bottom);
    banner->OnBannerAdLoadFailed += [&](platform::BannerView&, const platform::AdErrorEventArgs&) {
      ++failures;
      banner->Destroy();
      load();
    };
    // Registered after the handler that destroys the banner, so it must be skipped for the same
    // event.
    banner->OnBannerAdLoadFailed += [&](platform::BannerView&, const platform::AdErrorEventArgs&) { ++afterDestroy; };
    banner->LoadAd(Request());
  };
  load();

  Frames(70);  // three failed loads of 0.3 s, each followed at once by a new request

  EXPECT_EQ(failures, 3);
  EXPECT_EQ(afterDestroy, 0);
  // Three loads have failed and the fourth is in flight: 70 frames are about 1.17 s, short of the
  // 1.2 s that four loads take.
  EXPECT_EQ(network->loadCount(AdFormat::Banner), 4);
  std::lock_guard lock(holding);
  // Done by hand because the handlers refer to load and to the counters, which are declared later
  // and would be destroyed before the banner.
  banner.reset();
}

// Uses no fixture, so no network is registered. Every call on the handles must then return
// quietly, with a single error logged for the whole sequence.
TEST(AdSdkWithoutNetwork, HandlesDoNothingAndSayWhyOnce) {
  std::vector<std::string> errors;
  platform::Debug::SetForceEnabled(true);
  platform::Debug::SetEchoToStderr(false);
  const int listener =
      platform::Debug::AddListener([&](const std::string& message, const std::string&, platform::LogType type) {
        if (type == platform::LogType::Error) errors.push_back(message);
      });
  platform::Engine engine;
  {
    // The inner block ends the handles while the listener is still attached, so errors from their
    // destructors would be counted too.
    platform::MobileAds::Initialize(nullptr);
    platform::BannerView banner("banner-unit", Adaptive(), platform::AdPosition::Bottom);
    banner.LoadAd(platform::AdRequest::Builder().Build());
    platform::RewardedAd rewarded("rewarded-unit");
    rewarded.LoadAd(platform::AdRequest::Builder().Build());
    rewarded.Show();
    EXPECT_FALSE(rewarded.IsLoaded());
  }
  // The listener writes to a local vector and must be gone before that vector is.
  platform::Debug::RemoveListener(listener);
  platform::Debug::SetEchoToStderr(true);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no AdNetwork"), std::string::npos);
}
