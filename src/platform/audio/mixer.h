#pragma once
// The game's own mixer: every voice resampled for its pitch, scaled by its gain and
// summed into one stereo stream, which the sound card only has to play. Doing it here
// makes every change sample-exact: a gain change (volume, mute, the listener) glides
// over kGlideSeconds, and a stopped voice fades out over the same time instead of
// being cut mid-wave, which a listener hears as a click. What goes in at gain 1 comes
// out at the same level: the clips' own levels are the mix.
//
// Not thread-safe: whoever shares one between threads locks around every call.
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_output.h"

namespace platform {

class Mixer {
 public:
  static constexpr int kRate = 44100;  // frames per second of the stream
  static constexpr int kChannels = 2;  // interleaved left, right
  static constexpr int kMaxVoices = 32;
  static constexpr double kGlideSeconds = 0.005;

  // Plays `clip` from its start; 0 when kMaxVoices voices are already playing.
  VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
  void Update(VoiceId voice, const VoiceParams& params);
  // Fades the voice out; from now on it counts as stopped.
  void Stop(VoiceId voice);
  void StopAll();
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;
  // Seconds into the clip (0 for a voice that is not playing).
  [[nodiscard]] double Position(VoiceId voice) const;
  void SetListenerGain(float gain);

  // Overwrites `out` (interleaved stereo, whole frames) with the next stretch of the
  // mix and moves every voice on by as much.
  void Mix(std::span<float> out);
  // Nothing sounds, not even a fade.
  [[nodiscard]] bool silent() const { return voices_.empty(); }
  // Voices sounding, fades included.
  [[nodiscard]] std::size_t voiceCount() const { return voices_.size(); }

 private:
  // A gain that glides to its target in kGlideSeconds, whatever the distance.
  struct Glide {
    float value = 1;
    float target = 1;
    float step = 0;
    void Set(float to);
    float Next();
  };
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double position = 0;  // in frames of the clip
    Glide gain;
    bool stopping = false;  // fading out, then gone
  };
  [[nodiscard]] Voice* Find(VoiceId id);
  [[nodiscard]] const Voice* Find(VoiceId id) const;
  // Adds the voice into `out`; false once it has nothing more to play.
  static bool MixVoice(Voice& voice, std::span<float> out);

  std::vector<Voice> voices_;
  Glide listener_;
  VoiceId nextId_ = 1;
};

}  // namespace platform
