/*
 * Adds the interstitial's events to the load, show and destroy calls inherited from FullScreenAd,
 * and takes deliveries through a private listener base.
 */
#pragma once
// A full-screen ad shown between levels (see FullScreenAd for threads and lifetime).
#include <string>

#include "platform/adsdk/ad_event.h"
#include "platform/adsdk/full_screen_ad.h"

namespace platform {

class InterstitialAd final : public FullScreenAd, private ads_internal::AdListener {
 public:
  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();

  AdEvent<InterstitialAd, AdEventArgs> OnAdLoaded;
  AdEvent<InterstitialAd, AdErrorEventArgs> OnAdFailedToLoad;
  AdEvent<InterstitialAd, AdErrorEventArgs> OnAdFailedToShow;
  AdEvent<InterstitialAd, AdEventArgs> OnAdOpening;
  AdEvent<InterstitialAd, AdEventArgs> OnAdClosed;

 private:
  // Called on the SDK thread, so handlers of the events above run there and not on the game's main
  // thread.
  void Deliver(const ads_internal::Delivery& delivery, const ads_internal::AdObject& ad) override;
};

}  // namespace platform
