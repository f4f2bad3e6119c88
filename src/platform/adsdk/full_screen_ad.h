#pragma once
// What interstitial and rewarded ads share: an ad unit, one load, one show.
//
// Safe to use from any thread, event handlers included. Destroy, or the destructor,
// ends the ad's events: from any thread but the SDK's it also waits for a handler of
// this ad that is running to return, so destroy it in the owner's OnDestroy. An ad
// destroyed while it covers the screen takes the panel down, with no closed event.
#include <memory>
#include <string>

#include "platform/adsdk/ad_object.h"
#include "platform/adsdk/ad_types.h"

namespace platform {

class FullScreenAd {
 public:
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  // Requests an ad; ignored while a load is in flight or once destroyed.
  void LoadAd(const AdRequest& request);
  [[nodiscard]] bool IsLoaded() const;
  // Covers the screen with the loaded ad on the next frame (the opening event comes
  // then). Without a loaded ad, or while another full-screen ad shows, the
  // failed-to-show event comes instead. An ad shows once: IsLoaded is false after.
  void Show();
  void Destroy();
  [[nodiscard]] bool IsDestroyed() const;
  [[nodiscard]] const std::string& adUnitId() const { return ad_->adUnitId(); }

 protected:
  FullScreenAd(AdFormat format, std::string adUnitId, ads_internal::AdListener* listener);
  // The most-derived class destroys the ad in its own destructor, while its events
  // still exist for a handler that may be running.
  ~FullScreenAd() = default;

 private:
  std::shared_ptr<ads_internal::AdObject> ad_;
};

}  // namespace platform
