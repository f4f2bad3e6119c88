#pragma once
// The silent back end: plays nothing, but keeps every voice's position as the
// frames go by and records what was played, so headless runs keep their sound
// timing and tests can check it. A voice started during a frame begins to move in
// the next one.
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"

namespace platform {

class NullAudioOutput final : public AudioOutput {
 public:
  struct PlayRecord {
    std::string clip;
    double gameTime = 0;  // Time::time() when it started
    double realTime = 0;  // Time::realtimeSinceStartup() when it started
    int frame = 0;
    float pitch = 1;
    float gain = 1;  // as heard: voice gain times listener gain
    bool loop = false;
  };
  struct PlayingVoice {
    VoiceId id = 0;
    std::string clip;
    double position = 0;  // seconds into the clip
    float pitch = 1;
    float gain = 1;  // as heard
    bool loop = false;
  };

  VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
  void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
  void StopVoice(VoiceId voice) override;
  [[nodiscard]] bool IsVoicePlaying(VoiceId voice) const override;
  [[nodiscard]] double VoicePosition(VoiceId voice) const override;
  void SetListenerGain(float gain) override { listenerGain_ = gain; }
  void Advance(double seconds) override;

  // How many records of started voices are kept at the least: a long run (the bot,
  // a soak) plays without end, so when twice as many are held the oldest half goes.
  static constexpr std::size_t kPlayRecordsKept = 4096;

  // The voices started, in order: every one, or at least the last kPlayRecordsKept.
  [[nodiscard]] const std::vector<PlayRecord>& played() const { return played_; }
  [[nodiscard]] std::vector<PlayingVoice> playing() const;
  [[nodiscard]] float listenerGain() const { return listenerGain_; }

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double position;
    int startFrame;
  };
  [[nodiscard]] const Voice* Find(VoiceId id) const;

  std::vector<Voice> voices_;
  std::vector<PlayRecord> played_;
  float listenerGain_ = 1;
  VoiceId nextId_ = 1;
};

}  // namespace platform
