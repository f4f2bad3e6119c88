/*
 * Turns a source's calls into requests to the current AudioSystem, which keeps the voices; the
 * source itself holds only settings. Starting a sound first checks that the source is on and has a
 * clip, then that a system exists.
 */
#include "platform/audio/audio_source.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Used when starting a sound: a missing system is logged once per run, and callers must handle the
// null.
AudioSystem* System() {
  AudioSystem* system = AudioSystem::Current();
  if (system) return system;
  static bool reported = false;
  if (!reported) {
    reported = true;
    Debug::LogError(
        "AudioSource: no AudioSystem exists, so no sound plays (the runner creates one next to the Engine)");
  }
  return nullptr;
}

}  // namespace

bool AudioSource::CanPlay(const std::shared_ptr<const AudioClip>& sound, const char* operation) const {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(std::string(operation) + ": the AudioSource on '" + gameObject()->name +
                      "' is switched off and cannot play");
    return false;
  }
  if (!sound) {
    Debug::LogWarning(std::string(operation) + ": the AudioSource on '" + gameObject()->name + "' has no clip");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip, "Play")) return;
  AudioSystem* system = System();
  if (!system) return;
  // Stop has to precede Start, or it would end the new voice as well. Passing false spares the
  // one-shots.
  system->Stop(*this, false);
  system->Start(*this, clip, 1, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!CanPlay(oneShot, "PlayOneShot")) return;
  if (AudioSystem* system = System()) system->Start(*this, std::move(oneShot), volumeScale, true);
}

void AudioSource::Stop() {
  // Asks Current() directly, so stopping without a system is silent, with no error logged.
  if (AudioSystem* system = AudioSystem::Current()) system->Stop(*this, true);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* system = AudioSystem::Current();
  return system && system->IsPlaying(*this);
}

float AudioSource::time() const {
  const AudioSystem* system = AudioSystem::Current();
  return system ? static_cast<float>(system->ClipPosition(*this)) : 0.0f;
}

void AudioSource::OnEnable() {
  // The clip test keeps a source without a clip from logging a warning each time it is enabled.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace platform
