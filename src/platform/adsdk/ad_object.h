#pragma once
// The state one ad shares between the game's handle (BannerView, InterstitialAd,
// RewardedAd), the network's queues and the SDK thread. The handle may be destroyed
// at any time on any thread; whoever still holds this state sees it as destroyed.
//
// Lock order: the network's lock may be held while an ad's lock is taken, never the
// other way round.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/adsdk/ad_types.h"

namespace platform::ads_internal {

enum class DeliveryKind { Loaded, FailedToLoad, FailedToShow, Opening, EarnedReward, Closed };

// One event for one ad, on its way to the SDK thread.
struct Delivery {
  DeliveryKind kind = DeliveryKind::Loaded;
  AdError error;  // FailedToLoad, FailedToShow
  Reward reward;  // EarnedReward
};

class AdObject;

// The game's handle: turns a delivery into its own event.
class AdListener {
 public:
  virtual void Deliver(const Delivery& delivery, const AdObject& ad) = 0;

 protected:
  ~AdListener() = default;
};

// True on the SDK's own thread (where every event handler runs).
[[nodiscard]] bool OnSdkThread();

enum class ShowTake { Taken, NotLoaded, Destroyed };

class AdObject {
 public:
  AdObject(AdFormat format, std::string adUnitId, AdListener* listener);

  [[nodiscard]] AdFormat format() const { return format_; }
  [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }

  // SDK thread only: raises the event unless the ad was destroyed.
  void Deliver(const Delivery& delivery);

  // No event is delivered once this returns. From any thread but the SDK's it also
  // waits for a handler of this ad that is running there to return; on the SDK
  // thread (a handler destroying its own ad) it cannot, and need not, wait.
  void Destroy();
  [[nodiscard]] bool destroyed() const;

  // False when destroyed or a load is already in flight (the pending one stands).
  [[nodiscard]] bool BeginLoad();
  // Records a load's result; false when the ad was destroyed meanwhile.
  [[nodiscard]] bool FinishLoad(bool filled);
  [[nodiscard]] bool loaded() const;
  // An ad is shown once: showing takes the loaded ad.
  [[nodiscard]] ShowTake TakeForShow();

  void SetHidden(bool hidden);
  // A banner with an ad that is not hidden.
  [[nodiscard]] bool visible() const;

 private:
  const AdFormat format_;
  const std::string adUnitId_;
  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable idle_;
  AdListener* listener_;  // null once destroyed
  bool destroyed_ = false;
  bool delivering_ = false;  // a handler of this ad is running on the SDK thread
  bool loading_ = false;
  bool loaded_ = false;
  bool hidden_ = false;
};

// A job for the SDK thread that raises `delivery` on `ad`.
[[nodiscard]] std::function<void()> DeliveryJob(std::shared_ptr<AdObject> ad, Delivery delivery);

}  // namespace platform::ads_internal
