/*
 * Sums playing clips into one interleaved stereo buffer. Start, Update and Stop only edit the
 * voice list and set gain targets; sound is made when Mix runs MixVoice over the list, which moves
 * each voice along its clip and drops those that are done. A stopped voice stays listed until its
 * gain has glided to 0, though queries by id already treat it as finished.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kGlideFrames = static_cast<float>(Mixer::kGlideSeconds * Mixer::kRate);

// Four-point cubic Hermite through x0 (t = 0) and x1 (t = 1): smooth at every sample,
// so pitched voices do not buzz the way straight lines between samples do.
float Hermite(float xm1, float x0, float x1, float x2, float t) {
  // c is the slope at x0, half the distance between its neighbours; (x2 - x0) / 2 is the slope at
  // x1. At t = 1 the polynomial reduces to x1, so adjoining segments meet.
  const float c = (x1 - xm1) * 0.5f;
  const float v = x0 - x1;
  const float w = c + v;
  const float a = w + v + (x2 - x0) * 0.5f;
  const float b = w + a;
  return ((a * t - b) * t + c) * t + x0;
}

}  // namespace

void Mixer::Glide::Set(float to) {
  target = to;
  // The step comes from the distance left, so a glide takes about kGlideFrames calls of Next
  // whether it covers 1.0 or 0.1.
  step = std::abs(to - value) / kGlideFrames;
  if (step == 0) value = to;
}

float Mixer::Glide::Next() {
  if (value < target) {
    // Clamping lands exactly on the target, which the `== 0` tests in MixVoice depend on.
    value = std::min(value + step, target);
  } else if (value > target) {
    value = std::max(value - step, target);
  }
  return value;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  // Also finds fading voices, so callers check `stopping`. The pointer is good only until voices_
  // grows or shrinks.
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
  return const_cast<Mixer*>(this)->Find(id);
}

VoiceId Mixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  if (!clip) return 0;
  // Fading voices do not count, so a stopped sound frees its place at once.
  const auto playing = std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; });
  if (playing >= kMaxVoices) return 0;
  // No fade in: a clip starts at silence by itself, and a fade would blunt its attack.
  const float gain = std::max(params.gain, 0.0f);
  voices_.push_back({nextId_++, std::move(clip), params, 0, {gain, gain, 0}, false});
  return voices_.back().id;
}

void Mixer::Update(VoiceId id, const VoiceParams& params) {
  Voice* voice = Find(id);
  if (!voice || voice->stopping) return;
  voice->params = params;
  // Setting an unchanged target again would recompute the step from the shrinking distance and
  // stretch the glide with every call.
  if (std::max(params.gain, 0.0f) != voice->gain.target) voice->gain.Set(std::max(params.gain, 0.0f));
}

void Mixer::Stop(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice || voice->stopping) return;
  voice->stopping = true;
  voice->gain.Set(0);
  // Fades are short, but a burst of stops must not grow the list without end: past
  // kMaxVoices fading at once, the one furthest into its fade goes first.
  const auto fading = std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.stopping; });
  if (fading > kMaxVoices) {
    voices_.erase(std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.stopping; }));
  }
}

void Mixer::StopAll() {
  for (Voice& voice : voices_) {
    voice.stopping = true;
    voice.gain.Set(0);
  }
}

bool Mixer::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && !voice->stopping;
}

double Mixer::Position(VoiceId id) const {
  const Voice* voice = Find(id);
  if (!voice || voice->stopping) return 0;
  // The position counts clip frames, not output frames: 22,050 frames into a 44,100 Hz clip is 0.5
  // s at any pitch.
  return voice->position / voice->clip->frequency();
}

void Mixer::SetListenerGain(float gain) {
  listener_.Set(std::max(gain, 0.0f));
}

bool Mixer::MixVoice(Voice& voice, std::span<float> out) {
  const AudioClip& clip = *voice.clip;
  const std::vector<float>& data = clip.data();
  const int channels = clip.channels();
  const auto frames = static_cast<std::ptrdiff_t>(clip.samples());
  if (frames == 0) return false;
  const bool loop = voice.params.loop;
  // Clip frames per output frame: a clip at half of kRate played at pitch 2 moves 0.5 * 2 = 1.
  // Pitch 0 or below holds the position.
  const double rate = static_cast<double>(clip.frequency()) / kRate * std::max(voice.params.pitch, 0.0f);
  // Past either end a clip is silence, unless it loops round.
  const auto at = [&](std::ptrdiff_t frame, int channel) {
    if (loop) {
      frame %= frames;
      // The remainder keeps the sign in C++: with 100 frames, -1 % 100 is -1, which becomes 99,
      // the frame before the loop point.
      if (frame < 0) frame += frames;
    } else if (frame < 0 || frame >= frames) {
      return 0.0f;
    }
    return data[static_cast<std::size_t>(frame * channels + channel)];
  };
  for (std::size_t f = 0; f + 1 < out.size(); f += kChannels) {
    if (!loop && voice.position >= static_cast<double>(frames)) return false;
    if (voice.stopping && voice.gain.value == 0) return false;
    const auto i = static_cast<std::ptrdiff_t>(voice.position);
    const auto t = static_cast<float>(voice.position - static_cast<double>(i));
    const float gain = voice.gain.Next();
    float sample[2];
    for (int c = 0; c < channels; ++c) {
      sample[c] = gain * Hermite(at(i - 1, c), at(i, c), at(i + 1, c), at(i + 2, c), t);
    }
    out[f] += sample[0];
    // A mono clip has channels - 1 = 0, so its one sample goes to both sides.
    out[f + 1] += sample[channels - 1];
    voice.position += rate;
    if (loop && voice.position >= static_cast<double>(frames)) {
      // One step can exceed a short clip: 10 frames, position 9 and rate 25 give 34, which wraps
      // to 4.
      voice.position = std::fmod(voice.position, static_cast<double>(frames));
    }
  }
  // Checked again so that a voice ending on the buffer's last frame is removed now, not in the
  // next Mix.
  if (voice.stopping && voice.gain.value == 0) return false;
  return loop || voice.position < static_cast<double>(frames);
}

void Mixer::Mix(std::span<float> out) {
  // MixVoice adds to the buffer, so it must start at silence.
  std::fill(out.begin(), out.end(), 0.0f);
  std::erase_if(voices_, [out](Voice& v) { return !MixVoice(v, out); });
  for (std::size_t f = 0; f + 1 < out.size(); f += kChannels) {
    const float gain = listener_.Next();
    out[f] *= gain;
    out[f + 1] *= gain;
  }
}

}  // namespace platform
