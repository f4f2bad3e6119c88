/*
 * Connects the shared full-screen ad to the interstitial's own events: the object registers itself
 * as the listener, and a delivery is switched to the event of its kind.
 */
#include "platform/adsdk/interstitial_ad.h"

namespace platform {

// The FullScreenAd base is built before the AdListener part and the events, so this pointer must
// not be called until construction is over.
InterstitialAd::InterstitialAd(std::string adUnitId)
    : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), static_cast<ads_internal::AdListener*>(this)) {}

InterstitialAd::~InterstitialAd() {
  Destroy();
}

// May run after a handler destroyed this ad: touches nothing of it after raising.
void InterstitialAd::Deliver(const ads_internal::Delivery& delivery, const ads_internal::AdObject& ad) {
  switch (delivery.kind) {
    case ads_internal::DeliveryKind::Loaded: OnAdLoaded.Invoke(*this, {}, ad); break;
    case ads_internal::DeliveryKind::FailedToLoad: OnAdFailedToLoad.Invoke(*this, {delivery.error}, ad); break;
    case ads_internal::DeliveryKind::FailedToShow: OnAdFailedToShow.Invoke(*this, {delivery.error}, ad); break;
    case ads_internal::DeliveryKind::Opening: OnAdOpening.Invoke(*this, {}, ad); break;
    case ads_internal::DeliveryKind::Closed: OnAdClosed.Invoke(*this, {}, ad); break;
    case ads_internal::DeliveryKind::EarnedReward: break;  // interstitials grant nothing
  }
}

}  // namespace platform
