#pragma once
// An animation clip: curves that drive properties of an object and its descendants,
// and events that call a named operation on the animated object at given times.
//
//   auto clip = std::make_shared<AnimationClip>("pop", WrapMode::Once);
//   clip->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve::Smooth({{0, 1}, {0.2f, 1.3f}}));
//   clip->SetCurve("label", AnimatedProperty::ColorA, AnimationCurve::Linear({{0.5f, 1}, {1, 0}}));
//   clip->AddEvent(1.0f, "Destroy");
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/animation_curve.h"

namespace platform {

class GameObject;

enum class WrapMode {
  Once,          // plays to the end, holds the last pose and stops
  Loop,          // starts over at the end
  ClampForever,  // holds the last pose and keeps playing
};

// What a curve drives. Rotations are local Euler angles in degrees; colours go to
// every component of the object that implements Colored; Active is on above 0.5.
enum class AnimatedProperty : std::uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Active,
  Count
};

struct AnimationEvent {
  float time = 0;
  std::string operation;  // sent to the animated object (GameObject::SendMessage)
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string clipName, WrapMode mode = WrapMode::Once)
      : name(std::move(clipName)), wrapMode(mode) {}

  std::string name;
  WrapMode wrapMode = WrapMode::Once;

  // `path` is "" for the animated object itself, or "child/grandchild". Curves and
  // events past the length extend it.
  void SetCurve(std::string_view path, AnimatedProperty property, AnimationCurve curve);
  void AddEvent(float time, std::string operation);

  // Seconds; never shorter than the last key or event.
  [[nodiscard]] float length() const { return length_; }
  void SetLength(float seconds);

  // Events in time order (events at the same time keep the order they were added).
  [[nodiscard]] const std::vector<AnimationEvent>& events() const { return events_; }
  [[nodiscard]] bool HasCurve(std::string_view path, AnimatedProperty property) const;

  // Poses `root` (and the descendants the curves name) at `time` seconds into the
  // clip. A path that names no object is skipped.
  void Sample(GameObject& root, float time) const;

 private:
  struct Track {
    std::string path;
    std::array<std::optional<AnimationCurve>, static_cast<std::size_t>(AnimatedProperty::Count)> curves;
    bool hasPosition = false;
    bool hasRotation = false;
    bool hasScale = false;
    bool hasColor = false;
  };

  static void Apply(const Track& track, GameObject& target, float time);

  std::vector<Track> tracks_;
  std::vector<AnimationEvent> events_;
  float length_ = 0;
  float lastKeyTime_ = 0;  // the shortest length allowed
};

}  // namespace platform
