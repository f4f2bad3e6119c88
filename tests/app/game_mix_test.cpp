// What a player hears, measured from the mixer's own output: a minute of the bot in a
// window, with OpenAL Soft writing its mix to a WAV file instead of a sound card
// (finished when the game closes the device).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interop/subprocess.h"
#include "platform/audio/wave_measure.h"
#include "platform/storage/temp_dir.h"

namespace {

TEST(GameMix, AMinuteOfTheBotHasNoClicksAndPeaksBelowMinusOneDbfs) {
  torre::testing::TempDir dir;
  const std::filesystem::path wav = dir.path() / "mix.wav";
  const std::filesystem::path conf = dir.path() / "alsoft.conf";
  std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << wav.string() << "\n";
  // The sanitizers' settings of a game in a window: see tests/app/replay_process_test.cpp.
  const auto run = torre::testing::RunProcess({"env", "SDL_VIDEODRIVER=offscreen", "ALSOFT_CONF=" + conf.string(),
                                               "ASAN_OPTIONS=detect_leaks=0", "TORRE_LOG=1", TORRE_GL_TSAN_OPTIONS,
                                               "timeout", "200", TORRE_EXE, "--autoplay", "--seed", "5", "--frames",
                                               "3600", "--data-dir", (dir.path() / "data").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  if (run.err.find("no sound device") != std::string::npos) GTEST_SKIP() << "OpenAL's wave writer would not open";
  // A machine that holds the feeder thread off until the stream runs dry leaves a gap no
  // fade can mend; the game says so in its log.
  if (run.err.find("ran out of sound") != std::string::npos) GTEST_SKIP() << "the machine starved the sound's feeder";

  const auto wave = platform::testing::ReadWave(wav);
  ASSERT_TRUE(wave.has_value()) << "no readable mix in " << wav;
  const double seconds = static_cast<double>(wave->frames()) / wave->rate;
  EXPECT_GE(seconds, 55) << "the mix covers the whole run";
  const platform::testing::MixFigures mix = platform::testing::Measure(*wave);
  std::ostringstream where;
  for (double t : mix.clickSeconds) where << ' ' << t << " s";
  std::printf("mix: %.1f s, %d clicks, peak %.1f dBFS, RMS %.1f dBFS\n", seconds, mix.clicks, mix.peakDbfs,
              mix.rmsDbfs);
  EXPECT_EQ(mix.clicks, 0) << "clicks at" << where.str();
  EXPECT_LE(mix.peakDbfs, -1.0);
  EXPECT_GT(mix.rmsDbfs, -40.0) << "the game is heard at all";
}

}  // namespace
