#pragma once
// Sound through OpenAL Soft: one buffer per clip, a fixed pool of sources for the
// voices, AL_PITCH and AL_GAIN per voice, the listener's AL_GAIN for the master
// volume. Sound is not positional: every source sits on the listener.
//
// Built as its own library (torre_audio_openal), so headless programs do not need
// OpenAL at run time.
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"

namespace platform {

class OpenALAudioOutput final : public AudioOutput {
 public:
  static constexpr int kMaxVoices = 32;

  // Opens the default device. nullptr, with the reason in `error`, when there is no
  // device (no sound card) or it will not start; nothing is left open then.
  [[nodiscard]] static std::unique_ptr<OpenALAudioOutput> Open(std::string* error = nullptr);
  ~OpenALAudioOutput() override;
  OpenALAudioOutput(const OpenALAudioOutput&) = delete;
  OpenALAudioOutput& operator=(const OpenALAudioOutput&) = delete;

  VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
  void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
  void StopVoice(VoiceId voice) override;
  [[nodiscard]] bool IsVoicePlaying(VoiceId voice) const override;
  [[nodiscard]] double VoicePosition(VoiceId voice) const override;
  void SetListenerGain(float gain) override;
  // Frees the sources of finished voices and the buffers of clips nobody holds.
  void Advance(double seconds) override;

  // The device's name, for the log.
  [[nodiscard]] std::string deviceName() const;

 private:
  struct State;
  explicit OpenALAudioOutput(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The sound card when there is one, else the silent output (with a warning in the
// log): what a windowed runner plays through.
[[nodiscard]] std::unique_ptr<AudioOutput> OpenDefaultAudioOutput();

}  // namespace platform
