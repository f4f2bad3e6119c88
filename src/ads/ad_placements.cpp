// Advertisements: a banner refreshed every few seconds, an interstitial every few
// restarts, and the rewarded advertisement behind the second chance.
//
// The SDK calls back on its own thread. Handlers that change a run only set atomic
// flags for the frame step; the banner handlers replace the banner there and then,
// under bannerMutex_.
#include "ads/ad_placements.h"

#include <string>

#include "platform/adsdk/ads.h"
#include "platform/core/log.h"
#include "progress/data.h"

namespace torre {

namespace {

// The cause comes first, on its own line; with no cause that line is empty and the text starts
// with the line break.
std::string Describe(const platform::AdError& error) {
  return (error.cause ? error.cause->message : std::string()) + "\n" + error.message;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the SDK's
// types, and the unique_ptr members need them complete to delete them.
AdPlacements::AdPlacements() = default;
AdPlacements::~AdPlacements() = default;

void AdPlacements::StartAds() {
  platform::MobileAds::SetRequestConfiguration({deviceIds});
  platform::MobileAds::Initialize([](const platform::InitializationStatus&) {});
  // A destroyed banner stays in `banner`, so the pointer alone does not tell whether one is up;
  // the flag is asked too.
  if (!banner || !isBannerShowing) LoadBannerAd();
  interstitial = std::make_unique<platform::InterstitialAd>(interstitialID);
  rewarded = std::make_unique<platform::RewardedAd>(rewardedID);
  // The handlers hold a bare `this`, which is why StopAds has to run before the object goes. They
  // are attached before the first load is asked for, so no outcome of it is missed.
  interstitial->OnAdFailedToLoad += [this](auto& s, const auto& a) { OnInterstitialFailedToLoad(s, a); };
  interstitial->OnAdFailedToShow += [this](auto& s, const auto& a) { OnInterstitialFailedToShow(s, a); };
  interstitial->OnAdOpening += [this](auto& s, const auto& a) { OnInterstitialOpening(s, a); };
  interstitial->OnAdClosed += [this](auto& s, const auto& a) { OnInterstitialClosed(s, a); };
  rewarded->OnUserEarnedReward += [this](auto& s, const auto& r) { OnUserEarnedReward(s, r); };
  rewarded->OnAdClosed += [this](auto& s, const auto& a) { OnAdClosed(s, a); };
  LoadInterstitialAd();
}

void AdPlacements::StopAds() {
  std::shared_ptr<platform::BannerView> last;
  {
    // Setting the flag and taking the banner under one lock leaves no gap: a LoadBannerAd on the
    // other thread has either stored its view already, and it is destroyed below, or it sees the
    // flag and stores none.
    std::lock_guard lock(bannerMutex_);
    adsShutDown_ = true;
    last = std::move(banner);
  }
  // Outside the lock, since bannerMutex_ is not recursive and a handler may want it meanwhile.
  if (last) last->Destroy();
  if (interstitial) interstitial->Destroy();
  if (rewarded) rewarded->Destroy();
}

platform::AdRequest AdPlacements::CreateAdRequest() const {
  return platform::AdRequest::Builder().AddKeyword("game").AddKeyword("casual").Build();
}

void AdPlacements::StepAds(float dt) {
  // The banner is replaced every few seconds while one shows.
  if (bannerReloadEnabled && isBannerShowing) {
    // Counts only while a banner shows. DestroyBannerAd clears isBannerShowing, so after a swap
    // the count rests at 0 until the new banner's loaded event; the interval runs from then, not
    // from the request.
    bannerReloadCurrentTime += dt;
    if (bannerReloadCurrentTime >= bannerReloadInterval) {
      DestroyBannerAd();
      LoadBannerAd();
      bannerReloadCurrentTime = 0;
    }
  }
  // An interstitial that never opens does not hold the restart for long.
  if (interstitialHasToShow && !isInterstitialShowing) {
    // At the default 3 s and 60 frames a second this gives up after about 180 frames. If
    // interstitialHasToShow is still set afterwards, the wait starts again from 0.
    interstitialCurrentWaitTime += dt;
    if (interstitialCurrentWaitTime >= interstitialMaxWaitTime) {
      isInterstitialShowing = false;
      DestroyInterstitial();
      InterstitialGaveWay();
      interstitialCurrentWaitTime = 0;
    }
  }
  // An interstitial that failed to load is asked for again here, on the main thread.
  if (interstitialReloadPending_.exchange(false)) LoadInterstitialAd();
}

// ---- Banner ----------------------------------------------------------------

void AdPlacements::LoadBannerAd() {
  // Runs on the main thread from StartAds and StepAds, and on the SDK's thread after a failed
  // load, hence the lock around the shared pointer.
  platform::Debug::Log("Se carga nuevo banner");
  auto view = std::make_shared<platform::BannerView>(
      bannerID, platform::AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(platform::AdSize::FullWidth),
      platform::AdPosition::Bottom);
  view->OnBannerAdLoaded += [this](auto& s, const auto& a) { OnBannerLoadedEvent(s, a); };
  view->OnBannerAdLoadFailed += [this](auto& s, const auto& a) { OnBannerFailedToLoadEvent(s, a); };
  {
    std::lock_guard lock(bannerMutex_);
    // The local view is then dropped without ever being loaded.
    if (adsShutDown_) return;
    banner = view;
  }
  // Called through the local pointer and without the lock: the view stays alive here even if
  // another thread replaces `banner` in the meantime.
  view->LoadAd(CreateAdRequest());
}

void AdPlacements::OnBannerLoadedEvent(platform::BannerView&, const platform::AdEventArgs&) {
  platform::Debug::Log("Banner cargado");
  // This also starts the refresh count in StepAds.
  isBannerShowing = true;
  ShowBannerAd();
}

void AdPlacements::ShowBannerAd() {
  platform::Debug::Log("Se muestra banner");
  std::shared_ptr<platform::BannerView> view;
  {
    std::lock_guard lock(bannerMutex_);
    // Copying the pointer under the lock keeps the view alive through Show without holding the
    // mutex. It is null once StopAds has taken the banner.
    view = banner;
  }
  if (view) view->Show();
}

// Asks for the next banner at once, on the SDK's thread. After StopAds the chain ends, as
// LoadBannerAd returns before it stores or loads anything.
void AdPlacements::OnBannerFailedToLoadEvent(platform::BannerView&, const platform::AdErrorEventArgs& args) {
  isBannerShowing = false;
  platform::Debug::Log("Banner error = " + Describe(args.error));
  DestroyBannerAd();
  LoadBannerAd();
}

void AdPlacements::DestroyBannerAd() {
  platform::Debug::Log("Banner borrado");
  std::shared_ptr<platform::BannerView> view;
  {
    std::lock_guard lock(bannerMutex_);
    view = banner;  // the reference stays, as the destroyed banner
  }
  if (view) view->Destroy();
  isBannerShowing = false;
}

// ---- Interstitial ----------------------------------------------------------

void AdPlacements::LoadInterstitialAd() {
  // Loading starts one restart ahead, so the advertisement has time to arrive: with
  // reiniciosParaIntersticial at 5 it is requested once reinicios reaches 4. Below that, whatever
  // was loaded is released.
  if (Data::reinicios >= reiniciosParaIntersticial - 1) {
    platform::Debug::Log("GameManager: Se mostrara un InterstitialAd en esta muerte.");
    if (interstitial && !interstitial->IsLoaded()) interstitial->LoadAd(CreateAdRequest());
  } else {
    platform::Debug::Log("GameManager: No se mostrara un InterstitialAd todavia, limpiando memoria.");
    DestroyInterstitial();
  }
}

void AdPlacements::DestroyInterstitial() {
  // The object itself is kept, with its handlers attached, and LoadInterstitialAd calls LoadAd on
  // it again later.
  if (interstitial) interstitial->Destroy();
}

void AdPlacements::ShowInterstitialAd() {
  if (interstitial && interstitial->IsLoaded()) {
    platform::Debug::Log("GameManager: InterstitialAd listo, mostrando.");
    interstitial->Show();
  } else {
    platform::Debug::Log("GameManager: InterstitialAd no esta listo.");
    // Nothing to wait for, so the game goes on at once rather than after StepAds's timeout.
    InterstitialGaveWay();
  }
}

void AdPlacements::OnInterstitialFailedToLoad(platform::InterstitialAd&, const platform::AdErrorEventArgs& args) {
  isInterstitialShowing = false;
  platform::Debug::Log("Interstitial load error = " + Describe(args.error));
  // The reload reads the restart counter, which lives on the main thread: the frame step does it.
  interstitialReloadPending_ = true;
}

void AdPlacements::OnInterstitialFailedToShow(platform::InterstitialAd&, const platform::AdErrorEventArgs& args) {
  // With the flag down, StepAds goes on counting if an interstitial is still due, and its timeout
  // lets the game continue.
  isInterstitialShowing = false;
  platform::Debug::Log("Interstitial show error = " + Describe(args.error));
}

void AdPlacements::OnInterstitialOpening(platform::InterstitialAd&, const platform::AdEventArgs&) {
  platform::Debug::Log("Interstitial abierto");
  // Stops the wait in StepAds: from here the player is looking at the advertisement.
  isInterstitialShowing = true;
}

void AdPlacements::OnInterstitialClosed(platform::InterstitialAd&, const platform::AdEventArgs&) {
  // adClosed is shared with the rewarded advertisement; interstitialClosed tells the reader which
  // kind it was.
  adClosed = true;
  interstitialClosed = true;
}

// ---- Rewarded --------------------------------------------------------------

void AdPlacements::LoadRewardBasedAd() {
  if (rewarded && !rewarded->IsLoaded()) rewarded->LoadAd(CreateAdRequest());
}

bool AdPlacements::IsLoadedRewardBasedAd() const {
  return rewarded && rewarded->IsLoaded();
}

void AdPlacements::ShowRewardBasedAd() {
  if (IsLoadedRewardBasedAd()) {
    rewarded->Show();
  } else {
    platform::Debug::Log("GameManager: RewardedAd no esta listo.");
  }
  // Called on both paths, so the run controller hears of the request even when nothing could be
  // shown.
  RewardedAsked();
}

void AdPlacements::OnUserEarnedReward(platform::RewardedAd&, const platform::Reward&) {
  // Kept apart from adClosed: closing the advertisement does not by itself mean that the reward
  // was earned.
  rewardedCompleted = true;
}

void AdPlacements::OnAdClosed(platform::RewardedAd&, const platform::AdEventArgs&) {
  adClosed = true;
}

}  // namespace torre
