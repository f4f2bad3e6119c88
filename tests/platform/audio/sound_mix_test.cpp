// The game's own sounds through the mixer, placed as the game plays them: the
// busiest moment keeps its headroom and the bounce stands out over the wind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_library.h"
#include "platform/audio/wave_measure.h"

namespace platform {
namespace {

using testing::Decibels;

struct Cue {
  std::shared_ptr<const AudioClip> clip;
  double at;  // seconds into the mix
  float pitch = 1;
};

// The left channel (the right is the same) of `seconds` of mix, each cue started at its
// own sample.
std::vector<float> MixCues(std::vector<Cue> cues, double seconds) {
  std::sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });
  Mixer mixer;
  std::vector<float> stereo(static_cast<std::size_t>(seconds * Mixer::kRate) * Mixer::kChannels);
  std::size_t done = 0;  // frames
  const auto mixUntil = [&](std::size_t frame) {
    frame = std::min(frame, stereo.size() / Mixer::kChannels);
    if (frame <= done) return;
    mixer.Mix(std::span(stereo).subspan(done * Mixer::kChannels, (frame - done) * Mixer::kChannels));
    done = frame;
  };
  for (const Cue& cue : cues) {
    mixUntil(static_cast<std::size_t>(std::lround(cue.at * Mixer::kRate)));
    mixer.Start(cue.clip, {1, cue.pitch, false});
  }
  mixUntil(SIZE_MAX);
  std::vector<float> left(stereo.size() / Mixer::kChannels);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[i * Mixer::kChannels];
  return left;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double squares = 0;
  for (std::size_t i = from; i < to; ++i) squares += static_cast<double>(s[i]) * s[i];
  return std::sqrt(squares / static_cast<double>(to - from));
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// A smash with coins in a boost, then the finish: the two winds of the fall (the
// boost's and the first pass's, kept on here although the smash would stop them), a
// coin, then the smash's bounce, click at a long combo's pitch and another coin; and
// the level complete with its coins won, a frame or more later (one contact a frame),
// at every sample up to 0.4 s. The mixer adds voices as they are, so the smash and
// the finish are mixed once each and added at every offset; the worst one is then
// mixed whole to check.
TEST(SoundMix, TheBusiestMomentPeaksAtMinusOneDbfsOrBelow) {
  const SoundLibrary sounds = SoundLibrary::Generate();
  constexpr double kFrame = 1.0 / 60;
  constexpr double kSmash = 20 * kFrame;
  const std::vector<Cue> smash = {
      {sounds.wind, 0},        {sounds.wind, 10 * kFrame},    {sounds.coinPickup, kSmash - 6 * kFrame},
      {sounds.bounce, kSmash}, {sounds.click, kSmash, 1.83f}, {sounds.coinPickup, kSmash}};
  const std::vector<Cue> finish = {{sounds.coinsWon, 0}, {sounds.levelComplete, 0}};
  const std::vector<float> smashMix = MixCues(smash, 2.0);
  const std::vector<float> finishMix = MixCues(finish, 1.1);
  const auto first = static_cast<std::size_t>((kSmash + kFrame) * Mixer::kRate);
  const auto last = static_cast<std::size_t>((kSmash + 0.4) * Mixer::kRate);
  float worst = Peak(finishMix);
  std::size_t worstAt = 0;
  for (std::size_t at = first; at <= last; ++at) {
    const std::size_t overlap = std::min(finishMix.size(), smashMix.size() - at);
    const float* a = smashMix.data() + at;
    const float* b = finishMix.data();
    float peak = 0;
    for (std::size_t i = 0; i < overlap; ++i) peak = std::max(peak, std::abs(a[i] + b[i]));
    if (peak > worst) {
      worst = peak;
      worstAt = at;
    }
  }
  const double after = (static_cast<double>(worstAt) / Mixer::kRate - kSmash) * 1000;
  std::printf("busiest moment: peak %.2f dBFS (the finish %.1f ms after the smash)\n", Decibels(worst), after);
  EXPECT_LE(Decibels(worst), -1.0) << "with the finish " << after << " ms after the smash";
  EXPECT_GE(Decibels(worst), -6.0) << "and still a lively mix";

  std::vector<Cue> whole = smash;
  for (const Cue& cue : finish) whole.push_back({cue.clip, static_cast<double>(worstAt) / Mixer::kRate});
  EXPECT_NEAR(Peak(MixCues(whole, 3.0)), worst, 1e-4) << "one mix of everything peaks the same";
}

TEST(SoundMix, EverySoundPlayedAloneIsFreeOfClicksAtAnyPitchTheGameGivesIt) {
  for (const auto& clip : SoundLibrary::Generate().all()) {
    for (const float pitch : {1.0f, 1.83f}) {
      SCOPED_TRACE(clip->name() + " at pitch " + std::to_string(pitch));
      const std::vector<float> mix = MixCues({{clip, 0.02, pitch}}, clip->length() / pitch + 0.04);
      std::vector<double> where;
      EXPECT_EQ(testing::CountClicks(mix, Mixer::kRate, &where), 0) << "first at " << (where.empty() ? 0 : where[0]);
      EXPECT_EQ(mix.back(), 0.0f) << "over before the end";
    }
  }
}

TEST(SoundMix, TheBounceStandsOutOverTheWind) {
  const SoundLibrary sounds = SoundLibrary::Generate();
  const std::vector<float> wind = MixCues({{sounds.wind, 0}}, 2.0);
  const std::vector<float> bounce = MixCues({{sounds.bounce, 0}}, 0.2);
  // The thump is in the bounce's first 50 ms; the wind is as loud on average as anywhere.
  const double thump = Decibels(Rms(bounce, 0, Mixer::kRate / 20));
  const double gust = Decibels(Rms(wind, 0, wind.size()));
  std::printf("bounce %.1f dBFS over wind %.1f dBFS\n", thump, gust);
  EXPECT_GE(thump - gust, 6.0);
}

}  // namespace
}  // namespace platform
