#pragma once
// A sound in memory: interleaved PCM samples, mono or stereo, kept as floats in
// [-1, 1]. Immutable once made; sources and back ends share it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  // Throws std::invalid_argument, naming the clip, for anything but 1 or 2 channels,
  // a rate outside 1,000..192,000 Hz, or a sample count that does not fill whole
  // frames. Samples beyond [-1, 1] are clamped, and non-numbers become silence.
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
  [[nodiscard]] static std::shared_ptr<AudioClip> FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                            int channels, int frequency);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int channels() const { return channels_; }
  // Sample frames per second.
  [[nodiscard]] int frequency() const { return frequency_; }
  // Sample frames (one value per channel each).
  [[nodiscard]] int samples() const { return static_cast<int>(data_.size()) / channels_; }
  // Seconds at pitch 1.
  [[nodiscard]] float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  [[nodiscard]] const std::vector<float>& data() const { return data_; }

 private:
  std::string name_;
  std::vector<float> data_;
  int channels_;
  int frequency_;
};

}  // namespace platform
