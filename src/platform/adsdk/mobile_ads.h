#pragma once
// The SDK's entry points: the request configuration and the start-up.
#include <functional>

#include "platform/adsdk/ad_types.h"

namespace platform {

class MobileAds {
 public:
  // Applies to every request from now on (test devices get test ads).
  static void SetRequestConfiguration(RequestConfiguration configuration);
  // Starts the SDK; `onComplete` runs on the SDK thread once it has started (after
  // the network's load delay). Loads need not wait for it.
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
};

}  // namespace platform
