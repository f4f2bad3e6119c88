/*
 * Keeps a list of clips with unique names and plays one of them through a playhead. Both Play
 * overloads and OnEnable end in PlayClip, which refuses while the object is inactive. Advance,
 * called by the animation system or by Skip, then moves the playhead and poses the object.
 * Disabling stops the clip, so enabling again does not resume it but at most starts the default
 * clip anew.
 */
#include "platform/animation/animation.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

void Animation::AddClip(std::shared_ptr<const AnimationClip> newClip) {
  if (!newClip) return;
  auto same = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->name == newClip->name; });
  if (same == clips_.end()) {
    clips_.push_back(newClip);
  } else {
    // The default follows a replacement; otherwise `clip` would go on pointing to a clip that is
    // no longer in the list.
    if (clip == *same) clip = newClip;
    *same = newClip;
  }
  if (!clip) clip = std::move(newClip);
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
  auto it = std::find_if(clips_.begin(), clips_.end(), [name](const auto& c) { return c->name == name; });
  return it == clips_.end() ? nullptr : *it;
}

bool Animation::Play() {
  if (!clip) {
    Debug::LogWarning("Animation on '" + gameObject()->name + "' has no default clip to play");
    return false;
  }
  return PlayClip(clip);
}

bool Animation::Play(std::string_view name) {
  std::shared_ptr<const AnimationClip> named = GetClip(name);
  if (!named) {
    Debug::LogWarning("Animation on '" + gameObject()->name + "' has no clip named '" + std::string(name) + "'");
    return false;
  }
  return PlayClip(std::move(named));
}

bool Animation::PlayClip(std::shared_ptr<const AnimationClip> playing) {
  if (!isActiveAndEnabled()) return false;
  playhead_.Start(std::move(playing));
  return true;
}

void Animation::Stop() {
  playhead_.Clear();
}

bool Animation::IsPlaying(std::string_view name) const {
  return playhead_.clip() && playhead_.clip()->name == name;
}

void Animation::OnEnable() {
  Animated::OnEnable();
  if (playAutomatically && clip) PlayClip(clip);
}

void Animation::OnDisable() {
  Animated::OnDisable();
  Stop();
}

void Animation::Skip(float seconds) {
  if (isPlaying() && seconds > 0) Advance(seconds);
}

void Animation::Advance(double dt) {
  // Events passed on the way may destroy this component. The Ref lets goOn notice that before any
  // member is touched.
  const Ref<Animation> self(this);
  const auto goOn = [self] { return self && self->isActiveAndEnabled() && !self->gameObject()->destroyPending(); };
  if (!playhead_.Advance(dt, *gameObject(), goOn)) return;
  playhead_.Apply(*gameObject());
  // Sampling may have switched the object off (an active-flag curve on itself).
  if (!goOn()) return;
  // Cleared only after Apply, so the final pose has been written. A ClampForever clip stays on the
  // playhead, which keeps isPlaying true.
  if (playhead_.reachedEnd() && playhead_.clip()->wrapMode == WrapMode::Once) playhead_.Clear();
}

}  // namespace platform
