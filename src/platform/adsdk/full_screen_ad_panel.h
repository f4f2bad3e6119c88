#pragma once
// The full-screen ad that covers the game while an interstitial or rewarded ad shows:
// a countdown and a close button. While it covers the screen the application is
// paused (pause and focus events to every component), as a phone pauses the game
// behind an ad, and the game must receive no touches or keys.
//
// Main thread only. The network opens it and moves it on once per frame; the renderer
// draws it from the queries below and the runner routes input to it:
//   - a finger that goes down while covering(): HandleFingerDown(position) and do not
//     hand it to InputFeed (it returns true); likewise its moves and its release;
//   - the back key while covering(): HandleBackKey() instead of InputFeed::KeyDown;
//   - when covering() turns true: InputFeed::CancelAllFingers(), so a finger that was
//     down on the game when the ad opened does not stay held behind it.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/adsdk/ad_object.h"
#include "platform/adsdk/ad_types.h"

namespace platform {

class WorkerThread;

class FullScreenAdPanel {
 public:
  static constexpr double interstitialSeconds = 5;
  static constexpr double rewardedSeconds = 10;
  // What every rewarded ad of the simulated network grants.
  [[nodiscard]] static Reward rewardedAdReward() { return {"Reward", 10}; }

  FullScreenAdPanel(const FullScreenAdPanel&) = delete;
  FullScreenAdPanel& operator=(const FullScreenAdPanel&) = delete;

  [[nodiscard]] bool covering() const { return ad_ != nullptr; }
  // Interstitial or Rewarded, while covering.
  [[nodiscard]] AdFormat format() const { return format_; }
  [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
  // Seconds of the countdown left, as of the last frame.
  [[nodiscard]] float secondsLeft() const { return secondsLeft_; }
  // Interstitials can be closed at once; rewarded ads when the countdown is over.
  [[nodiscard]] bool closeEnabled() const { return closeEnabled_; }
  [[nodiscard]] bool rewardEarned() const { return rewardEarned_; }
  // The close button in screen pixels (origin bottom-left), at the top right.
  [[nodiscard]] AdRect closeButtonRect() const;

  // The close button was clicked: the ad closes on the next frame. False (nothing
  // happens) when nothing covers the screen or the button is not enabled yet.
  bool Close();
  // Closes at once whatever the countdown says (the back key, tests). A rewarded ad
  // closed before its countdown ends earns nothing.
  void Dismiss();

  // Input routing for the runner; true when the panel took the event.
  bool HandleFingerDown(glm::vec2 position);
  bool HandleBackKey();

 private:
  friend class AdNetwork;

  FullScreenAdPanel(WorkerThread& worker, bool autoClose) : worker_(worker), autoClose_(autoClose) {}

  // Covers the screen with `ad`; false (nothing shown) when the ad was destroyed.
  bool Open(std::shared_ptr<ads_internal::AdObject> ad, double now);
  // Moves the countdown to `now`; true when the panel closed in this call.
  bool Update(double now);
  void Finish();
  void Deliver(ads_internal::DeliveryKind kind, Reward reward = {});

  WorkerThread& worker_;
  bool autoClose_;  // headless: close when the countdown ends
  std::shared_ptr<ads_internal::AdObject> ad_;
  AdFormat format_ = AdFormat::Interstitial;
  std::string adUnitId_;
  double endsAt_ = 0;
  float secondsLeft_ = 0;
  bool closeEnabled_ = false;
  bool countdownOver_ = false;
  bool rewardEarned_ = false;
  bool closeRequested_ = false;
};

}  // namespace platform
