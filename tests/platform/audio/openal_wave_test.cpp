// Plays through OpenAL Soft's wave writer and reads the mix back, to see that pitch
// and the listener's gain reach the sound card as asked. The writer is chosen by a
// config file named in ALSOFT_CONF, which OpenAL reads once per process: this
// program holds nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/openal_audio_output.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The first channel of a WAV file of 16-bit or 32-bit float samples.
struct Wave {
  // Stays 0 until a format chunk has been read.
  int rate = 0;
  std::vector<float> samples;
};

// Walks the RIFF chunks after the 12-byte header: a 4-byte name, a 4-byte size, then the body. The
// format chunk has to come before the data, which is skipped while the channel count is still 0. A
// file that is not RIFF, or whose samples have another format, gives nullopt; one without a data
// chunk gives an empty Wave.
std::optional<Wave> ReadWave(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Copied with memcpy because a field may lie at an unaligned offset. The bytes are taken in the
  // machine's own order, which matches the file on a little-endian one. Neither reader checks its
  // offset: the callers do so first.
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
  int channels = 0, bits = 0, format = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = u32(at + 4);
    const std::size_t body = at + 8;
    // A size that claims more than the file holds is cut to the bytes present, so the loops below
    // stay inside the buffer.
    const std::size_t bodySize = std::min<std::size_t>(size, bytes.size() - body);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && bodySize >= 16) {
      format = u16(body);
      channels = u16(body + 2);
      wave.rate = static_cast<int>(u32(body + 4));
      bits = u16(body + 14);
      // In the extensible layout the real format code is the first two bytes of the sub-format at
      // offset 24, hence the need for 26 bytes.
      if (format == 0xFFFE && bodySize >= 26) format = u16(body + 24);  // extensible: the sub-format
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && channels > 0) {
      // Bytes for one sample of every channel, for example 2 * 32 / 8 = 8 for stereo floats.
      // Stepping by it and reading at its start picks out the first channel.
      const std::size_t frame = static_cast<std::size_t>(channels * bits / 8);
      for (std::size_t f = body; f + frame <= body + bodySize; f += frame) {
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
    // Chunks are padded to an even length, so a body of 5 bytes takes 6. The stated size is used
    // here, not the cut one, so a chunk that runs past the end also ends the loop.
    at = body + size + (size & 1);
  }
  return wave;
}

// One stretch of sound between silences: its loudness and its frequency.
struct Burst {
  // The time from the first to the last loud sample; the other two values are measured in the
  // middle part alone.
  double seconds;
  double peak;
  double frequency;
};

// A sample counts as loud from 0.01 up. A burst goes on until 20 ms pass without one, because a
// sine is also quiet for a moment at each zero crossing and must not be split there.
std::vector<Burst> Bursts(const Wave& wave) {
  std::vector<Burst> bursts;
  const std::size_t gap = static_cast<std::size_t>(wave.rate / 50);  // 20 ms of silence ends a burst
  const auto& s = wave.samples;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::abs(s[i]) < 0.01f) ++i;
    if (i == s.size()) break;
    const std::size_t start = i;
    // Remembers the last loud sample, so the 20 ms of silence that end the burst are not counted
    // in its length.
    std::size_t last = i;
    while (i < s.size() && i - last < gap) {
      if (std::abs(s[i]) >= 0.01f) last = i;
      ++i;
    }
    // Measure the middle, away from the ramps at the edges.
    const std::size_t length = last - start + 1;
    // A tenth is cut from each end: a burst of 0.3 s is measured over 0.24 s. This also keeps s[k
    // + 1] below within the burst.
    const std::size_t from = start + length / 10;
    const std::size_t to = last - length / 10;
    double peak = 0;
    int crossings = 0;
    for (std::size_t k = from; k < to; ++k) {
      peak = std::max(peak, static_cast<double>(std::abs(s[k])));
      if ((s[k] < 0) != (s[k + 1] < 0)) ++crossings;
    }
    const double middle = static_cast<double>(to - from) / wave.rate;
    // A sine crosses zero twice a cycle. At 440 Hz, 0.24 s holds about 211 crossings, and 211 / 2
    // / 0.24 gives about 440 again.
    bursts.push_back({static_cast<double>(length) / wave.rate, peak, crossings / 2.0 / middle});
  }
  return bursts;
}

// Polls every 5 ms and gives up after 3 s, so a voice that does not end fails the test instead of
// hanging it.
bool WaitUntilDone(const AudioOutput& output, VoiceId voice) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (output.IsVoicePlaying(voice)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(OpenALAudioOutput, PitchAndListenerGainReachTheMix) {
  const fs::path dir = fs::temp_directory_path() / ("torre-openal-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path wav = dir / "out.wav";
  const fs::path conf = dir / "alsoft.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // OpenAL opens and reads it.
  std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
  ::setenv("ALSOFT_CONF", conf.c_str(), 1);

  std::string error;
  auto output = OpenALAudioOutput::Open(&error);
  if (!output) {
    fs::remove_all(dir);
    GTEST_SKIP() << "OpenAL cannot open even its wave writer: " << error;
  }
  // 0.3 s of A (440 Hz) at half scale.
  constexpr int kRate = 48000;
  // 48000 * 3 / 10 = 14400 samples.
  std::vector<float> tone(kRate * 3 / 10);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / kRate));
  }
  const auto clip = std::make_shared<AudioClip>("A", std::move(tone), 1, kRate);

  // The second value is the pitch, 1 here and 2 for the next voice. The first voice is the
  // reference that the second is measured against.
  const VoiceId plain = output->StartVoice(clip, {1, 1, false});
  ASSERT_NE(plain, 0u);
  ASSERT_TRUE(WaitUntilDone(*output, plain));
  // The pause puts more than the 20 ms of silence that Bursts needs between the two sounds, and
  // keeps the gain change off the tail of the first.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  output->SetListenerGain(0.5f);
  const VoiceId raised = output->StartVoice(clip, {1, 2, false});
  ASSERT_TRUE(WaitUntilDone(*output, raised));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  output->Advance(0);
  output.reset();  // closing the device finishes the file

  const std::optional<Wave> wave = ReadWave(wav);
  // The file is already in memory, so the directory can go before the checks, which may leave the
  // test early.
  fs::remove_all(dir);
  ASSERT_TRUE(wave.has_value());
  const std::vector<Burst> bursts = Bursts(*wave);
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_NEAR(bursts[0].frequency, 440, 440 * 0.02);
  // Ratios to the first burst cancel out whatever level the mixer itself applies. Pitch 2 doubles
  // the frequency and halves the 0.3 s to 0.15 s, and the listener's gain halves the peak.
  EXPECT_NEAR(bursts[1].frequency / bursts[0].frequency, 2, 0.04);
  EXPECT_NEAR(bursts[1].peak / bursts[0].peak, 0.5, 0.03);
  EXPECT_NEAR(bursts[1].seconds / bursts[0].seconds, 0.5, 0.05);
}

}  // namespace
}  // namespace platform
