#pragma once
// Where every sound goes: voices started, changed and stopped by the audio system.
// Back ends: NullAudioOutput (silent, keeps time, records what played) and
// OpenALAudioOutput (the sound card, through the game's Mixer).
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace platform {

using VoiceId = std::uint64_t;  // 0 is never a voice

struct VoiceParams {
  float gain = 1;   // the source's volume times the one-shot's scale; the listener's gain comes on top
  float pitch = 1;  // playback rate: 2 is an octave up and half as long
  bool loop = false;
  friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Plays `clip` from its start; 0 when no voice is free.
  virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
  virtual void UpdateVoice(VoiceId voice, const VoiceParams& params) = 0;
  // The voice counts as stopped at once; what is heard fades out over a few
  // milliseconds rather than being cut. Stopping a finished voice does nothing.
  virtual void StopVoice(VoiceId voice) = 0;
  [[nodiscard]] virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  // Seconds into the clip (0 for a voice that is not playing).
  [[nodiscard]] virtual double VoicePosition(VoiceId voice) const = 0;
  // Scales every voice (the listener's volume); heard gliding, not stepping.
  virtual void SetListenerGain(float gain) = 0;
  // Called once per frame with the real time the frame took; frees finished voices.
  virtual void Advance(double seconds) = 0;
};

}  // namespace platform
