#pragma once
// A full-screen ad the player chooses to watch for a reward (see FullScreenAd for
// threads and lifetime). The reward is earned when the countdown runs out, before
// the closed event; an ad closed earlier earns nothing.
#include <string>

#include "platform/adsdk/ad_event.h"
#include "platform/adsdk/full_screen_ad.h"

namespace platform {

class RewardedAd final : public FullScreenAd, private ads_internal::AdListener {
 public:
  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();

  AdEvent<RewardedAd, AdEventArgs> OnAdLoaded;
  AdEvent<RewardedAd, AdErrorEventArgs> OnAdFailedToLoad;
  AdEvent<RewardedAd, AdErrorEventArgs> OnAdFailedToShow;
  AdEvent<RewardedAd, AdEventArgs> OnAdOpening;
  AdEvent<RewardedAd, Reward> OnUserEarnedReward;
  AdEvent<RewardedAd, AdEventArgs> OnAdClosed;

 private:
  void Deliver(const ads_internal::Delivery& delivery, const ads_internal::AdObject& ad) override;
};

}  // namespace platform
