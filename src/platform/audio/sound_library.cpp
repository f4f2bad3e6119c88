#include "platform/audio/sound_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <span>
#include <string>

namespace platform {
namespace {

constexpr double kRate = SoundLibrary::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Each sound's peak, which is its level in the mix: the mixer adds voices as they are.
// Set together, so that the busiest moment (a smash with coins, then the level
// complete) peaks at -1 dBFS or below and the bounce stands out over the wind.
constexpr float kBouncePeak = 0.4f;
constexpr float kClickPeak = 0.2f;
constexpr float kWindPeak = 0.14f;
constexpr float kCoinPickupPeak = 0.25f;
constexpr float kCoinsLostPeak = 0.35f;
constexpr float kCoinsWonPeak = 0.25f;
constexpr float kLevelCompletePeak = 0.34f;
constexpr float kButtonClickPeak = 0.3f;
constexpr float kAchievementChimePeak = 0.45f;

// Gains may add up to more than 1, since the finished clip is rescaled. Ratio times frequency
// should stay below half the sample rate, 22050 Hz, or the partial folds back as a wrong pitch;
// the highest here is 8.93 * 1975.53, about 17641 Hz.
struct Partial {
  double ratio;  // of the note's frequency
  double gain;
};

constexpr Partial kPure[] = {{1, 1}};
constexpr Partial kThump[] = {{1, 1}, {2, 0.25}};
constexpr Partial kTick[] = {{1, 1}, {1.5, 0.3}, {2.01, 0.15}};
constexpr Partial kSoft[] = {{1, 1}, {2, 0.2}, {3, 0.05}};
constexpr Partial kTriangle[] = {{1, 1}, {3, 0.11}, {5, 0.04}};
constexpr Partial kBrass[] = {{1, 1}, {2, 0.4}, {3, 0.22}, {4, 0.08}};
// Inharmonic, as a small bell rings.
constexpr Partial kBell[] = {{1, 1}, {2.76, 0.35}, {5.4, 0.12}, {8.93, 0.04}};

// One struck note: a quick attack, an exponential decay, a short release to silence
// at its end; the pitch may glide (1 = steady).
struct Note {
  // Seconds from the start of the clip, like the other times here.
  double start;
  double duration;
  double frequency;
  double amplitude = 1;
  // With 0.05, a note has fallen to about 0.09 of its level after 0.12 s, as exp(-2.4).
  double decay = 0.1;  // seconds to fall to 1/e
  // A view, not a copy: the array must outlive the note, as the constants above do.
  std::span<const Partial> partials = kPure;
  // Bounce's 0.45 takes 150 Hz down to 67.5 Hz.
  double glide = 1;  // frequency at the end, relative to the start
  double attack = 0.004;
};

// Rises from 0 to 1 over `seconds` along half a cosine: no corner, so no click.
double Ease(double t, double seconds) {
  // These two tests also cover a length of 0, which would otherwise divide by zero below.
  if (t <= 0) return 0;
  if (t >= seconds) return 1;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

// Rounds to the nearest sample, so 0.12 s gives 5292. Seconds must not be negative, as the result
// is unsigned.
std::size_t Samples(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Adds to what is already in the buffer, so overlapping notes mix.
void AddNote(std::vector<float>& out, const Note& note) {
  constexpr std::size_t kMaxPartials = 4;
  const std::size_t first = Samples(note.start);
  // Cuts the note at the end of the buffer. The inner min keeps the unsigned subtraction from
  // wrapping when the note starts past the end; the count is then 0.
  const std::size_t count = std::min(Samples(note.duration), out.size() - std::min(first, out.size()));
  const std::size_t partials = std::min(note.partials.size(), kMaxPartials);
  // A third of the duration caps the release for short notes: 0.035 s gets about 0.0117 s instead
  // of 0.02 s.
  const double release = std::min(0.02, note.duration / 3);
  // Everything is stepped per sample rather than recomputed (exp, pow, sin): this
  // runs at start-up. A steady pitch turns each partial as a rotating phasor; a
  // gliding one takes the sine of its phase.
  const double fall = std::exp(-1.0 / (note.decay * kRate));
  const bool steady = note.glide == 1;
  // The per-sample factor is the n-th root of the whole glide, so n multiplications arrive at it
  // and the pitch falls by equal ratios in equal times.
  const double glide = std::pow(note.glide, 1.0 / std::max(1.0, note.duration * kRate));
  double step = kTwoPi * note.frequency / kRate;
  double phase[kMaxPartials] = {};
  double re[kMaxPartials], im[kMaxPartials], turnRe[kMaxPartials], turnIm[kMaxPartials];
  for (std::size_t k = 0; k < partials; ++k) {
    // Each phasor starts at angle 0, where its sine, im, is 0, so a note begins on a zero
    // crossing.
    re[k] = 1;
    im[k] = 0;
    turnRe[k] = std::cos(step * note.partials[k].ratio);
    turnIm[k] = std::sin(step * note.partials[k].ratio);
  }
  double decay = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Attack, decay and release multiply, so the note starts at 0 and eases back towards 0 at its
    // end, however much decay is left.
    const double envelope = Ease(t, note.attack) * decay * Ease(note.duration - t, release);
    double value = 0;
    for (std::size_t k = 0; k < partials; ++k) {
      if (steady) {
        value += note.partials[k].gain * im[k];
        // Held in r because the next line still needs the old re.
        const double r = re[k] * turnRe[k] - im[k] * turnIm[k];
        im[k] = re[k] * turnIm[k] + im[k] * turnRe[k];
        re[k] = r;
      } else {
        value += note.partials[k].gain * std::sin(phase[k]);
        phase[k] += step * note.partials[k].ratio;
        // One subtraction is enough, since a partial below the sample rate turns less than a full
        // circle per sample.
        if (phase[k] >= kTwoPi) phase[k] -= kTwoPi;
      }
    }
    out[first + i] += static_cast<float>(note.amplitude * envelope * value);
    decay *= fall;
    step *= glide;
  }
}

// Scales the loudest sample to `peak`, which keeps every clip inside [-1, 1].
std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // A silent buffer stays as it is instead of being divided by zero.
  if (loudest > 0) {
    for (float& s : samples) s *= peak / loudest;
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), 1, SoundLibrary::kSampleRate);
}

std::shared_ptr<AudioClip> Notes(std::string name, double seconds, float peak, std::initializer_list<Note> notes) {
  std::vector<float> samples(Samples(seconds), 0.0f);
  for (const Note& n : notes) AddNote(samples, n);
  return Finish(std::move(name), std::move(samples), peak);
}

// A fixed-seed noise source: the same sounds on every run, whatever the game's seed.
class Noise {
 public:
  // A xorshift step: the state must not be 0, or it would stay 0 for good. The top 53 bits divided
  // by 2^52 give [0, 2), then 1 is taken off.
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<float>(static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0);  // [-1, 1)
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Note frequencies (equal temperament).
constexpr double B4 = 493.88, C5 = 523.25, E5 = 659.26, G5 = 783.99, B5 = 987.77;
constexpr double C6 = 1046.50, E6 = 1318.51, G6 = 1567.98, B6 = 1975.53, C7 = 2093.00;

}  // namespace

std::shared_ptr<AudioClip> SoundLibrary::Bounce() {
  std::vector<float> samples(Samples(0.12), 0.0f);
  AddNote(samples, {.start = 0,
                    .duration = 0.12,
                    .frequency = 150,
                    .decay = 0.05,
                    .partials = kThump,
                    .glide = 0.45,
                    .attack = 0.003});
  // A breath of low-passed noise gives the thump its body. Two poles, so that no hiss
  // is left above it to draw a line up the whole spectrum at every bounce.
  Noise noise;
  float low = 0, lower = 0;
  const std::size_t burst = Samples(0.04);
  for (std::size_t i = 0; i < burst; ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += 0.08f * (noise.Next() - low);
    lower += 0.08f * (low - lower);
    samples[i] += static_cast<float>(0.9 * Ease(t, 0.003) * std::exp(-t / 0.012) * Ease(0.04 - t, 0.01)) * lower;
  }
  return Finish("Bounce", std::move(samples), kBouncePeak);
}

std::shared_ptr<AudioClip> SoundLibrary::Click() {
  return Notes("Click", 0.06, kClickPeak,
               {{.start = 0, .duration = 0.06, .frequency = 2400, .decay = 0.012, .partials = kTick, .attack = 0.001}});
}

std::shared_ptr<AudioClip> SoundLibrary::Wind() {
  // Two seconds of noise through a low-pass whose cutoff and level swell with a
  // two-second period, rising out of silence and sinking back into it: the game plays
  // it once per fall and fades it out early when the fall ends.
  constexpr double kEdge = 0.02;
  const std::size_t length = Samples(2.0);
  const double end = static_cast<double>(length - 1) / kRate;
  std::vector<float> samples(length);
  Noise noise;
  double a = 0, b = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cycle = kTwoPi * static_cast<double>(i) / static_cast<double>(length);
    const double cutoff = 0.02 + 0.015 * std::sin(cycle);
    a += cutoff * (noise.Next() - a);
    b += cutoff * (a - b);
    const double edges = Ease(t, kEdge) * Ease(end - t, kEdge);
    samples[i] = static_cast<float>(b * (0.7 + 0.3 * std::sin(cycle + 1.3)) * edges);
  }
  return Finish("Wind", std::move(samples), kWindPeak);
}

std::shared_ptr<AudioClip> SoundLibrary::CoinPickup() {
  return Notes("CoinPickup", 0.33, kCoinPickupPeak,
               {{.start = 0, .duration = 0.09, .frequency = B5, .decay = 0.05, .partials = kSoft},
                {.start = 0.07, .duration = 0.26, .frequency = E6, .decay = 0.09, .partials = kSoft}});
}

std::shared_ptr<AudioClip> SoundLibrary::CoinsLost() {
  return Notes(
      "CoinsLost", 0.45, kCoinsLostPeak,
      {{.start = 0, .duration = 0.16, .frequency = E5, .decay = 0.08, .partials = kTriangle, .glide = 0.97},
       {.start = 0.13, .duration = 0.32, .frequency = B4, .decay = 0.12, .partials = kTriangle, .glide = 0.94}});
}

std::shared_ptr<AudioClip> SoundLibrary::CoinsWon() {
  return Notes("CoinsWon", 0.62, kCoinsWonPeak,
               {{.start = 0, .duration = 0.18, .frequency = C6, .decay = 0.07, .partials = kSoft},
                {.start = 0.07, .duration = 0.18, .frequency = E6, .decay = 0.07, .partials = kSoft},
                {.start = 0.14, .duration = 0.18, .frequency = G6, .decay = 0.07, .partials = kSoft},
                {.start = 0.21, .duration = 0.41, .frequency = C7, .decay = 0.14, .partials = kSoft}});
}

std::shared_ptr<AudioClip> SoundLibrary::LevelComplete() {
  constexpr double kChord = 0.36;
  constexpr double kHold = 0.64;
  return Notes("LevelComplete", 1.0, kLevelCompletePeak,
               {{.start = 0, .duration = 0.2, .frequency = C5, .decay = 0.15, .partials = kBrass, .attack = 0.01},
                {.start = 0.11, .duration = 0.2, .frequency = E5, .decay = 0.15, .partials = kBrass, .attack = 0.01},
                {.start = 0.22, .duration = 0.2, .frequency = G5, .decay = 0.15, .partials = kBrass, .attack = 0.01},
                {.start = kChord, .duration = kHold, .frequency = C5, .decay = 0.4, .partials = kBrass, .attack = 0.01},
                {.start = kChord,
                 .duration = kHold,
                 .frequency = E5,
                 .amplitude = 0.8,
                 .decay = 0.4,
                 .partials = kBrass,
                 .attack = 0.01},
                {.start = kChord,
                 .duration = kHold,
                 .frequency = G5,
                 .amplitude = 0.8,
                 .decay = 0.4,
                 .partials = kBrass,
                 .attack = 0.01},
                {.start = kChord,
                 .duration = kHold,
                 .frequency = C6,
                 .amplitude = 0.6,
                 .decay = 0.4,
                 .partials = kBrass,
                 .attack = 0.01}});
}

std::shared_ptr<AudioClip> SoundLibrary::ButtonClick() {
  return Notes("ButtonClick", 0.035, kButtonClickPeak,
               {{.start = 0, .duration = 0.035, .frequency = 1100, .decay = 0.008, .glide = 0.6, .attack = 0.001}});
}

std::shared_ptr<AudioClip> SoundLibrary::AchievementChime() {
  return Notes("AchievementChime", 1.06, kAchievementChimePeak,
               {{.start = 0, .duration = 0.7, .frequency = E6, .decay = 0.25, .partials = kBell},
                {.start = 0.16, .duration = 0.9, .frequency = B6, .decay = 0.3, .partials = kBell}});
}

// The values fill the struct by position, so this order must match the field order; a swap would
// still compile and play the wrong sounds.
SoundLibrary SoundLibrary::Generate() {
  return {Bounce(),   Click(),         Wind(),        CoinPickup(),      CoinsLost(),
          CoinsWon(), LevelComplete(), ButtonClick(), AchievementChime()};
}

// Shares the clips instead of copying them. A sound added to the struct has to be added here by
// hand.
std::vector<std::shared_ptr<const AudioClip>> SoundLibrary::all() const {
  return {bounce, click, wind, coinPickup, coinsLost, coinsWon, levelComplete, buttonClick, achievementChime};
}

}  // namespace platform
