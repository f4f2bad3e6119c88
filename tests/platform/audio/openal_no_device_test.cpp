// With no usable device OpenAL gives nothing, and the game goes on silently. The
// device list comes from a config file named in ALSOFT_CONF, read once per process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/null_audio_output.h"
#include "platform/audio/openal_audio_output.h"

namespace platform {
namespace {

TEST(OpenALAudioOutput, WithoutADeviceTheGameFallsBackToSilence) {
  namespace fs = std::filesystem;
  const fs::path conf = fs::temp_directory_path() / ("torre-openal-none-" + std::to_string(::getpid()) + ".conf");
  std::ofstream(conf) << "[general]\ndrivers=no-such-driver\n";
  ::setenv("ALSOFT_CONF", conf.c_str(), 1);

  std::string error;
  EXPECT_EQ(OpenALAudioOutput::Open(&error), nullptr);
  EXPECT_EQ(error, "no audio device could be opened");
  const auto fallback = OpenDefaultAudioOutput();
  EXPECT_NE(dynamic_cast<NullAudioOutput*>(fallback.get()), nullptr);
  fs::remove(conf);
}

}  // namespace
}  // namespace platform
