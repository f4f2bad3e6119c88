#pragma once
// The simulated ad network: what the ad handles (BannerView, InterstitialAd,
// RewardedAd) and MobileAds talk to. The runner creates one next to the Engine and
// registers it (engine.AddSystem(&network)); its frame hook moves loads and the
// full-screen panel on by the platform clock, so a headless run at any speed sees
// the same 0.3 s and 2.5 s loads and the same countdowns.
//
// Threads: loads are decided on the frame loop (the clock is read only there) and
// their events are raised on the SDK thread, not waited for: the game sees them
// when that thread gets to them, as on a phone. The events of a full-screen ad
// (opening, reward, closed) are raised on the SDK thread too, but the frame waits
// for them, so they are in before the pause they go with and before the resume.
// The ad handles, MobileAds, SetFill and the records may be used from any thread,
// event handlers included; Tick, Flush, the panel and shownBanners from the main
// thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/adsdk/ad_object.h"
#include "platform/adsdk/ad_size.h"
#include "platform/adsdk/ad_types.h"
#include "platform/adsdk/full_screen_ad_panel.h"
#include "platform/core/engine.h"
#include "platform/core/worker_thread.h"

namespace platform {

struct AdNetworkSettings {
  AdFill fill = AdFill::Fill;
  std::uint64_t seed = 0;  // for the flaky fill: the same seed fails the same loads
  // Headless runs close full-screen ads when their countdown ends; the desktop
  // leaves them up until the player clicks the close button.
  bool autoCloseFullScreenAds = true;
};

// One load the network was asked for.
struct AdLoadRecord {
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  std::vector<std::string> keywords;
};

// A banner on screen, for the renderer.
struct ShownBanner {
  std::string adUnitId;
  AdRect rect;  // screen pixels, origin bottom-left
};

class BannerView;
class FullScreenAd;
class MobileAds;

class AdNetwork final : public EngineSystem {
 public:
  static constexpr double loadSeconds = 0.3;
  static constexpr double slowLoadSeconds = 2.5;

  explicit AdNetwork(AdNetworkSettings settings = {});
  ~AdNetwork() override;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // The network the ad handles use; null when none exists.
  [[nodiscard]] static AdNetwork* Current();

  void SetFill(AdFill fill);
  [[nodiscard]] AdFill fill() const;

  // Main thread, once per frame (the engine calls it when the network is registered).
  void Animate(float /*dt*/) override { Tick(); }
  void Tick();
  // Main thread: waits until the SDK thread has raised every event decided so far.
  // Tests use it; a headless runner that wants the same run for the same seed calls
  // it after every frame, so no event's arrival depends on thread timing.
  void Flush();

  // Main thread.
  [[nodiscard]] FullScreenAdPanel& panel() { return panel_; }
  [[nodiscard]] std::vector<ShownBanner> shownBanners() const;

  // What the game asked for.
  [[nodiscard]] RequestConfiguration requestConfiguration() const;
  [[nodiscard]] int startCount() const;
  [[nodiscard]] int loadCount(AdFormat format) const;
  [[nodiscard]] std::optional<AdLoadRecord> lastLoad(AdFormat format) const;

 private:
  friend class BannerView;
  friend class FullScreenAd;
  friend class MobileAds;

  struct PendingLoad {
    std::shared_ptr<ads_internal::AdObject> ad;
    std::optional<double> due;  // set by the first frame that sees the load
    bool filled = false;
    AdError error;
  };
  struct PendingStart {
    std::function<void(const InitializationStatus&)> onComplete;
    std::optional<double> due;
  };
  struct Banner {
    std::shared_ptr<ads_internal::AdObject> ad;
    AdSize size;
    AdPosition position;
  };

  // Current(), or null after logging (once) that the runner made no network.
  [[nodiscard]] static AdNetwork* Require();

  void SetRequestConfiguration(RequestConfiguration configuration);
  void Start(std::function<void(const InitializationStatus&)> onComplete);
  void Load(std::shared_ptr<ads_internal::AdObject> ad, const AdRequest& request);
  void AddBanner(std::shared_ptr<ads_internal::AdObject> ad, AdSize size, AdPosition position);
  void Show(std::shared_ptr<ads_internal::AdObject> ad);

  [[nodiscard]] double LoadDelay() const;
  // Decides a load when the clock first sees it: when it finishes and whether it fills.
  void Schedule(PendingLoad& load, double now);
  // Hands finished loads and start-ups to the SDK thread.
  void FinishDue(double now);

  mutable std::mutex mutex_;  // guards everything below but the worker and the panel
  AdFill fill_;
  std::array<std::mt19937_64, 3> flakyDraws_;  // one stream per format, so formats do not disturb each other
  RequestConfiguration configuration_;
  std::vector<PendingLoad> loads_;
  std::vector<PendingStart> starts_;
  std::vector<Banner> banners_;
  std::shared_ptr<ads_internal::AdObject> pendingShow_;
  bool fullScreenBusy_ = false;  // an ad is waiting to show or showing
  int startCount_ = 0;
  std::array<int, 3> loadCounts_{};
  std::array<std::optional<AdLoadRecord>, 3> lastLoads_;

  WorkerThread worker_{"ads SDK"};  // raises every ad event and the start-up callback
  FullScreenAdPanel panel_;
};

}  // namespace platform
