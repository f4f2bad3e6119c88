/*
 * Drives the mixer by hand, with no audio device: clips go in through Start, and each test pulls
 * interleaved stereo out and measures it. Every Render moves the mixer on, so consecutive calls
 * return consecutive stretches of sound and the order of calls is part of each test. Levels are
 * judged with Peak and smoothness with LargestStep.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/wave_measure.h"

namespace platform {
namespace {

// Rounded down to whole frames. Tests look for the settled level from this index on, because the
// gain is still moving before it.
constexpr std::size_t kGlideFrames = static_cast<std::size_t>(Mixer::kGlideSeconds * Mixer::kRate);

// A mono tone starting at phase zero. `rate` is the clip's own: 0.2 s at 22050 makes 4410 samples,
// yet still lasts 0.2 s at pitch 1.
std::shared_ptr<const AudioClip> Sine(double frequency, double seconds, float level = 0.5f, int rate = Mixer::kRate) {
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = level * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
  }
  return std::make_shared<AudioClip>("sine", std::move(s), 1, rate);
}

// The next `frames` of the mix, left channel only unless asked.
std::vector<float> Render(Mixer& mixer, std::size_t frames, int channel = 0) {
  std::vector<float> stereo(frames * Mixer::kChannels);
  mixer.Mix(stereo);
  std::vector<float> out(frames);
  for (std::size_t i = 0; i < frames; ++i) out[i] = stereo[i * Mixer::kChannels + static_cast<std::size_t>(channel)];
  return out;
}

// `to` is clamped to the size, so the default reads to the end. A `from` at or past the end gives
// 0, which would pass a silence check, so render more than `from` frames.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

// A steady tone has a steepest step of its own, at its zero crossings; a sudden gain change shows
// up as a larger one.
float LargestStep(const std::vector<float>& s) {
  float step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

TEST(Mixer, AClipComesOutAtItsOwnLevelOnBothSidesAndThenTheVoiceEnds) {
  Mixer mixer;
  const auto clip = Sine(441, 0.1);
  const VoiceId voice = mixer.Start(clip, {});
  // Exactly as long as the clip, so this one Mix call must also end the voice. At the mixer's own
  // rate and pitch 1, samples can be compared one to one.
  std::vector<float> stereo(clip->samples() * Mixer::kChannels);
  mixer.Mix(stereo);
  for (std::size_t i = 0; i < clip->data().size(); ++i) {
    ASSERT_FLOAT_EQ(stereo[2 * i], clip->data()[i]) << i;
    ASSERT_FLOAT_EQ(stereo[2 * i + 1], clip->data()[i]) << i;
  }
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_TRUE(mixer.silent());
  EXPECT_EQ(Peak(Render(mixer, 100)), 0.0f);
}

TEST(Mixer, PitchAndTheClipsOwnRateSetTheSpeed) {
  struct Case {
    int rate;
    float pitch;
    double seconds;  // how long 0.2 s of clip lasts
  };
  for (const Case c : {Case{Mixer::kRate, 2.0f, 0.1}, Case{22050, 1.0f, 0.2}, Case{48000, 1.5f, 0.2 / 1.5}}) {
    SCOPED_TRACE(c.rate);
    Mixer mixer;
    const VoiceId voice = mixer.Start(Sine(300, 0.2, 0.5f, c.rate), {1, c.pitch, false});
    // Half a second outlasts the longest case, 0.2 s, so the end of the voice falls inside the
    // block.
    const std::vector<float> out = Render(mixer, Mixer::kRate / 2);
    std::size_t last = 0;
    int crossings = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
      // Zeros have no sign and also fill the silence after the clip, so `last` ends on the final
      // sounding sample. Sixty cycles cross zero about 119 times between their two ends.
      if (out[i] == 0) continue;
      if (last > 0 && (out[i] < 0) != (out[last] < 0)) ++crossings;
      last = i;
    }
    EXPECT_NEAR(static_cast<double>(last) / Mixer::kRate, c.seconds, 0.001);
    // 0.2 s of 300 Hz holds 60 cycles whatever the speed.
    EXPECT_NEAR(crossings, 120, 2);
    EXPECT_NEAR(Peak(out), 0.5f, 0.005f) << "no gain or loss from resampling";
    EXPECT_FALSE(mixer.IsPlaying(voice));
  }
}

TEST(Mixer, AStoppedVoiceFadesOutOverAFewMillisecondsAndCountsAsStoppedAtOnce) {
  Mixer mixer;
  const VoiceId voice = mixer.Start(Sine(100, 1.0, 0.9f), {});
  const std::vector<float> before = Render(mixer, 1000);
  ASSERT_TRUE(mixer.IsPlaying(voice));
  EXPECT_GT(mixer.Position(voice), 0.02);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.Position(voice), 0);
  EXPECT_FALSE(mixer.silent()) << "the fade still sounds";
  const std::vector<float> after = Render(mixer, 2 * kGlideFrames);
  EXPECT_GT(std::abs(after[0]), 0.3f) << "the sound goes on from where it was";
  EXPECT_EQ(Peak(after, kGlideFrames), 0.0f) << "silent once the fade is over";
  // LargestStep sees only inside one block, so the join between the two is checked separately.
  EXPECT_LT(std::abs(after[0] - before.back()), LargestStep(before) * 1.01f);
  EXPECT_LE(LargestStep(after), LargestStep(before) * 1.01f) << "no step steeper than the tone's own";
  EXPECT_TRUE(mixer.silent());
}

TEST(Mixer, GainAndListenerChangesGlideInsteadOfStepping) {
  Mixer mixer;
  const VoiceId voice = mixer.Start(Sine(100, 1.0, 0.8f), {});
  // The steepest step at full gain is the yardstick for both quieter stretches.
  const std::vector<float> full = Render(mixer, 2000);
  mixer.Update(voice, {0.25f, 1, false});
  const std::vector<float> turned = Render(mixer, 2000);
  EXPECT_LE(LargestStep(turned), LargestStep(full) * 1.01f);
  EXPECT_NEAR(Peak(turned, kGlideFrames), 0.2f, 0.005f);
  mixer.SetListenerGain(0.5f);
  const std::vector<float> listener = Render(mixer, 2000);
  EXPECT_LE(LargestStep(listener), LargestStep(full) * 1.01f);
  // The gains multiply: 0.8 * 0.25 is 0.2, and the listener's 0.5 halves that to 0.1.
  EXPECT_NEAR(Peak(listener, kGlideFrames), 0.1f, 0.005f);
  EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(Mixer, LoopsWrapAndStereoClipsKeepTheirSides) {
  Mixer mixer;
  // Left a steady 0.5, right a steady -0.25, 100 frames long.
  std::vector<float> frames;
  for (int i = 0; i < 100; ++i) frames.insert(frames.end(), {0.5f, -0.25f});
  const VoiceId voice = mixer.Start(std::make_shared<AudioClip>("pair", frames, 2, Mixer::kRate), {1, 1, true});
  // Left is rendered first and takes frames 0 to 49; right takes 50 to 299. Thus right[200] is
  // frame 250, halfway through the third round.
  const std::vector<float> left = Render(mixer, 50), right = Render(mixer, 250, 1);
  EXPECT_FLOAT_EQ(left[10], 0.5f);
  EXPECT_FLOAT_EQ(right[200], -0.25f) << "still playing after two rounds";
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_NEAR(mixer.Position(voice), 0.0, 1e-9) << "300 frames in: back at the start";
}

TEST(Mixer, VoicesAndFadesAreBounded) {
  Mixer mixer;
  const auto clip = Sine(200, 1.0, 0.01f);
  std::vector<VoiceId> voices;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) voices.push_back(mixer.Start(clip, {}));
  // Start returns 0 when it has no room, so none of these may be 0.
  EXPECT_EQ(std::count(voices.begin(), voices.end(), VoiceId{0}), 0);
  EXPECT_EQ(mixer.Start(clip, {}), 0u) << "every voice is busy";
  mixer.Stop(voices[0]);
  EXPECT_NE(mixer.Start(clip, {}), 0u) << "a fading voice leaves its place to a new one";
  // Starting and stopping without end, faster than fades finish, keeps the list short.
  for (const VoiceId voice : voices) mixer.Stop(voice);
  // Nothing is mixed in this loop, so no fade can play out here. The voice started just above is
  // never stopped and keeps its place throughout.
  for (int i = 0; i < 10'000; ++i) {
    const VoiceId voice = mixer.Start(clip, {});
    ASSERT_NE(voice, 0u);
    mixer.Stop(voice);
  }
  EXPECT_LE(mixer.voiceCount(), static_cast<std::size_t>(2 * Mixer::kMaxVoices));
}

}  // namespace
}  // namespace platform
