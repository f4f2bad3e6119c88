#include "platform/animation/clip_playhead.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Frame times summed in floating point land a hair short of an event's time; this
// keeps an event at 0.5 s on the 30th frame at 60 fps, not the 31st.
constexpr double kEpsilon = 1e-6;
// A tiny looping clip in a long frame would otherwise fire thousands of events at once.
constexpr long long kMaxPassesPerStep = 100;

}  // namespace

void ClipPlayhead::Start(std::shared_ptr<const AnimationClip> clip) {
  clip_ = std::move(clip);
  time_ = 0;
  fresh_ = true;
  ++generation_;
}

void ClipPlayhead::Clear() {
  clip_.reset();
  time_ = 0;
  fresh_ = true;
  ++generation_;
}

bool ClipPlayhead::loops() const {
  return clip_ && clip_->wrapMode == WrapMode::Loop && clip_->length() > 0;
}

float ClipPlayhead::localTime() const {
  if (!clip_ || clip_->length() <= 0) return 0;
  const double length = clip_->length();
  if (loops()) return static_cast<float>(std::fmod(time_, length));
  return static_cast<float>(std::min(time_, length));
}

double ClipPlayhead::normalizedTime() const {
  if (!clip_) return 0;
  if (clip_->length() <= 0) return fresh_ ? 0 : 1;
  return time_ / clip_->length();
}

bool ClipPlayhead::reachedEnd() const {
  return clip_ && !loops() && !fresh_ && time_ + kEpsilon >= clip_->length();
}

std::vector<ClipPlayhead::DueEvent> ClipPlayhead::TakeDueEvents(double to) {
  std::vector<DueEvent> due;
  const bool first = fresh_;
  const double from = time_;
  fresh_ = false;
  const std::vector<AnimationEvent>& events = clip_->events();
  if (events.empty()) return due;
  // Each step covers (from, to]; the first also covers its start, so events at 0 fire.
  const auto inWindow = [&](double t) {
    return (first ? t >= from - kEpsilon : t > from + kEpsilon) && t <= to + kEpsilon;
  };
  if (!loops()) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (inWindow(events[i].time)) due.push_back({events[i].time, i});
    }
    return due;
  }
  const double length = clip_->length();
  const auto lastPass = static_cast<long long>(std::floor((to + kEpsilon) / length));
  auto pass = std::max(0LL, static_cast<long long>(std::floor(from / length)) - 1);
  pass = std::max(pass, lastPass - kMaxPassesPerStep);
  for (; pass <= lastPass; ++pass) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      const double t = static_cast<double>(pass) * length + events[i].time;
      if (inWindow(t)) due.push_back({t, i});
    }
  }
  return due;
}

}  // namespace platform
