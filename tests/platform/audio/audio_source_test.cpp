/*
 * Runs AudioSource components through a real Engine and AudioSystem and checks what they ask of a
 * NullAudioOutput, which records each started voice with its gain, pitch and frame, so nothing has
 * to be heard. The fixture builds sources with Source and moves game time on with Frames; the
 * tests then compare the output's records and its playing voices with the source's own state.
 * AudioListener::volume is static and shared by every test, so the fixture resets it. The later
 * tests use no fixture: they cover a source without an audio system, the checks made by AudioClip,
 * and the limit on the null output's records.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_output.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Half a second of a quiet constant: what is in it does not matter here.
std::shared_ptr<const AudioClip> Tone(std::string name = "tone", float seconds = 0.5f) {
  // By default 0.5 * 44100 gives 22050 mono samples, exactly half a second. The frame counts in
  // the tests below are worked out from that length.
  return std::make_shared<AudioClip>(std::move(name),
                                     std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f), 1, 44100);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The listener volume is reset here and in the destructor, because a value left over from one
  // test would scale the gains the next one measures.
  AudioSourceTest() {
    AudioListener::volume = 1;
    engine.AddSystem(&audio);
  }
  ~AudioSourceTest() override { AudioListener::volume = 1; }

  // The clip and playOnAwake are set between BeginBuild and EndBuild, so they are in place before
  // the component wakes. Outside a build AddComponent wakes it at once, too early for a
  // playOnAwake source to have its clip.
  AudioSource* Source(const char* name, std::shared_ptr<const AudioClip> clip = Tone(), bool playOnAwake = false) {
    AudioSource* source = nullptr;
    engine.BeginBuild();
    GameObject* object = GameObject::Create(name);
    source = object->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->playOnAwake = playOnAwake;
    engine.EndBuild();
    return source;
  }

  // At 1/60 s a frame, the default clip lasts 30 frames at pitch 1.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
  }

  Engine engine;
  // The audio system takes ownership through the unique_ptr below, so the fixture must not delete
  // this; it keeps the raw pointer to read the records. It has to be declared before audio, whose
  // initializer uses it.
  NullAudioOutput* output = new NullAudioOutput;
  AudioSystem audio{std::unique_ptr<AudioOutput>(output)};
};

TEST_F(AudioSourceTest, OneShotsOverlapAndLastTheClipLengthOverThePitch) {
  // The voices start at frames 1 and 6 and last 15 frames each, so they end around frames 16 and
  // 21. The checks at frames 15, 17 and 22 stay a frame away from those ends, where rounding could
  // tip the result either way.
  AudioSource* click = Source("click");
  click->pitch = 2;  // 0.5 s clip: 0.25 s, 15 frames
  Frames(1);
  click->PlayOneShot(click->clip);
  Frames(5);
  click->PlayOneShot(click->clip, 0.5f);
  EXPECT_EQ(output->playing().size(), 2u);
  ASSERT_EQ(output->played().size(), 2u);
  EXPECT_EQ(output->played()[0].frame, 1);
  EXPECT_EQ(output->played()[1].frame, 6);
  EXPECT_FLOAT_EQ(output->played()[1].pitch, 2);
  // The second argument of PlayOneShot scales this one voice: 0.5 times a source and a listener
  // volume of 1.
  EXPECT_FLOAT_EQ(output->played()[1].gain, 0.5f);
  EXPECT_NEAR(output->played()[1].gameTime, 6.0 / 60, 1e-5);

  Frames(9);  // frame 15: the first has played 14 frames
  EXPECT_EQ(output->playing().size(), 2u);
  Frames(2);  // frame 17: the first is over
  EXPECT_EQ(output->playing().size(), 1u);
  EXPECT_TRUE(click->isPlaying());
  Frames(5);  // frame 22: both are over
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PitchVolumeAndMuteChangesReachPlayingSounds) {
  AudioSource* wind = Source("wind");
  wind->loop = true;
  wind->Play();
  Frames(1);
  // These are plain fields, so a frame has to run after each change before the playing voice is
  // checked.
  wind->pitch = 1.5f;
  wind->volume = 0.25f;
  Frames(1);
  ASSERT_EQ(output->playing().size(), 1u);
  EXPECT_FLOAT_EQ(output->playing()[0].pitch, 1.5f);
  EXPECT_FLOAT_EQ(output->playing()[0].gain, 0.25f);
  wind->mute = true;
  wind->pitch = 9;  // beyond the range: clamped
  Frames(1);
  EXPECT_FLOAT_EQ(output->playing()[0].gain, 0);
  EXPECT_FLOAT_EQ(output->playing()[0].pitch, 3);
  EXPECT_TRUE(wind->isPlaying());  // muted, still playing
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverySourceAndPlayingSounds) {
  AudioSource* loud = Source("loud");
  AudioSource* soft = Source("soft");
  soft->volume = 0.5f;
  AudioListener::volume = 0.5f;
  // A voice starts with the source's volume times the listener's: 1 * 0.5 = 0.5 for loud and 0.5 *
  // 0.5 = 0.25 for soft. No frame runs first, so the listener volume must be read at the moment of
  // starting.
  loud->PlayOneShot(loud->clip);
  soft->Play();
  ASSERT_EQ(output->played().size(), 2u);
  EXPECT_FLOAT_EQ(output->played()[0].gain, 0.5f);
  EXPECT_FLOAT_EQ(output->played()[1].gain, 0.25f);

  AudioListener::volume = 0.2f;
  Frames(1);
  EXPECT_FLOAT_EQ(output->listenerGain(), 0.2f);
  // The gain recorded for a voice already includes the listener's: 1 * 0.2 and 0.5 * 0.2.
  EXPECT_FLOAT_EQ(output->playing()[0].gain, 0.2f);
  EXPECT_FLOAT_EQ(output->playing()[1].gain, 0.1f);
  AudioListener::volume = 4;  // beyond the slider: clamped
  Frames(1);
  EXPECT_FLOAT_EQ(output->listenerGain(), 1);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipLoopsAndStopSilencesEverything) {
  AudioSource* source = Source("source");
  source->loop = true;
  source->Play();
  source->PlayOneShot(Tone("other"));
  Frames(40);  // started between frames, so it plays all 40: 0.667 s into a 0.5 s loop
  // 40/60 s less one full turn of 0.5 s leaves 1/6 s.
  EXPECT_NEAR(source->time(), 1.0f / 6, 1e-3f);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0);
  EXPECT_EQ(output->playing().size(), 1u);  // the one-shot ended; the first Play was replaced
  // A one-shot beside the restarted loop gives Stop both kinds of voice to end.
  source->PlayOneShot(source->clip);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(output->playing().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndSwitchedOffOrDestroyedSourcesFallSilent) {
  AudioSource* jingle = Source("jingle", Tone(), true);
  EXPECT_TRUE(jingle->isPlaying());
  EXPECT_EQ(output->played().back().clip, "tone");
  // Switching off silences the source at once, without a frame in between.
  jingle->gameObject()->SetActive(false);
  EXPECT_FALSE(jingle->isPlaying());
  jingle->gameObject()->SetActive(true);  // plays again on waking
  EXPECT_TRUE(jingle->isPlaying());

  // The sound started on waking and this one-shot make two voices, so destroying the object has to
  // end both kinds.
  jingle->PlayOneShot(jingle->clip);
  EXPECT_EQ(audio.voiceCount(), 2u);
  platform::Destroy(jingle->gameObject());
  // Destroy takes effect at the end of a frame, so one must run before the voices are counted.
  Frames(1);
  EXPECT_EQ(audio.voiceCount(), 0u);
  EXPECT_TRUE(output->playing().empty());
}

TEST_F(AudioSourceTest, NothingToPlayIsReported) {
  AudioSource* source = Source("quiet", nullptr);
  std::vector<std::string> logged;
  Debug::SetForceEnabled(true);
  Debug::SetEchoToStderr(false);
  // The listener writes to the local vector by reference, so it must be removed before the vector
  // goes out of scope.
  const int listener =
      Debug::AddListener([&](const std::string& m, const std::string&, LogType) { logged.push_back(m); });
  // Three refusals, one message each: no clip on the source, a null clip passed in, and a valid
  // clip on a switched-off object.
  source->Play();
  source->PlayOneShot(nullptr);
  source->gameObject()->SetActive(false);
  source->PlayOneShot(Tone());
  // The listener and both switches are put back before the checks, because a failing ASSERT
  // returns from the test early and would leave them changed for later tests.
  Debug::RemoveListener(listener);
  Debug::SetEchoToStderr(true);
  Debug::SetForceEnabled(false);
  EXPECT_TRUE(output->played().empty());
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0], "Play: the AudioSource on 'quiet' has no clip");
  EXPECT_EQ(logged[2], "PlayOneShot: the AudioSource on 'quiet' is switched off and cannot play");
}

TEST(AudioSourceWithoutSystem, DoesNothingAndDoesNotCrash) {
  // This engine is given no AudioSystem, so the source finds nothing to play through: calls have
  // no effect and its state reads as stopped at time 0.
  Engine engine;
  AudioSource* source = GameObject::Create("s")->AddComponent<AudioSource>();
  source->clip = Tone();
  source->Play();
  source->PlayOneShot(source->clip);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST(AudioClip, ChecksItsLayoutAndKeepsSamplesInRange) {
  // True only if the constructor throws invalid_argument with the clip's name in the message. A
  // clip that is accepted gives false, and another kind of exception escapes and fails the test.
  const auto fails = [](std::vector<float> samples, int channels, int rate) {
    try {
      AudioClip clip("bad", std::move(samples), channels, rate);
    } catch (const std::invalid_argument& e) {
      return std::string(e.what()).find("AudioClip 'bad'") != std::string::npos;
    }
    return false;
  };
  // Refused in turn: two values for three channels, a sample rate of zero, and three values that
  // do not fill whole stereo frames.
  EXPECT_TRUE(fails({0, 0}, 3, 44100));
  EXPECT_TRUE(fails({0, 0}, 1, 0));
  EXPECT_TRUE(fails({0, 0, 0}, 2, 44100));

  // Four values in two channels are two samples per channel, and the length follows from that
  // count. Values beyond the range are clamped, 2 to 1 and -3 to -1, and a NaN becomes 0.
  AudioClip stereo("s", {0.5f, 2, -3, std::nanf("")}, 2, 8000);
  EXPECT_EQ(stereo.samples(), 2);
  EXPECT_FLOAT_EQ(stereo.length(), 2.0f / 8000);
  EXPECT_EQ(stereo.data(), (std::vector<float>{0.5f, 1, -1, 0}));

  // Integers are divided by 32768: 16384 gives 0.5 and the lowest value gives exactly -1.
  const std::int16_t pcm[] = {0, 16384, -32768};
  const auto clip = AudioClip::FromInt16("i", pcm, 1, 22050);
  EXPECT_EQ(clip->data(), (std::vector<float>{0, 0.5f, -1}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A run that never stops playing (the bot, a soak) keeps a bounded record of its voices.
TEST(NullAudioOutput, KeepsABoundedRecordOfTheLatestVoices) {
  NullAudioOutput output;
  const auto clip = std::make_shared<AudioClip>("click", std::vector<float>(4, 0.1f), 1, 44100);
  // Far more voices than the output keeps, and not a whole multiple of the limit. The size may lie
  // between one and two times the limit, which leaves the output free to drop old records in
  // batches.
  const std::size_t started = 5 * NullAudioOutput::kPlayRecordsKept + 3;
  // The pitch serves as a serial number, so the last record can be recognised below.
  for (std::size_t i = 0; i < started; ++i) output.StartVoice(clip, VoiceParams{.pitch = static_cast<float>(i)});
  EXPECT_GE(output.played().size(), NullAudioOutput::kPlayRecordsKept);
  EXPECT_LE(output.played().size(), 2 * NullAudioOutput::kPlayRecordsKept);
  EXPECT_EQ(output.played().back().pitch, static_cast<float>(started - 1)) << "the newest record is kept";
}

}  // namespace
}  // namespace platform
