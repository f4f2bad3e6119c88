#pragma once
// The plain values of the simulated advertising SDK: requests, errors, rewards,
// event arguments and the network's fill setting.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

// How the simulated network answers loads (the --ads option).
enum class AdFill {
  Fill,    // every load succeeds after a short delay
  NoFill,  // every load fails with "No fill"
  Slow,    // every load succeeds, but takes 2.5 s
  Flaky,   // half the loads fail with a network error, from a seeded generator
};

// "fill", "nofill", "slow", "flaky"; nullopt for anything else.
[[nodiscard]] std::optional<AdFill> ParseAdFill(std::string_view text);
[[nodiscard]] std::string_view ToString(AdFill fill);

// An SDK error. `cause` is the lower-level error behind it, when there is one.
struct AdError {
  static constexpr int internalError = 0;
  static constexpr int networkError = 2;
  static constexpr int noFill = 3;
  static constexpr int adNotReady = 4;
  static constexpr int adAlreadyShowing = 5;

  int code = internalError;
  std::string message;
  std::shared_ptr<const AdError> cause;
};

// Arguments of the events that carry nothing (loaded, opening, closed).
struct AdEventArgs {};

// Arguments of the failed-to-load and failed-to-show events.
struct AdErrorEventArgs {
  AdError error;
};

// What a rewarded ad grants when it is watched to the end.
struct Reward {
  std::string type;
  double amount = 0;
};

// An ad request. Build with AdRequest::Builder().AddKeyword("game").Build().
class AdRequest {
 public:
  class Builder {
   public:
    Builder& AddKeyword(std::string keyword);
    [[nodiscard]] AdRequest Build() const;

   private:
    std::vector<std::string> keywords_;
  };

  [[nodiscard]] const std::vector<std::string>& keywords() const { return keywords_; }

 private:
  std::vector<std::string> keywords_;
};

// Settings that apply to every request.
struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;  // devices that receive test ads
};

// What MobileAds::Initialize reports when the SDK has started.
struct InitializationStatus {
  std::string adapterName;
  bool ready = false;
  std::string description;
};

// A rectangle in screen pixels, origin bottom-left, y up (as touches are).
struct AdRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  [[nodiscard]] bool Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  friend bool operator==(const AdRect&, const AdRect&) = default;
};

}  // namespace platform
