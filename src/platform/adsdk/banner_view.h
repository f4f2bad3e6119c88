#pragma once
// A banner: loads an ad into a strip of the screen and shows it there.
//
// Safe to use from any thread, event handlers included (a handler may destroy its
// own banner and make a new one). Destroy, or the destructor, ends its events: from
// any thread but the SDK's it also waits for a handler of this banner that is
// running to return, so destroy it in the owner's OnDestroy, before the owner's
// fields go.
#include <memory>
#include <string>

#include "platform/adsdk/ad_event.h"
#include "platform/adsdk/ad_object.h"
#include "platform/adsdk/ad_size.h"
#include "platform/adsdk/ad_types.h"

namespace platform {

class BannerView final : private ads_internal::AdListener {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  AdEvent<BannerView, AdEventArgs> OnBannerAdLoaded;
  AdEvent<BannerView, AdErrorEventArgs> OnBannerAdLoadFailed;

  // Requests an ad; ignored while a load is in flight or once destroyed. A new ad
  // replaces the one shown; a failure leaves the banner empty.
  void LoadAd(const AdRequest& request);
  // A banner shows its ad as soon as it has one, unless hidden.
  void Show();
  void Hide();
  void Destroy();
  [[nodiscard]] bool IsDestroyed() const;
  [[nodiscard]] const std::string& adUnitId() const { return ad_->adUnitId(); }

 private:
  void Deliver(const ads_internal::Delivery& delivery, const ads_internal::AdObject& ad) override;

  std::shared_ptr<ads_internal::AdObject> ad_;
};

}  // namespace platform
