#pragma once
// Reads a WAV file (16-bit or 32-bit float, any channel count) and measures what a
// listener would complain about: clicks, the peak and the loudness.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace platform::testing {

struct Wave {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved

  [[nodiscard]] std::size_t frames() const {
    return channels ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  [[nodiscard]] std::vector<float> Channel(int c) const {
    std::vector<float> out;
    out.reserve(frames());
    for (std::size_t i = static_cast<std::size_t>(c); i < samples.size(); i += static_cast<std::size_t>(channels)) {
      out.push_back(samples[i]);
    }
    return out;
  }
};

inline std::optional<Wave> ReadWave(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto u16 = [&](std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return std::nullopt;
  Wave wave;
  int bits = 0, format = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = u32(at + 4);
    const std::size_t body = at + 8;
    const std::size_t bodySize = std::min<std::size_t>(size, bytes.size() - body);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && bodySize >= 16) {
      format = u16(body);
      wave.channels = u16(body + 2);
      wave.rate = static_cast<int>(u32(body + 4));
      bits = u16(body + 14);
      if (format == 0xFFFE && bodySize >= 26) format = u16(body + 24);  // extensible: the sub-format
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && wave.channels > 0) {
      const std::size_t sample = static_cast<std::size_t>(bits / 8);
      for (std::size_t f = body; sample > 0 && f + sample <= body + bodySize; f += sample) {
        if (format == 3 && bits == 32) {
          float v;
          std::memcpy(&v, bytes.data() + f, 4);
          wave.samples.push_back(v);
        } else if (format == 1 && bits == 16) {
          wave.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(f))) / 32768.0f);
        } else {
          return std::nullopt;
        }
      }
    }
    at = body + size + (size & 1);
  }
  if (wave.channels == 0) return std::nullopt;
  return wave;
}

inline double Decibels(double amplitude) {
  return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

struct MixFigures {
  int clicks = 0;
  double peakDbfs = 0;
  double rmsDbfs = 0;
  std::vector<double> clickSeconds;  // where each click is, for the failure message
};

// A click is a single-sample step above 0.05 of full scale and more than 8 times the
// typical step on either side of it (the median over the 256 samples before, and over
// the 256 after: a sound cut off mid-wave, or a sound that starts with a jump, and not
// the first cycle of a bright tone). Steps within 2 ms of each other are one click.
inline int CountClicks(const std::vector<float>& s, int rate, std::vector<double>* where = nullptr) {
  constexpr std::size_t kSide = 256;
  constexpr float kMinStep = 0.05f;
  constexpr float kRatio = 8;
  std::vector<float> step(s.size(), 0.0f);
  for (std::size_t i = 1; i < s.size(); ++i) step[i] = std::abs(s[i] - s[i - 1]);
  const auto median = [&](std::size_t from, std::size_t to) {
    if (from >= to) return 0.0f;
    std::vector<float> window(step.begin() + static_cast<std::ptrdiff_t>(from),
                              step.begin() + static_cast<std::ptrdiff_t>(to));
    auto middle = window.begin() + static_cast<std::ptrdiff_t>(window.size() / 2);
    std::nth_element(window.begin(), middle, window.end());
    return *middle;
  };
  int clicks = 0;
  std::size_t last = 0;
  const std::size_t merge = static_cast<std::size_t>(rate / 500);
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (step[i] <= kMinStep) continue;
    const float before = median(i > kSide ? i - kSide : 1, i);
    const float after = median(i + 1, std::min(s.size(), i + 1 + kSide));
    if (step[i] <= kRatio * std::max(before, after)) continue;
    if (clicks == 0 || i - last > merge) {
      ++clicks;
      if (where) where->push_back(static_cast<double>(i) / rate);
    }
    last = i;
  }
  return clicks;
}

// Clicks counted per channel (the larger count), peak and RMS over every sample.
inline MixFigures Measure(const Wave& wave) {
  MixFigures figures;
  double peak = 0, squares = 0;
  for (float v : wave.samples) {
    peak = std::max(peak, static_cast<double>(std::abs(v)));
    squares += static_cast<double>(v) * v;
  }
  figures.peakDbfs = Decibels(peak);
  figures.rmsDbfs = wave.samples.empty() ? Decibels(0) : Decibels(std::sqrt(squares / wave.samples.size()));
  for (int c = 0; c < wave.channels; ++c) {
    std::vector<double> where;
    const int clicks = CountClicks(wave.Channel(c), wave.rate, &where);
    if (clicks >= figures.clicks) {
      figures.clicks = clicks;
      figures.clickSeconds = std::move(where);
    }
  }
  return figures;
}

}  // namespace platform::testing
