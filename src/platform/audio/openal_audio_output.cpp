#include "platform/audio/openal_audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>  // AL_DIRECT_CHANNELS_SOFT, where the OpenAL has it
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/null_audio_output.h"
#include "platform/core/log.h"
#include "platform/core/worker_thread.h"  // kHasThreads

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
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint source = 0;
  std::vector<ALuint> buffers;  // every block made, queued or being refilled

  mutable std::mutex lock;  // guards the mixer and `quit`
  Mixer mixer;
  std::condition_variable wake;  // `quit` was set
  bool quit = false;
  std::thread feeder;  // none in a browser page

  // Blocks in order: queued so far, played so far, and the last that held any sound.
  std::atomic<std::uint64_t> blocksQueued = 0, blocksPlayed = 0, lastSoundBlock = 0;
  std::atomic<int> blocks = kBlocks;  // the queue's length, which grows when it runs dry
  int blocksReported = kBlocks;       // the game's thread's own
  std::vector<float> mix = std::vector<float>(kBlockFrames * Mixer::kChannels);  // the feeder's own
  std::vector<std::int16_t> pcm = std::vector<std::int16_t>(mix.size());

  ~State() {
    if (feeder.joinable()) {
      {
        std::lock_guard guard(lock);
        mixer.StopAll();
      }
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
      while (std::chrono::steady_clock::now() < deadline && !Drained()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      {
        std::lock_guard guard(lock);
        quit = true;
      }
      wake.notify_all();
      feeder.join();
    }
    if (source) {
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
      alDeleteSources(1, &source);
    }
    if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  [[nodiscard]] bool Drained() const {
    std::lock_guard guard(lock);
    return mixer.silent() && blocksPlayed >= lastSoundBlock;
  }

  // Mixes the next block into `buffer` and queues it; false when OpenAL refuses it.
  bool Queue(ALuint buffer) {
    {
      std::lock_guard guard(lock);
      mixer.Mix(mix);
    }
    bool sound = false;
    for (std::size_t i = 0; i < mix.size(); ++i) {
      sound = sound || mix[i] != 0;
      pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767));
    }
    alGetError();
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 Mixer::kRate);
    alSourceQueueBuffers(source, 1, &buffer);
    if (alGetError() != AL_NO_ERROR) return false;
    const std::uint64_t serial = ++blocksQueued;
    if (sound) lastSoundBlock = serial;
    return true;
  }

  // Refills the blocks played since the last call, and restarts the stream if it ran
  // dry, with one block more in hand from then on.
  void Pump() {
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
      ++blocksPlayed;
      Queue(buffer);
    }
    ALint state = AL_PLAYING;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    if (buffers.size() < static_cast<std::size_t>(kMaxBlocks)) {
      ALuint extra = 0;
      alGetError();
      alGenBuffers(1, &extra);
      if (alGetError() == AL_NO_ERROR) {
        buffers.push_back(extra);
        blocks = static_cast<int>(buffers.size());
        Queue(extra);
      }
    }
    alSourcePlay(source);
  }

  void Feed() {
    // A quarter of a block: each played block is refilled long before the queue empties.
    constexpr auto kPoll = std::chrono::microseconds(1'000'000LL * kBlockFrames / Mixer::kRate / 4);
    std::unique_lock guard(lock);
    while (!quit) {
      guard.unlock();
      Pump();
      guard.lock();
      wake.wait_for(guard, kPoll, [this] { return quit; });
    }
  }
};

std::unique_ptr<OpenALAudioOutput> OpenALAudioOutput::Open(std::string* error) {
  const auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  auto state = std::make_unique<State>();
  {
    QuietStderr quiet;  // ALSA and OpenAL write their attempts there themselves
    state->device = alcOpenDevice(nullptr);
  }
  if (!state->device) return fail("no audio device could be opened");
  // The mixer's rate, so that OpenAL has nothing to resample.
  const ALCint attributes[] = {ALC_FREQUENCY, Mixer::kRate, 0};
  state->context = alcCreateContext(state->device, attributes);
  if (!state->context || !alcMakeContextCurrent(state->context)) return fail("the audio device would not start");
  alGetError();
  alGenSources(1, &state->source);
  if (alGetError() != AL_NO_ERROR) {
    state->source = 0;
    return fail("the audio device gave no source");
  }
  // On the listener, so no distance or direction changes the sound.
  alSourcei(state->source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(state->source, AL_POSITION, 0, 0, 0);
  alSourcef(state->source, AL_ROLLOFF_FACTOR, 0);
#ifdef AL_DIRECT_CHANNELS_SOFT
  // Left to left and right to right at full level, not panned to virtual speakers.
  if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(state->source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
#endif
  state->buffers.resize(kBlocks);
  alGenBuffers(kBlocks, state->buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    state->buffers.clear();
    return fail("the audio device gave no buffers");
  }
  for (ALuint buffer : state->buffers) {
    if (!state->Queue(buffer)) return fail("the audio device refused a block of sound");
  }
  alSourcePlay(state->source);
  if constexpr (kHasThreads) state->feeder = std::thread([s = state.get()] { s->Feed(); });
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
  std::lock_guard guard(state_->lock);
  return state_->mixer.Start(std::move(clip), params);
}

void OpenALAudioOutput::UpdateVoice(VoiceId voice, const VoiceParams& params) {
  std::lock_guard guard(state_->lock);
  state_->mixer.Update(voice, params);
}

void OpenALAudioOutput::StopVoice(VoiceId voice) {
  std::lock_guard guard(state_->lock);
  state_->mixer.Stop(voice);
}

bool OpenALAudioOutput::IsVoicePlaying(VoiceId voice) const {
  std::lock_guard guard(state_->lock);
  return state_->mixer.IsPlaying(voice);
}

double OpenALAudioOutput::VoicePosition(VoiceId voice) const {
  std::lock_guard guard(state_->lock);
  return state_->mixer.Position(voice);
}

void OpenALAudioOutput::SetListenerGain(float gain) {
  std::lock_guard guard(state_->lock);
  state_->mixer.SetListenerGain(gain);
}

int OpenALAudioOutput::queuedBlocks() const {
  return state_->blocks;
}

void OpenALAudioOutput::Advance(double /*seconds*/) {
  if (!state_->feeder.joinable()) state_->Pump();
  const int blocks = state_->blocks;
  if (blocks == state_->blocksReported) return;
  state_->blocksReported = blocks;
  Debug::LogWarning("Audio: the sound card ran out of sound; " +
                    std::to_string(blocks * kBlockFrames * 1000 / Mixer::kRate) + " ms are kept queued from now on");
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
