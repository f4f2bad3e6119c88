#pragma once
// An SDK event: any number of handlers, each called with the ad that raised it and
// the event's arguments. Handlers run on the SDK thread, never on the frame loop.
// Subscribing is safe from any thread, including from inside a handler.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/adsdk/ad_object.h"

namespace platform {

template <class Sender, class Args>
class AdEvent {
 public:
  using Handler = std::function<void(Sender& sender, const Args& args)>;

  AdEvent& operator+=(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
    return *this;
  }

 private:
  friend Sender;

  // Calls the handlers subscribed so far. A handler may destroy the ad, and with it
  // this event: after each one only locals and the shared `ad` state are touched,
  // and the rest are skipped once the ad is destroyed.
  void Invoke(Sender& sender, const Args& args, const ads_internal::AdObject& ad) {
    std::vector<Handler> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers = handlers_;
    }
    for (const Handler& handler : handlers) {
      if (ad.destroyed()) return;
      handler(sender, args);
    }
  }

  std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace platform
