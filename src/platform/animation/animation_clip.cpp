/*
 * Stores curves per object path and writes their values into a hierarchy at a given time. SetCurve
 * finds or adds the track for a path and flags which groups of properties it drives. Sample walks
 * the tracks in the order they were added, finds each object and hands it to Apply, which reads
 * the current value of a flagged group, overlays the animated components and writes it back.
 * Events are only stored here, sorted by time.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>

#include "platform/core/color.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

std::size_t Index(AnimatedProperty property) {
  return static_cast<std::size_t>(property);
}

// Relies on the enum listing the components of a group next to each other, as Overlay does;
// reordering AnimatedProperty would break both.
bool InRange(AnimatedProperty property, AnimatedProperty first, AnimatedProperty last) {
  return Index(property) >= Index(first) && Index(property) <= Index(last);
}

// Writes the curves of `count` consecutive properties into a value, leaving the
// components without a curve as they are.
template <class Curves, class Set>
void Overlay(const Curves& curves, AnimatedProperty first, int count, float time, Set&& set) {
  for (int i = 0; i < count; ++i) {
    // Curve i belongs to the property i places after `first`: with ScaleX (6) and i = 2 that is 8,
    // ScaleZ.
    if (const auto& curve = curves[Index(first) + static_cast<std::size_t>(i)]) set(i, curve->Evaluate(time));
  }
}

void SetChannel(Color& c, int channel, float value) {
  switch (channel) {
    case 0: c.r = value; break;
    case 1: c.g = value; break;
    case 2: c.b = value; break;
    default: c.a = value; break;
  }
}

}  // namespace

void AnimationClip::SetCurve(std::string_view path, AnimatedProperty property, AnimationCurve curve) {
  // Count is the size of the curve array, so as an index it would be one past the end.
  if (property == AnimatedProperty::Count) return;
  auto it = std::find_if(tracks_.begin(), tracks_.end(), [path](const Track& t) { return t.path == path; });
  if (it == tracks_.end()) {
    tracks_.push_back(Track{std::string(path), {}});
    // push_back may move the tracks and invalidate `it`, so it is taken again.
    it = tracks_.end() - 1;
  }
  // lastKeyTime_ is the floor SetLength respects. In a clip of length 1, a curve with a duration
  // of 1.5 raises both values to 1.5; in a clip of length 2 the length stays 2.
  lastKeyTime_ = std::max(lastKeyTime_, curve.duration());
  length_ = std::max(length_, lastKeyTime_);
  it->curves[Index(property)] = std::move(curve);
  // The flags are only ever set, since no curve is removed. They let Apply leave a group alone
  // when no curve drives it.
  it->hasPosition |= InRange(property, AnimatedProperty::PositionX, AnimatedProperty::PositionZ);
  it->hasRotation |= InRange(property, AnimatedProperty::RotationX, AnimatedProperty::RotationZ);
  it->hasScale |= InRange(property, AnimatedProperty::ScaleX, AnimatedProperty::ScaleZ);
  it->hasColor |= InRange(property, AnimatedProperty::ColorR, AnimatedProperty::ColorA);
}

void AnimationClip::AddEvent(float time, std::string operation) {
  time = std::max(time, 0.0f);
  // upper_bound finds the place after events of equal time: adding 0.5 to events at 0.5, 0.5 and
  // 1.0 inserts at index 2.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, AnimationEvent{time, std::move(operation)});
  lastKeyTime_ = std::max(lastKeyTime_, time);
  length_ = std::max(length_, lastKeyTime_);
}

void AnimationClip::SetLength(float seconds) {
  length_ = std::max(seconds, lastKeyTime_);
}

bool AnimationClip::HasCurve(std::string_view path, AnimatedProperty property) const {
  if (property == AnimatedProperty::Count) return false;
  auto it = std::find_if(tracks_.begin(), tracks_.end(), [path](const Track& t) { return t.path == path; });
  return it != tracks_.end() && it->curves[Index(property)].has_value();
}

void AnimationClip::Sample(GameObject& root, float time) const {
  for (const Track& track : tracks_) {
    // Looked up on each call, so changes to the hierarchy between two samples are picked up.
    Transform* node = track.path.empty() ? &root.transform() : root.transform().Find(track.path);
    if (node) Apply(track, *node->gameObject(), time);
  }
}

void AnimationClip::Apply(const Track& track, GameObject& target, float time) {
  Transform& t = target.transform();
  if (track.hasPosition) {
    glm::vec3 p = t.localPosition();
    Overlay(track.curves, AnimatedProperty::PositionX, 3, time, [&p](int i, float v) { p[i] = v; });
    t.SetLocalPosition(p);
  }
  if (track.hasRotation) {
    // Components without a curve come from the current rotation; when all three are
    // animated the angles are exact (no round trip through the quaternion).
    glm::vec3 euler = t.localEulerAngles();
    Overlay(track.curves, AnimatedProperty::RotationX, 3, time, [&euler](int i, float v) { euler[i] = v; });
    t.SetLocalEulerAngles(euler);
  }
  if (track.hasScale) {
    glm::vec3 s = t.localScale();
    Overlay(track.curves, AnimatedProperty::ScaleX, 3, time, [&s](int i, float v) { s[i] = v; });
    t.SetLocalScale(s);
  }
  if (track.hasColor) {
    for (const auto& component : target.components()) {
      Colored* colored = component->colored();
      if (!colored) continue;
      // Each component starts from its own colour, so a clip with only a ColorA curve fades them
      // all while each keeps its red, green and blue.
      Color c = colored->GetColor();
      Overlay(track.curves, AnimatedProperty::ColorR, 4, time, [&c](int i, float v) { SetChannel(c, i, v); });
      colored->SetColor(c);
    }
  }
  // Last: switching the object off may switch off the animation that samples it.
  if (const auto& active = track.curves[Index(AnimatedProperty::Active)])
    target.SetActive(active->Evaluate(time) > 0.5f);
}

}  // namespace platform
