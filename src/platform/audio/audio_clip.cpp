/*
 * Checks and normalises samples on construction, so code holding a clip can rely on whole frames
 * and values in range. 16-bit input is converted first and then passes through the same
 * constructor checks.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {
  // Built from name_, because the parameter has been moved from by now.
  const std::string what = "AudioClip '" + name_ + "': ";
  if (channels_ != 1 && channels_ != 2) {
    throw std::invalid_argument(what + std::to_string(channels_) + " channels (1 or 2 are supported)");
  }
  if (frequency_ < 1000 || frequency_ > 192000) {
    throw std::invalid_argument(what + "sample rate " + std::to_string(frequency_) + " Hz is out of range");
  }
  // The channel check has to come first, or a count of 0 would divide by zero here. Five stereo
  // samples leave a remainder of 1 and throw.
  if (data_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument(what + std::to_string(data_.size()) + " samples do not fill whole stereo frames");
  }
  // NaN is tested separately because clamp would let it through.
  for (float& s : data_) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples, int channels,
                                                int frequency) {
  std::vector<float> data(samples.size());
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  std::transform(samples.begin(), samples.end(), data.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, frequency);
}

}  // namespace platform
