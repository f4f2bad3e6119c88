/*
 * Simulates an ad server on the platform clock. Requests from any thread are queued under mutex_,
 * and Tick moves them on: it gives new ones a due time, finishes those whose time has come, then
 * opens or updates the full-screen panel. Results leave as jobs for the SDK thread, posted after
 * the lock is released. One full-screen ad holds fullScreenBusy_ from Show until the panel refuses
 * or closes it. Where both locks are needed, the network's is taken before the ad's, and new code
 * must keep that order.
 */
#include "platform/adsdk/ad_network.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <iterator>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"

namespace platform {
namespace {

// Atomic because the ad handles look the network up from any thread.
std::atomic<AdNetwork*> current{nullptr};
std::atomic<bool> reportedMissing{false};
// Each thread has its own copy, so the flag is true just on the worker that sets it in the
// constructor's first job.
thread_local bool onSdkThread = false;

// The result indexes arrays of three, so the format values must stay within 0 to 2.
std::size_t Index(AdFormat format) {
  return static_cast<std::size_t>(format);
}

// SplitMix64: spreads one seed over the per-format streams.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

AdError NoFillError() {
  return {AdError::noFill, "No fill", nullptr};
}

AdError FlakyNetworkError() {
  return {
      AdError::networkError, "Network error",
      std::make_shared<const AdError>(AdError{AdError::networkError, "Timed out waiting for the ad server", nullptr})};
}

// The origin is bottom-left, so the top edge means a large y. A 320 by 50 banner at Top on a 1080
// by 1920 screen gets x = (1080 - 320) / 2 = 380 and y = 1920 - 50 = 1870.
AdRect Place(glm::vec2 size, AdPosition position, glm::vec2 screen) {
  const float centreX = (screen.x - size.x) / 2;
  const float top = screen.y - size.y;
  switch (position) {
    case AdPosition::Top: return {centreX, top, size.x, size.y};
    case AdPosition::Bottom: return {centreX, 0, size.x, size.y};
    case AdPosition::TopLeft: return {0, top, size.x, size.y};
    case AdPosition::TopRight: return {screen.x - size.x, top, size.x, size.y};
    case AdPosition::BottomLeft: return {0, 0, size.x, size.y};
    case AdPosition::BottomRight: return {screen.x - size.x, 0, size.x, size.y};
    case AdPosition::Center: return {centreX, (screen.y - size.y) / 2, size.x, size.y};
  }
  // Reached only by a value outside the enumerators, which is placed like Bottom.
  return {centreX, 0, size.x, size.y};
}

}  // namespace

bool ads_internal::OnSdkThread() {
  return onSdkThread;
}

// Each format's stream is seeded from its own mixed value, so the neighbouring seeds do not start
// related sequences. The panel borrows worker_, which therefore has to stay declared before it in
// the class.
AdNetwork::AdNetwork(AdNetworkSettings settings)
    : fill_(settings.fill),
      flakyDraws_{std::mt19937_64(Mix(settings.seed)), std::mt19937_64(Mix(settings.seed + 1)),
                  std::mt19937_64(Mix(settings.seed + 2))},
      panel_(worker_, settings.autoCloseFullScreenAds) {
  AdNetwork* expected = nullptr;
  [[maybe_unused]] const bool first = current.compare_exchange_strong(expected, this);
  assert(first && "only one ad network at a time");
  // The SDK thread's first job, so it knows itself before any handler runs there.
  worker_.Post([] { onSdkThread = true; });
}

AdNetwork::~AdNetwork() {
  // Handlers still running on the SDK thread may call back into the network: end
  // the thread while the network is whole.
  worker_.Stop();
  // Cleared after the worker has ended, so a handler that runs during Stop still finds the network
  // through Current.
  current = nullptr;
}

AdNetwork* AdNetwork::Current() {
  return current.load();
}

AdNetwork* AdNetwork::Require() {
  AdNetwork* network = current.load();
  // The exchange lets one caller through even when several threads arrive together, so the error
  // is logged once per process.
  if (!network && !reportedMissing.exchange(true)) {
    Debug::LogError("ads: no AdNetwork exists, so no ad will load or show; the runner creates one next to the Engine");
  }
  return network;
}

void AdNetwork::SetFill(AdFill fill) {
  std::lock_guard lock(mutex_);
  fill_ = fill;
}

AdFill AdNetwork::fill() const {
  std::lock_guard lock(mutex_);
  return fill_;
}

RequestConfiguration AdNetwork::requestConfiguration() const {
  std::lock_guard lock(mutex_);
  return configuration_;
}

int AdNetwork::startCount() const {
  std::lock_guard lock(mutex_);
  return startCount_;
}

int AdNetwork::loadCount(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return loadCounts_[Index(format)];
}

std::optional<AdLoadRecord> AdNetwork::lastLoad(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return lastLoads_[Index(format)];
}

void AdNetwork::SetRequestConfiguration(RequestConfiguration configuration) {
  std::lock_guard lock(mutex_);
  configuration_ = std::move(configuration);
}

void AdNetwork::Start(std::function<void(const InitializationStatus&)> onComplete) {
  std::lock_guard lock(mutex_);
  ++startCount_;
  // The due time stays empty until the next Tick, so the delay counts from that frame and not from
  // this call.
  starts_.push_back({std::move(onComplete), std::nullopt});
}

void AdNetwork::Load(std::shared_ptr<ads_internal::AdObject> ad, const AdRequest& request) {
  std::lock_guard lock(mutex_);
  const std::size_t index = Index(ad->format());
  ++loadCounts_[index];
  // The record is copied out before the next line moves the ad away.
  lastLoads_[index] = AdLoadRecord{ad->format(), ad->adUnitId(), request.keywords()};
  loads_.push_back({std::move(ad), std::nullopt, false, {}});
}

void AdNetwork::AddBanner(std::shared_ptr<ads_internal::AdObject> ad, AdSize size, AdPosition position) {
  std::lock_guard lock(mutex_);
  banners_.push_back({std::move(ad), size, position});
}

// Reserves the full-screen slot here, though the panel opens in the next Tick, so a second Show
// before then already fails. The busy test comes before TakeForShow: an ad refused for that reason
// stays loaded and can be shown later. A destroyed ad produces neither a show nor an event.
void AdNetwork::Show(std::shared_ptr<ads_internal::AdObject> ad) {
  std::optional<AdError> failure;
  {
    std::lock_guard lock(mutex_);
    if (fullScreenBusy_) {
      failure = AdError{AdError::adAlreadyShowing, "Another full-screen ad is already showing", nullptr};
    } else {
      switch (ad->TakeForShow()) {
        case ads_internal::ShowTake::Taken:
          pendingShow_ = ad;
          fullScreenBusy_ = true;
          break;
        case ads_internal::ShowTake::NotLoaded:
          failure = AdError{AdError::adNotReady, "The ad is not loaded yet", nullptr};
          break;
        case ads_internal::ShowTake::Destroyed: break;
      }
    }
  }
  if (!failure) return;
  ads_internal::Delivery delivery;
  delivery.kind = ads_internal::DeliveryKind::FailedToShow;
  delivery.error = std::move(*failure);
  worker_.Post(ads_internal::DeliveryJob(std::move(ad), std::move(delivery)));
}

double AdNetwork::LoadDelay() const {
  return fill_ == AdFill::Slow ? slowLoadSeconds : loadSeconds;
}

void AdNetwork::Schedule(PendingLoad& load, double now) {
  // Time and outcome are fixed together, so a later SetFill does not change a load already
  // scheduled. Seen at 10.0 s, a load is due at 10.3 s, or at 12.5 s under Slow.
  load.due = now + LoadDelay();
  switch (fill_) {
    case AdFill::Fill:
    case AdFill::Slow: load.filled = true; break;
    case AdFill::NoFill: load.error = NoFillError(); break;
    case AdFill::Flaky:
      // The top bit of one 64-bit draw decides, an even chance. Drawing once per load keeps the
      // outcomes repeatable for a seed and an order of loads.
      load.filled = (flakyDraws_[Index(load.ad->format())]() >> 63) != 0;
      if (!load.filled) load.error = FlakyNetworkError();
      break;
  }
}

void AdNetwork::Tick() {
  const double now = Clock::Current().RealtimeSeconds();
  FinishDue(now);
  std::shared_ptr<ads_internal::AdObject> show;
  {
    std::lock_guard lock(mutex_);
    // Moving the pointer out empties the slot, so an ad is offered to the panel once.
    show = std::move(pendingShow_);
    std::erase_if(banners_, [](const Banner& banner) { return banner.ad->destroyed(); });
  }
  // Open and Update run without the lock: the frame waits for the ad's handlers, and a handler
  // that calls back into the network needs mutex_ and would otherwise deadlock.
  const bool refused = show && !panel_.Open(std::move(show), now);
  const bool closed = panel_.Update(now);
  // A refused ad must free the slot too, or each later Show would fail as already showing.
  if (refused || closed) {
    std::lock_guard lock(mutex_);
    fullScreenBusy_ = false;
  }
}

void AdNetwork::FinishDue(double now) {
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard lock(mutex_);
    for (PendingLoad& load : loads_) {
      if (!load.due) Schedule(load, now);
    }
    for (PendingStart& start : starts_) {
      if (!start.due) start.due = now + LoadDelay();
    }
    // Finished loads go out in the order they finish; equal times keep request order.
    std::vector<PendingLoad> due;
    // The partition is stable so that the loads still waiting keep their request order for later
    // frames.
    auto firstPending = std::stable_partition(loads_.begin(), loads_.end(),
                                              [now](const PendingLoad& load) { return *load.due <= now; });
    std::move(loads_.begin(), firstPending, std::back_inserter(due));
    loads_.erase(loads_.begin(), firstPending);
    // Due order can differ from request order when the fill mode changes. A load seen at 10.0 s
    // under Slow is due at 12.5 s, one seen at 12.0 s under Fill at 12.3 s; a frame at 12.6 s
    // finds both and sends the second first.
    std::stable_sort(due.begin(), due.end(),
                     [](const PendingLoad& a, const PendingLoad& b) { return *a.due < *b.due; });
    for (PendingLoad& load : due) {
      // The ad's state changes before its event is posted, so a Loaded handler can show the ad
      // straight away.
      if (!load.ad->FinishLoad(load.filled)) continue;  // destroyed meanwhile: no event
      ads_internal::Delivery delivery;
      delivery.kind = load.filled ? ads_internal::DeliveryKind::Loaded : ads_internal::DeliveryKind::FailedToLoad;
      delivery.error = std::move(load.error);
      jobs.push_back(ads_internal::DeliveryJob(std::move(load.ad), std::move(delivery)));
    }
    auto firstStarting = std::stable_partition(starts_.begin(), starts_.end(),
                                               [now](const PendingStart& start) { return *start.due <= now; });
    for (auto it = starts_.begin(); it != firstStarting; ++it) {
      // A start-up without a callback is just dropped; calling an empty std::function would throw.
      if (!it->onComplete) continue;
      // The text names the fill mode at completion, which may differ from the one at Start.
      InitializationStatus status{"torre.SimulatedAdNetwork", true,
                                  "simulated ad network, fill mode " + std::string(ToString(fill_))};
      jobs.push_back([callback = std::move(it->onComplete), status = std::move(status)] { callback(status); });
    }
    starts_.erase(starts_.begin(), firstStarting);
  }
  for (auto& job : jobs) worker_.Post(std::move(job));
}

// Works on a copy of the list, whose shared pointers keep each ad's state alive after the lock is
// gone. Sizes and places are worked out on every call, so they follow a change of screen
// resolution.
std::vector<ShownBanner> AdNetwork::shownBanners() const {
  std::vector<Banner> banners;
  {
    std::lock_guard lock(mutex_);
    banners = banners_;
  }
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  std::vector<ShownBanner> shown;
  for (const Banner& banner : banners) {
    if (!banner.ad->visible()) continue;
    const glm::vec2 size = banner.size.ToPixels(glm::ivec2(Screen::width(), Screen::height()), Screen::dpi());
    shown.push_back({banner.ad->adUnitId(), Place(size, banner.position, screen)});
  }
  return shown;
}

void AdNetwork::Flush() {
  worker_.Flush();
}

}  // namespace platform
