#pragma once
// Owns the audio back end and keeps its voices in step with their sources once per
// frame: volume, pitch, mute, loop and the listener volume are applied to playing
// sounds, finished voices are freed, and sources switched off or destroyed are
// silenced. The runner creates one next to the Engine and registers it:
//
//   platform::AudioSystem audio(platform::OpenDefaultAudioOutput());  // or no argument: silent
//   engine.AddSystem(&audio);
#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace platform {

class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  // Without an output the game plays silently through a NullAudioOutput.
  explicit AudioSystem(std::unique_ptr<AudioOutput> output = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The system sources reach, or nullptr when none exists.
  [[nodiscard]] static AudioSystem* Current();

  [[nodiscard]] AudioOutput& output() const { return *output_; }
  // Voices playing now, over all sources.
  [[nodiscard]] std::size_t voiceCount() const { return voices_.size(); }

  // Runs after the frame's logic and animation events, in real (unscaled) time:
  // sound does not slow down with the game.
  void Animate(float dt) override;

 private:
  friend class AudioSource;
  struct Voice {
    VoiceId id;
    Ref<AudioSource> source;
    float volumeScale;
    bool oneShot;
    VoiceParams sent;  // what the output has now
  };

  void Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
  void Stop(const AudioSource& source, bool oneShotsToo);
  [[nodiscard]] bool IsPlaying(const AudioSource& source) const;
  [[nodiscard]] double ClipPosition(const AudioSource& source) const;
  [[nodiscard]] static VoiceParams ParamsFor(const AudioSource& source, const Voice& voice);
  void ApplyListenerVolume();

  std::unique_ptr<AudioOutput> output_;
  std::vector<Voice> voices_;
  float listenerGain_ = -1;  // as last sent to the output
};

}  // namespace platform
