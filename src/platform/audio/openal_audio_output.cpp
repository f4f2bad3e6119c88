/*
 * Plays voices through OpenAL by lending each one a source from a pool filled when the device
 * opens. Starting a voice finds or uploads its clip's buffer, takes a source and hands back an id;
 * stopping it, or finding it finished in Advance, returns the source to the pool. State owns the
 * device, context, sources and buffers, and its destructor also cleans up after an opening that
 * fails halfway. Advance must run regularly, or finished voices keep their sources and new sounds
 * find none.
 */
#include "platform/audio/openal_audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/audio/null_audio_output.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Sends standard error to /dev/null while it lives, unless TORRE_LOG=1 asks for the
// details: a machine without sound would otherwise print a screenful of driver errors.
class QuietStderr {
 public:
  // Works on the file descriptor, so output from C libraries is caught too. With echo on, saved_
  // stays -1 and the destructor has nothing to restore.
  QuietStderr() {
    if (Debug::echoToStderr()) return;
    // Text already buffered must reach the real standard error before the switch.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only if the original was saved, since otherwise it could not be put back.
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    // Pushes out what was buffered during the quiet time while the descriptor still leads to
    // /dev/null.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

struct OpenALAudioOutput::State {
  struct Voice {
    VoiceId id;
    ALuint source;
    std::shared_ptr<const AudioClip> clip;
  };
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // held, so the address cannot be reused by another clip
    ALuint buffer;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<ALuint> freeSources;
  std::vector<Voice> voices;
  std::vector<Buffer> buffers;
  VoiceId nextId = 1;

  // The order matters: OpenAL will not delete a buffer still attached to a source, AL calls need
  // the context current, and a context has to go before its device closes.
  ~State() {
    for (const Voice& v : voices) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      freeSources.push_back(v.source);
    }
    if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
    for (const Buffer& b : buffers) alDeleteBuffers(1, &b.buffer);
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  [[nodiscard]] const Voice* Find(VoiceId id) const {
    auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices.end() ? nullptr : &*it;
  }

  // The clip's buffer, made on its first use; 0 when OpenAL refuses it.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Matches by pointer, so two clips with equal samples get a buffer each.
    for (const Buffer& b : buffers) {
      if (b.clip == clip) return b.buffer;
    }
    std::vector<std::int16_t> pcm(clip->data().size());
    // Clamping first keeps the cast within 16 bits: 1.0 becomes 32767, and 1.5 does too instead of
    // overflowing.
    std::transform(clip->data().begin(), clip->data().end(), pcm.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)); });
    // Clears any older error, so the check below speaks for this upload alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      // A refused clip is not cached, so its next start tries the upload again.
      alDeleteBuffers(1, &buffer);
      Debug::LogError("Audio: OpenAL refused the clip '" + clip->name() + "'");
      return 0;
    }
    buffers.push_back({clip, buffer});
    return buffer;
  }

  // OpenAL rejects a negative gain or pitch and leaves the old value in place, so both are floored
  // at 0.
  static void Apply(ALuint source, const VoiceParams& params) {
    alSourcef(source, AL_GAIN, std::max(params.gain, 0.0f));
    alSourcef(source, AL_PITCH, std::max(params.pitch, 0.0f));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  }

  // Detaches the buffer so that it can be deleted later. The entry in voices stays, and the caller
  // has to erase it, or the source would be both free and in use.
  void Release(const Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    freeSources.push_back(voice.source);
  }
};

std::unique_ptr<OpenALAudioOutput> OpenALAudioOutput::Open(std::string* error) {
  const auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  // From here each early return destroys state, which closes whatever was opened so far.
  auto state = std::make_unique<State>();
  {
    QuietStderr quiet;  // ALSA and OpenAL write their attempts there themselves
    state->device = alcOpenDevice(nullptr);
  }
  if (!state->device) return fail("no audio device could be opened");
  state->context = alcCreateContext(state->device, nullptr);
  if (!state->context || !alcMakeContextCurrent(state->context)) return fail("the audio device would not start");
  alGetError();
  for (int i = 0; i < kMaxVoices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // A device may offer fewer than kMaxVoices sources; the pool then keeps those it got.
    if (alGetError() != AL_NO_ERROR) break;
    // On the listener, so no distance or direction changes the sound.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    state->freeSources.push_back(source);
  }
  if (state->freeSources.empty()) return fail("the audio device gave no sources");
  return std::unique_ptr<OpenALAudioOutput>(new OpenALAudioOutput(std::move(state)));
}

OpenALAudioOutput::OpenALAudioOutput(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because State is only complete in this file, and unique_ptr needs that to delete
// it.
OpenALAudioOutput::~OpenALAudioOutput() = default;

std::string OpenALAudioOutput::deviceName() const {
  const ALCchar* name = alcGetString(state_->device, ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

VoiceId OpenALAudioOutput::StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  // With the pool empty the new sound is dropped; playing voices are not cut off for it.
  if (!clip || state_->freeSources.empty()) return 0;
  // Fetched before a source is taken, so a refused clip leaves the pool as it was.
  const ALuint buffer = state_->BufferFor(clip);
  if (buffer == 0) return 0;
  const ALuint source = state_->freeSources.back();
  state_->freeSources.pop_back();
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Set before playback starts, so the first samples already have the right gain and pitch.
  State::Apply(source, params);
  alSourcePlay(source);
  const VoiceId id = state_->nextId++;
  state_->voices.push_back({id, source, std::move(clip)});
  return id;
}

void OpenALAudioOutput::UpdateVoice(VoiceId voice, const VoiceParams& params) {
  if (const State::Voice* v = state_->Find(voice)) State::Apply(v->source, params);
}

void OpenALAudioOutput::StopVoice(VoiceId voice) {
  auto& voices = state_->voices;
  auto it = std::find_if(voices.begin(), voices.end(), [voice](const State::Voice& v) { return v.id == voice; });
  if (it == voices.end()) return;
  state_->Release(*it);
  voices.erase(it);
}

bool OpenALAudioOutput::IsVoicePlaying(VoiceId voice) const {
  const State::Voice* v = state_->Find(voice);
  if (!v) return false;
  // If the query fails, the voice reads as stopped.
  ALint playing = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &playing);
  return playing == AL_PLAYING;
}

double OpenALAudioOutput::VoicePosition(VoiceId voice) const {
  const State::Voice* v = state_->Find(voice);
  if (!v) return 0;
  ALfloat seconds = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenALAudioOutput::SetListenerGain(float gain) {
  alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

// The device runs on its own clock, so the elapsed time is not needed. Voices are cleared before
// buffers because a voice holds its clip: once it is gone, the buffer can go in the same call.
void OpenALAudioOutput::Advance(double /*seconds*/) {
  // The predicate also releases the source, which works because erase_if tests each voice once.
  std::erase_if(state_->voices, [this](const State::Voice& v) {
    ALint playing = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &playing);
    if (playing == AL_PLAYING) return false;
    state_->Release(v);
    return true;
  });
  // A clip only this cache still holds can never be played again.
  std::erase_if(state_->buffers, [](const State::Buffer& b) {
    // The cache's own reference counts as 1. A voice holds another, so a buffer attached to a
    // source is kept.
    if (b.clip.use_count() > 1) return false;
    alDeleteBuffers(1, &b.buffer);
    return true;
  });
}

std::unique_ptr<AudioOutput> OpenDefaultAudioOutput() {
  std::string error;
  if (auto output = OpenALAudioOutput::Open(&error)) {
    Debug::Log("Audio: playing through '" + output->deviceName() + "'");
    return output;
  }
  Debug::LogWarning("Audio: " + error + "; the game plays silently");
  std::fprintf(stderr, "no sound device: playing silently\n");
  return std::make_unique<NullAudioOutput>();
}

}  // namespace platform
