/*
 * Passes loads and shows to the network and keeps the ad's state in an AdObject shared with it.
 * Show does not check for a loaded ad itself.
 */
#include "platform/adsdk/full_screen_ad.h"

#include "platform/adsdk/ad_network.h"

namespace platform {

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, ads_internal::AdListener* listener)
    : ad_(std::make_shared<ads_internal::AdObject>(format, std::move(adUnitId), listener)) {}

void FullScreenAd::LoadAd(const AdRequest& request) {
  AdNetwork* network = AdNetwork::Require();
  // The network is checked first, so a load that nothing would carry out is not left marked as in
  // flight.
  if (!network || !ad_->BeginLoad()) return;
  network->Load(ad_, request);
}

bool FullScreenAd::IsLoaded() const {
  return ad_->loaded();
}

void FullScreenAd::Show() {
  if (AdNetwork* network = AdNetwork::Require()) network->Show(ad_);
}

void FullScreenAd::Destroy() {
  ad_->Destroy();
}

bool FullScreenAd::IsDestroyed() const {
  return ad_->destroyed();
}

}  // namespace platform
