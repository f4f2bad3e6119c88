/*
 * Keeps the list of sounding voices and links each to its source. Start and Stop change the list
 * at once; Animate then runs each frame to advance the output, drop finished or orphaned voices
 * and pass on changed settings. The output does the actual playing and is told only about
 * differences.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_output.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {
namespace {

AudioSystem* current = nullptr;

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {
  // The assert is compiled out when NDEBUG is defined; a second system would then replace the
  // first as current.
  assert(!current && "only one audio system at a time");
  current = this;
  ApplyListenerVolume();
}

AudioSystem::~AudioSystem() {
  // Voices are stopped while output_ still exists, since members are destroyed after this body.
  for (const Voice& v : voices_) output_->StopVoice(v.id);
  current = nullptr;
}

AudioSystem* AudioSystem::Current() {
  return current;
}

void AudioSystem::ApplyListenerVolume() {
  const float gain = std::clamp(AudioListener::volume, 0.0f, 1.0f);
  if (gain == listenerGain_) return;
  listenerGain_ = gain;
  output_->SetListenerGain(gain);
}

// Volume is clamped before scaling, so the product may exceed 1: volume 0.5 with scale 3 gives
// 1.5. One-shots never loop, whatever the source says.
VoiceParams AudioSystem::ParamsFor(const AudioSource& source, const Voice& voice) {
  VoiceParams params;
  params.gain = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * voice.volumeScale;
  params.pitch = std::clamp(source.pitch, 0.0f, 3.0f);
  params.loop = !voice.oneShot && source.loop;
  return params;
}

void AudioSystem::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot) {
  // Brings the master volume up to date first, so a sound started between frames doesn't begin at
  // an old level.
  ApplyListenerVolume();
  Voice voice{0, Ref<AudioSource>(&source), std::max(volumeScale, 0.0f), oneShot, {}};
  // ParamsFor reads the scale and one-shot flag from the voice, so those are filled in before this
  // call.
  voice.sent = ParamsFor(source, voice);
  voice.id = output_->StartVoice(std::move(clip), voice.sent);
  if (voice.id == 0) {
    static bool reported = false;
    if (!reported) Debug::LogWarning("Audio: every voice is busy; a sound was skipped");
    reported = true;
    return;
  }
  voices_.push_back(voice);
}

void AudioSystem::Stop(const AudioSource& source, bool oneShotsToo) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source.get() != &source || (v.oneShot && !oneShotsToo)) return false;
    output_->StopVoice(v.id);
    return true;
  });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source.get() == &source && output_->IsVoicePlaying(v.id); });
}

double AudioSystem::ClipPosition(const AudioSource& source) const {
  for (const Voice& v : voices_) {
    // Skips one-shots. Play stops the earlier clip voice first, so the first match is the current
    // one.
    if (v.source.get() == &source && !v.oneShot) return output_->VoicePosition(v.id);
  }
  return 0;
}

void AudioSystem::Animate(float /*dt*/) {
  ApplyListenerVolume();
  // Uses unscaled time, so the output's clock does not follow the game's time scale.
  output_->Advance(Time::unscaledDeltaTime());
  std::erase_if(voices_, [this](Voice& v) {
    const AudioSource* source = v.source.get();
    if (!source || !source->isActiveAndEnabled()) {
      output_->StopVoice(v.id);
      return true;
    }
    // Checked after Advance, so a voice that ended during this frame is dropped now.
    if (!output_->IsVoicePlaying(v.id)) return true;
    const VoiceParams params = ParamsFor(*source, v);
    if (params != v.sent) {
      output_->UpdateVoice(v.id, params);
      v.sent = params;
    }
    return false;
  });
}

}  // namespace platform
