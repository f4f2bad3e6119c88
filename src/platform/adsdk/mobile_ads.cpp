/*
 * Hands the start-up calls to the current network; when there is none, the configuration is
 * dropped and onComplete does not run.
 */
#include "platform/adsdk/mobile_ads.h"

#include "platform/adsdk/ad_network.h"

namespace platform {

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
  if (AdNetwork* network = AdNetwork::Require()) network->SetRequestConfiguration(std::move(configuration));
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  if (AdNetwork* network = AdNetwork::Require()) network->Start(std::move(onComplete));
}

}  // namespace platform
