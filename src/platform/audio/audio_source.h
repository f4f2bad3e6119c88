#pragma once
// A sound source on a game object: its own clip, played or looped, and one-shots of
// any clip over it. Changes to volume, pitch, mute and loop apply to the sounds
// already playing, from the next frame. Switching the source off or destroying it
// stops everything it plays. Every stop, and every change of level, is heard as a
// glide of a few milliseconds, never as a step.
//
//   auto* click = ball->AddComponent<platform::AudioSource>();
//   click->clip = library.click;
//   click->playOnAwake = false;
//   click->pitch = 1.25f;
//   click->PlayOneShot(click->clip);
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace platform {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // 0..3; 2 plays an octave up in half the time
  bool loop = false;
  // Plays `clip` whenever the object becomes active.
  bool playOnAwake = true;
  bool mute = false;  // silent, but playing on

  // Plays `clip` from its start, replacing an earlier Play (one-shots go on).
  void Play();
  // Plays `oneShot` once over whatever the source is playing, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // Stops the clip and every one-shot (heard as a fade of a few milliseconds).
  void Stop();

  // True while the clip or any one-shot still sounds.
  [[nodiscard]] bool isPlaying() const;
  // Seconds into the clip started by Play (0 when it is not playing).
  [[nodiscard]] float time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] bool CanPlay(const std::shared_ptr<const AudioClip>& sound, const char* operation) const;
};

}  // namespace platform
