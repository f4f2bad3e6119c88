/*
 * Carries the banner's calls to an AdObject it shares with the network, so the ad's state can
 * outlive this handle. Construction registers the ad, LoadAd hands it over for loading, and
 * results come back through Deliver, which raises the matching event.
 */
#include "platform/adsdk/banner_view.h"

#include "platform/adsdk/ad_network.h"

namespace platform {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : ad_(std::make_shared<ads_internal::AdObject>(AdFormat::Banner, std::move(adUnitId),
                                                   static_cast<ads_internal::AdListener*>(this))) {
  if (AdNetwork* network = AdNetwork::Require()) network->AddBanner(ad_, size, position);
}

BannerView::~BannerView() {
  Destroy();
}

void BannerView::LoadAd(const AdRequest& request) {
  AdNetwork* network = AdNetwork::Require();
  // BeginLoad comes last because it puts the load in flight: with no network nothing would finish
  // it, and later calls would be ignored.
  if (!network || !ad_->BeginLoad()) return;
  network->Load(ad_, request);
}

void BannerView::Show() {
  ad_->SetHidden(false);
}

void BannerView::Hide() {
  ad_->SetHidden(true);
}

void BannerView::Destroy() {
  ad_->Destroy();
}

bool BannerView::IsDestroyed() const {
  return ad_->destroyed();
}

// May run after a handler destroyed this banner: touches nothing of it after raising.
void BannerView::Deliver(const ads_internal::Delivery& delivery, const ads_internal::AdObject& ad) {
  switch (delivery.kind) {
    case ads_internal::DeliveryKind::Loaded: OnBannerAdLoaded.Invoke(*this, {}, ad); break;
    case ads_internal::DeliveryKind::FailedToLoad: OnBannerAdLoadFailed.Invoke(*this, {delivery.error}, ad); break;
    default: break;  // banners have no full-screen events
  }
}

}  // namespace platform
