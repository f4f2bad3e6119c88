/*
 * Maps the fill setting to and from its option text, matching case exactly, and builds ad requests
 * from keywords gathered in a builder.
 */
#include "platform/adsdk/ad_types.h"

namespace platform {

std::optional<AdFill> ParseAdFill(std::string_view text) {
  if (text == "fill") return AdFill::Fill;
  if (text == "nofill") return AdFill::NoFill;
  if (text == "slow") return AdFill::Slow;
  if (text == "flaky") return AdFill::Flaky;
  return std::nullopt;
}

std::string_view ToString(AdFill fill) {
  switch (fill) {
    case AdFill::Fill: return "fill";
    case AdFill::NoFill: return "nofill";
    case AdFill::Slow: return "slow";
    case AdFill::Flaky: return "flaky";
  }
  return "fill";
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
  keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest AdRequest::Builder::Build() const {
  AdRequest request;
  // Copied, not moved, so the same builder can take more keywords and build again without changing
  // this request.
  request.keywords_ = keywords_;
  return request;
}

}  // namespace platform
