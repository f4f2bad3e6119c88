// OpenAL reads its configuration once per process: this set-up has a program of its own.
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

// The ALSA back end on a machine without a sound card writes about ten lines of its
// own; the player sees one.
TEST(OpenALAudioOutput, WithoutASoundCardThePlayerSeesOneLine) {
  namespace fs = std::filesystem;
  const fs::path conf = fs::temp_directory_path() / ("torre-openal-alsa-" + std::to_string(::getpid()) + ".conf");
  std::ofstream(conf) << "[general]\ndrivers=alsa\n";
  ::setenv("ALSOFT_CONF", conf.c_str(), 1);
  ::testing::internal::CaptureStderr();
  const auto output = OpenDefaultAudioOutput();
  const std::string err = ::testing::internal::GetCapturedStderr();
  fs::remove(conf);
  if (!dynamic_cast<NullAudioOutput*>(output.get())) GTEST_SKIP() << "this machine has a sound card";
  EXPECT_EQ(err, "no sound device: playing silently\n");
}

}  // namespace
}  // namespace platform
