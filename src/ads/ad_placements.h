#pragma once
// The advertisements' placements: a banner refreshed every few seconds, an interstitial
// every few restarts, and the rewarded advertisement behind the second chance and the
// more-stars button. The run controller is an AdPlacements (the fields keep their names
// there): it starts and stops them with the scene and reads the flags the SDK's handlers
// set, in its frame step.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
class AdRequest;
class BannerView;
class InterstitialAd;
class RewardedAd;
struct AdEventArgs;
struct AdErrorEventArgs;
struct Reward;
}  // namespace platform

namespace torre {

class AdPlacements {
 public:
  int reiniciosParaIntersticial = 0;
  float interstitialMaxWaitTime = 3.0f;
  std::shared_ptr<platform::BannerView> banner;  // replaced from the SDK's thread: guarded by bannerMutex_
  std::unique_ptr<platform::InterstitialAd> interstitial;
  std::unique_ptr<platform::RewardedAd> rewarded;
  // Set by SDK handlers on the SDK's thread, read by the frame step.
  std::atomic<bool> isBannerShowing{false};
  bool interstitialHasToShow = false;
  std::atomic<bool> isInterstitialShowing{false};
  std::atomic<bool> interstitialClosed{false};
  std::atomic<bool> rewardedCompleted{false};
  std::atomic<bool> adClosed{false};
  bool bannerReloadEnabled = true;
  float bannerReloadInterval = 10.0f;
  float bannerReloadCurrentTime = 0;
  float interstitialCurrentWaitTime = 0;
  std::string bannerID, interstitialID, rewardedID;
  std::vector<std::string> deviceIds;

  // Starts the SDK, the banner and the interstitial.
  void StartAds();
  // No handler may reach the run controller once it is gone: stops every advertisement.
  void StopAds();
  // The frame step's part: the banner's refresh, the wait for an interstitial, and an
  // interstitial's reload after a failed load.
  void StepAds(float dt);

  [[nodiscard]] platform::AdRequest CreateAdRequest() const;
  void LoadBannerAd();
  void ShowBannerAd();
  void DestroyBannerAd();
  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void LoadRewardBasedAd();
  [[nodiscard]] bool IsLoadedRewardBasedAd() const;
  void ShowRewardBasedAd();
  void OnBannerLoadedEvent(platform::BannerView& sender, const platform::AdEventArgs& args);
  void OnBannerFailedToLoadEvent(platform::BannerView& sender, const platform::AdErrorEventArgs& args);
  void OnInterstitialFailedToLoad(platform::InterstitialAd& sender, const platform::AdErrorEventArgs& args);
  void OnInterstitialFailedToShow(platform::InterstitialAd& sender, const platform::AdErrorEventArgs& args);
  void OnInterstitialOpening(platform::InterstitialAd& sender, const platform::AdEventArgs& args);
  void OnInterstitialClosed(platform::InterstitialAd& sender, const platform::AdEventArgs& args);
  void OnUserEarnedReward(platform::RewardedAd& sender, const platform::Reward& reward);
  void OnAdClosed(platform::RewardedAd& sender, const platform::AdEventArgs& args);

 protected:
  AdPlacements();
  ~AdPlacements();

  void DestroyInterstitial();
  // No interstitial shows (none was ready, or it never opened): the game goes on.
  virtual void InterstitialGaveWay() = 0;
  // A rewarded advertisement was asked to show, ready or not.
  virtual void RewardedAsked() = 0;

 private:
  std::mutex bannerMutex_;
  bool adsShutDown_ = false;  // guarded by bannerMutex_: no banner is made after StopAds
  std::atomic<bool> interstitialReloadPending_{false};
};

}  // namespace torre
