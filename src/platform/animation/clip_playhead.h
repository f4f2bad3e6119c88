#pragma once
// Where a clip is playing and which of its events are due; Animation and Animator
// both play clips through it, so they follow the same rules:
//  - a clip shows its first pose in the frame it starts and moves from the next one;
//  - every event fires once when the playhead reaches its time, in time order: the
//    events at 0 on the first frame, those at the end on the frame it ends, and
//    once per pass of a looping clip;
//  - after each event the owner says whether to go on, because an event may stop
//    the animation, start another clip, or switch off or destroy its object.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/game_object.h"

namespace platform {

class ClipPlayhead {
 public:
  void Start(std::shared_ptr<const AnimationClip> clip);
  void Clear();

  [[nodiscard]] const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  // Seconds since the start, counting every pass of a looping clip.
  [[nodiscard]] double time() const { return time_; }
  // Seconds into the clip after its wrap mode.
  [[nodiscard]] float localTime() const;
  // Time in clip lengths (1 = the end of the first pass).
  [[nodiscard]] double normalizedTime() const;
  [[nodiscard]] bool loops() const;
  // A clip that does not loop has played to its end.
  [[nodiscard]] bool reachedEnd() const;

  // Moves `dt` seconds on, sending the events passed to `target`. After each event
  // `goOn()` (which must not touch this playhead: the event may have destroyed its
  // owner) tells whether to continue. Returns false when it stopped early; then the
  // caller leaves the playhead alone, since an event may have restarted it.
  template <class GoOn>
  bool Advance(double dt, GameObject& target, GoOn&& goOn) {
    if (!clip_) return true;
    const std::shared_ptr<const AnimationClip> clip = clip_;  // alive while its events run
    const std::uint64_t generation = generation_;
    const double to = fresh_ ? 0.0 : time_ + (dt > 0 ? dt : 0.0);
    for (const DueEvent& due : TakeDueEvents(to)) {
      time_ = due.time;
      target.SendMessage(clip->events()[due.index].operation);
      if (!goOn() || generation_ != generation) return false;
    }
    time_ = to;
    return true;
  }

  void Apply(GameObject& root) const {
    if (clip_) clip_->Sample(root, localTime());
  }

 private:
  struct DueEvent {
    double time;
    std::size_t index;
  };
  // The events between the current time and `to`, in firing order.
  std::vector<DueEvent> TakeDueEvents(double to);

  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0;
  bool fresh_ = true;             // not advanced since it started: its events at 0 are still due
  std::uint64_t generation_ = 0;  // changes on every Start and Clear
};

}  // namespace platform
