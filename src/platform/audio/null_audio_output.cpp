/*
 * Keeps a list of silent voices and moves them through their clips by frame time, while logging
 * each start in a play history. Advance does the moving and removes voices that have ended, so
 * between calls a voice counts as playing while it is in the list. Ids count up from 1, leaving 0
 * to mean that nothing started.
 */
#include "platform/audio/null_audio_output.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace platform {

VoiceId NullAudioOutput::StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  if (!clip) return 0;
  const VoiceId id = nextId_++;
  // At 8192 records the oldest 4096 go in one erase, so the cost of shifting the rest comes once
  // per 4096 starts.
  if (played_.size() >= 2 * kPlayRecordsKept) {
    played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kPlayRecordsKept));
  }
  played_.push_back({clip->name(), Time::time(), Time::realtimeSinceStartup(), Time::frameCount(), params.pitch,
                     params.gain * listenerGain_, params.loop});
  voices_.push_back({id, std::move(clip), params, 0, Time::frameCount()});
  return id;
}

void NullAudioOutput::UpdateVoice(VoiceId voice, const VoiceParams& params) {
  for (Voice& v : voices_) {
    if (v.id == voice) v.params = params;
  }
}

void NullAudioOutput::StopVoice(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

const NullAudioOutput::Voice* NullAudioOutput::Find(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

bool NullAudioOutput::IsVoicePlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

double NullAudioOutput::VoicePosition(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0;
}

void NullAudioOutput::Advance(double seconds) {
  const int frame = Time::frameCount();
  for (Voice& v : voices_) {
    // Skipped because this frame's time had begun before the voice did.
    if (v.startFrame == frame) continue;
    v.position += seconds * v.params.pitch;
  }
  std::erase_if(voices_, [](Voice& v) {
    const double length = v.clip->length();
    // A clip of no length ends here even when looped, which also keeps fmod from dividing by zero.
    // A 2 s loop reaching 2.15 wraps to 0.15.
    if (!v.params.loop || length <= 0) return v.position >= length;
    v.position = std::fmod(v.position, length);
    return false;
  });
}

std::vector<NullAudioOutput::PlayingVoice> NullAudioOutput::playing() const {
  std::vector<PlayingVoice> out;
  out.reserve(voices_.size());
  for (const Voice& v : voices_) {
    out.push_back({v.id, v.clip->name(), v.position, v.params.pitch, v.params.gain * listenerGain_, v.params.loop});
  }
  return out;
}

}  // namespace platform
