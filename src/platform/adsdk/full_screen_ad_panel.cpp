#include "platform/adsdk/full_screen_ad_panel.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/worker_thread.h"
#include "platform/device/screen.h"

namespace platform {
namespace {

constexpr float kDpPerInch = 160;
constexpr float kCloseButtonDp = 48;
constexpr float kCloseButtonScreenShare = 0.08f;  // of the width: big enough on a tablet too
constexpr float kCloseMarginDp = 16;

}  // namespace

AdRect FullScreenAdPanel::closeButtonRect() const {
  const float pixelsPerDp = Screen::dpi() > 0 ? Screen::dpi() / kDpPerInch : 1.0f;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const float side = std::max(kCloseButtonDp * pixelsPerDp, kCloseButtonScreenShare * width);
  const float margin = kCloseMarginDp * pixelsPerDp;
  return {width - margin - side, height - margin - side, side, side};
}

bool FullScreenAdPanel::Close() {
  if (!covering() || !closeEnabled_) return false;
  closeRequested_ = true;
  return true;
}

void FullScreenAdPanel::Dismiss() {
  if (covering()) closeRequested_ = true;
}

bool FullScreenAdPanel::HandleFingerDown(glm::vec2 position) {
  if (!covering()) return false;
  if (closeButtonRect().Contains(position)) Close();
  return true;
}

bool FullScreenAdPanel::HandleBackKey() {
  if (!covering()) return false;
  Dismiss();
  return true;
}

bool FullScreenAdPanel::Open(std::shared_ptr<ads_internal::AdObject> ad, double now) {
  if (ad->destroyed()) return false;
  ad_ = std::move(ad);
  format_ = ad_->format();
  adUnitId_ = ad_->adUnitId();
  const double seconds = format_ == AdFormat::Rewarded ? rewardedSeconds : interstitialSeconds;
  endsAt_ = now + seconds;
  secondsLeft_ = static_cast<float>(seconds);
  closeEnabled_ = format_ != AdFormat::Rewarded;
  countdownOver_ = false;
  rewardEarned_ = false;
  closeRequested_ = false;
  // The opening event is in before the game hears of the pause.
  Deliver(ads_internal::DeliveryKind::Opening);
  if (Engine::Exists()) {
    Engine::Current().SendApplicationPause(true);
    Engine::Current().SendApplicationFocus(false);
  }
  return true;
}

bool FullScreenAdPanel::Update(double now) {
  if (!covering()) return false;
  // The game destroyed the ad while it showed: take the panel down, with no events.
  if (ad_->destroyed()) {
    Finish();
    return true;
  }
  secondsLeft_ = static_cast<float>(std::max(0.0, endsAt_ - now));
  if (secondsLeft_ <= 0 && !countdownOver_) {
    countdownOver_ = true;
    closeEnabled_ = true;
    if (format_ == AdFormat::Rewarded) {
      rewardEarned_ = true;
      Deliver(ads_internal::DeliveryKind::EarnedReward, rewardedAdReward());
    }
    if (autoClose_) closeRequested_ = true;
  }
  if (!closeRequested_) return false;
  Finish();
  return true;
}

void FullScreenAdPanel::Finish() {
  // The reward and closed events are in before the game hears of the resume, so a
  // game that acts on resume sees what the ad did.
  Deliver(ads_internal::DeliveryKind::Closed);
  ad_.reset();
  adUnitId_.clear();
  secondsLeft_ = 0;
  closeEnabled_ = false;
  closeRequested_ = false;
  if (Engine::Exists()) {
    Engine::Current().SendApplicationFocus(true);
    Engine::Current().SendApplicationPause(false);
  }
}

void FullScreenAdPanel::Deliver(ads_internal::DeliveryKind kind, Reward reward) {
  ads_internal::Delivery delivery;
  delivery.kind = kind;
  delivery.reward = std::move(reward);
  // The frame waits for the event: the game has it before the pause or resume that follows.
  worker_.Post(ads_internal::DeliveryJob(ad_, std::move(delivery)));
  worker_.Flush();
}

}  // namespace platform
