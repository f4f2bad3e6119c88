#pragma once
// Clip-based animation: a set of named clips, one of them the default, played one
// at a time without blending.
//
//   auto* anim = ball->AddComponent<platform::Animation>();
//   anim->AddClip(bounceClip);        // the first clip added becomes the default
//   anim->Stop(); anim->Play();       // restart the default clip
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/clip_playhead.h"

namespace platform {

class Animation : public Animated {
 public:
  // The default clip: what Play() and playAutomatically play.
  std::shared_ptr<const AnimationClip> clip;
  // Plays the default clip whenever the object becomes active.
  bool playAutomatically = true;

  // Adds a clip under its name, replacing one of the same name.
  void AddClip(std::shared_ptr<const AnimationClip> newClip);
  [[nodiscard]] std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
  [[nodiscard]] int GetClipCount() const { return static_cast<int>(clips_.size()); }

  // Plays from the start (restarting a clip that is playing). False when there is
  // no such clip or the object is not active.
  bool Play();
  bool Play(std::string_view name);
  // Stops where it is; the pose stays.
  void Stop();

  [[nodiscard]] bool isPlaying() const { return playhead_.clip() != nullptr; }
  [[nodiscard]] bool IsPlaying(std::string_view name) const;
  // Seconds into the playing clip.
  [[nodiscard]] float time() const { return playhead_.localTime(); }
  // Plays `seconds` ahead at once, with the events it passes, as that much time of
  // frames would. Nothing while no clip plays.
  void Skip(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Advance(double dt) override;

 private:
  bool PlayClip(std::shared_ptr<const AnimationClip> playing);

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  ClipPlayhead playhead_;
};

}  // namespace platform
