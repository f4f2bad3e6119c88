#pragma once
// Sound through OpenAL Soft: the game's own Mixer makes one stereo stream, and a
// single OpenAL source plays it from a short queue of blocks that a feeder thread
// keeps full (in a browser page, which has one thread, each frame does). OpenAL
// only plays what the mixer made, so every fade and gain change is sample-exact.
//
// Built as its own library (torre_audio_openal), so headless programs do not need
// OpenAL at run time.
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"

namespace platform {

class OpenALAudioOutput final : public AudioOutput {
 public:
  static constexpr int kBlockFrames = 512;  // 11.6 ms of sound per queued block
  static constexpr int kBlocks = 4;         // queued at the start
  static constexpr int kMaxBlocks = 16;     // the queue grows by one each time it runs dry, up to this

  // Opens the default device. nullptr, with the reason in `error`, when there is no
  // device (no sound card) or it will not start; nothing is left open then.
  [[nodiscard]] static std::unique_ptr<OpenALAudioOutput> Open(std::string* error = nullptr);
  // Fades out whatever still sounds and lets the fade reach the device before closing
  // it (a fifth of a second at most).
  ~OpenALAudioOutput() override;
  OpenALAudioOutput(const OpenALAudioOutput&) = delete;
  OpenALAudioOutput& operator=(const OpenALAudioOutput&) = delete;

  VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
  void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
  void StopVoice(VoiceId voice) override;
  [[nodiscard]] bool IsVoicePlaying(VoiceId voice) const override;
  [[nodiscard]] double VoicePosition(VoiceId voice) const override;
  void SetListenerGain(float gain) override;
  // Tops up the queue where there is no feeder thread; logs a queue that ran dry.
  void Advance(double seconds) override;

  // The device's name, for the log.
  [[nodiscard]] std::string deviceName() const;
  // How many blocks are kept queued: more than kBlocks once the stream has run dry.
  [[nodiscard]] int queuedBlocks() const;

 private:
  struct State;
  explicit OpenALAudioOutput(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The sound card when there is one, else the silent output (with a warning in the
// log): what a windowed runner plays through.
[[nodiscard]] std::unique_ptr<AudioOutput> OpenDefaultAudioOutput();

}  // namespace platform
