// Plays through OpenAL Soft's wave writer and reads the mix back, to see that levels,
// pitch, the listener's gain and stops reach the sound card as asked. The writer is
// chosen by a config file named in ALSOFT_CONF, which OpenAL reads once per process:
// this program holds nothing else, and every test writes to the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/openal_audio_output.h"
#include "platform/audio/wave_measure.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadWave;
using testing::Wave;

// One stretch of sound between silences: its loudness and its frequency.
struct Burst {
  // The time from the first to the last loud sample; the other two values are measured in the
  // middle part alone.
  double seconds;
  double peak;
  double frequency;
};

std::vector<Burst> Bursts(const Wave& wave) {
  std::vector<Burst> bursts;
  const std::size_t gap = static_cast<std::size_t>(wave.rate / 50);  // 20 ms of silence ends a burst
  const std::vector<float> s = wave.Channel(0);
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::abs(s[i]) < 0.01f) ++i;
    if (i == s.size()) break;
    const std::size_t start = i;
    std::size_t last = i;
    while (i < s.size() && i - last < gap) {
      if (std::abs(s[i]) >= 0.01f) last = i;
      ++i;
    }
    // Measure the middle, away from the ramps at the edges.
    const std::size_t length = last - start + 1;
    const std::size_t from = start + length / 10;
    const std::size_t to = last - length / 10;
    double peak = 0;
    int crossings = 0;
    for (std::size_t k = from; k < to; ++k) {
      peak = std::max(peak, static_cast<double>(std::abs(s[k])));
      if ((s[k] < 0) != (s[k + 1] < 0)) ++crossings;
    }
    const double middle = static_cast<double>(to - from) / wave.rate;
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

// One device, opened and closed by each test; the file is whole once it is closed.
class OpenALWave : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("torre-openal-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << (dir / "out.wav").string()
                                       << "\n";
    ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }

  void SetUp() override {
    std::string error;
    output = OpenALAudioOutput::Open(&error);
    if (!output) GTEST_SKIP() << "OpenAL cannot open even its wave writer: " << error;
  }

  // Closes the device and reads back what it wrote. `starved` tells whether the machine
  // kept the feeder thread from the queue long enough for the stream to run dry: a gap
  // no fade can mend, and not what these tests measure.
  Wave Recorded() {
    starved = output->queuedBlocks() > OpenALAudioOutput::kBlocks;
    output.reset();
    std::optional<Wave> wave = ReadWave(dir / "out.wav");
    EXPECT_TRUE(wave.has_value());
    return wave.value_or(Wave{});
  }

  static std::shared_ptr<const AudioClip> Tone(double frequency, double seconds, int rate = 48000) {
    std::vector<float> tone(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < tone.size(); ++i) {
      tone[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
    }
    return std::make_shared<AudioClip>("tone", std::move(tone), 1, rate);
  }

  static inline fs::path dir;
  std::unique_ptr<OpenALAudioOutput> output;
  bool starved = false;
};

TEST_F(OpenALWave, LevelPitchAndListenerGainReachTheMix) {
  // 0.3 s of A (440 Hz) at half scale, at another rate than the mixer's.
  const auto clip = Tone(440, 0.3);
  const VoiceId plain = output->StartVoice(clip, {1, 1, false});
  ASSERT_NE(plain, 0u);
  ASSERT_TRUE(WaitUntilDone(*output, plain));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  output->SetListenerGain(0.5f);
  const VoiceId raised = output->StartVoice(clip, {1, 2, false});
  ASSERT_TRUE(WaitUntilDone(*output, raised));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  output->Advance(0);

  const Wave wave = Recorded();
  if (starved) GTEST_SKIP() << "the machine held the feeder thread off until the stream ran dry";
  ASSERT_EQ(wave.channels, 2);
  const std::vector<Burst> bursts = Bursts(wave);
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_NEAR(bursts[0].peak, 0.5, 0.01) << "a clip at gain 1 comes out at its own level";
  EXPECT_NEAR(bursts[0].frequency, 440, 440 * 0.02);
  EXPECT_NEAR(bursts[1].frequency / bursts[0].frequency, 2, 0.04);
  EXPECT_NEAR(bursts[1].peak / bursts[0].peak, 0.5, 0.03);
  EXPECT_NEAR(bursts[1].seconds / bursts[0].seconds, 0.5, 0.05);
  EXPECT_EQ(wave.Channel(0), wave.Channel(1)) << "a mono clip is the same on both sides";
}

// A low tone at half scale cut mid-wave, or turned down in one step, is a click; a
// stop and a volume change are heard as a short fade instead.
TEST_F(OpenALWave, StopsAndVolumeChangesFadeInsteadOfClicking) {
  const auto clip = Tone(110, 1.0);
  const VoiceId stopped = output->StartVoice(clip, {1, 1, false});
  ASSERT_NE(stopped, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(153));
  output->StopVoice(stopped);
  EXPECT_FALSE(output->IsVoicePlaying(stopped)) << "stopped at once, as far as the game can tell";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const VoiceId turned = output->StartVoice(clip, {1, 1, false});
  std::this_thread::sleep_for(std::chrono::milliseconds(127));
  output->SetListenerGain(0.4f);
  std::this_thread::sleep_for(std::chrono::milliseconds(61));
  output->UpdateVoice(turned, {0.25f, 1, false});
  std::this_thread::sleep_for(std::chrono::milliseconds(97));
  output->StopVoice(turned);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));

  const Wave wave = Recorded();
  if (starved) GTEST_SKIP() << "the machine held the feeder thread off until the stream ran dry";
  const std::vector<Burst> bursts = Bursts(wave);
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_LT(bursts[0].seconds, 0.5) << "the stop shortened the tone";
  EXPECT_LT(bursts[1].seconds, 0.5);
  std::vector<double> where;
  EXPECT_EQ(testing::CountClicks(wave.Channel(0), wave.rate, &where), 0)
      << "first at " << (where.empty() ? 0.0 : where.front()) << " s";
}

// Closing the device mid-sound (quitting the game) lets a fade out reach it first: what
// the card plays after the file's last sample is silence.
TEST_F(OpenALWave, ClosingTheDeviceFadesOutWhatStillSounds) {
  const VoiceId voice = output->StartVoice(Tone(110, 2.0), {1, 1, false});
  ASSERT_NE(voice, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  const Wave wave = Recorded();
  if (starved) GTEST_SKIP() << "the machine held the feeder thread off until the stream ran dry";
  std::vector<float> heard = wave.Channel(0);
  ASSERT_FALSE(heard.empty());
  heard.push_back(0);
  std::vector<double> where;
  EXPECT_EQ(testing::CountClicks(heard, wave.rate, &where), 0) << "first at " << (where.empty() ? 0 : where[0]) << " s";
  EXPECT_GT(Bursts(wave).front().seconds, 0.15) << "the tone was heard until the close";
}

}  // namespace
}  // namespace platform
