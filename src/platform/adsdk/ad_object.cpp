/*
 * Holds the state that an ad handle, the network and queued SDK jobs share, guarded by one mutex.
 * A load runs from BeginLoad to FinishLoad, and TakeForShow uses up what it loaded. Destroy is
 * final: later loads, shows and deliveries do nothing.
 */
#include "platform/adsdk/ad_object.h"

#include <exception>

#include "platform/core/log.h"

namespace platform::ads_internal {

AdObject::AdObject(AdFormat format, std::string adUnitId, AdListener* listener)
    : format_(format), adUnitId_(std::move(adUnitId)), listener_(listener) {}

void AdObject::Deliver(const Delivery& delivery) {
  AdListener* listener = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (destroyed_) return;
    delivering_ = true;
    listener = listener_;
  }
  // A throwing handler must not end the SDK thread or leave Destroy waiting.
  try {
    // Called without the mutex, so the handler can use or destroy this ad.
    listener->Deliver(delivery, *this);
  } catch (const std::exception& e) {
    Debug::LogException(e.what());
  } catch (...) {
    Debug::LogException("unknown exception in an ad event handler");
  }
  {
    std::lock_guard lock(mutex_);
    delivering_ = false;
  }
  idle_.notify_all();
}

void AdObject::Destroy() {
  std::unique_lock lock(mutex_);
  destroyed_ = true;
  listener_ = nullptr;
  loaded_ = false;
  loading_ = false;
  // A handler destroying its own ad would wait here for itself.
  if (OnSdkThread()) return;
  // Elsewhere, returning means no delivery is still using the listener.
  idle_.wait(lock, [this] { return !delivering_; });
}

bool AdObject::destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

bool AdObject::BeginLoad() {
  std::lock_guard lock(mutex_);
  if (destroyed_ || loading_) return false;
  loading_ = true;
  return true;
}

bool AdObject::FinishLoad(bool filled) {
  std::lock_guard lock(mutex_);
  if (destroyed_) return false;
  loading_ = false;
  // A failed reload also clears an ad loaded earlier.
  loaded_ = filled;
  return true;
}

bool AdObject::loaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

ShowTake AdObject::TakeForShow() {
  std::lock_guard lock(mutex_);
  if (destroyed_) return ShowTake::Destroyed;
  if (!loaded_) return ShowTake::NotLoaded;
  // One load pays for one show.
  loaded_ = false;
  return ShowTake::Taken;
}

void AdObject::SetHidden(bool hidden) {
  std::lock_guard lock(mutex_);
  hidden_ = hidden;
}

bool AdObject::visible() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !hidden_ && !destroyed_;
}

// The captured pointer keeps the ad's state alive until the job has run.
std::function<void()> DeliveryJob(std::shared_ptr<AdObject> ad, Delivery delivery) {
  return [ad = std::move(ad), delivery = std::move(delivery)] { ad->Deliver(delivery); };
}

}  // namespace platform::ads_internal
