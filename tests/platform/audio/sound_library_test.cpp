/*
 * Checks the generated sound effects as raw samples, without a mixer or a device: first the whole
 * set against a table of names and lengths, then that asking for a sound twice gives equal data.
 */
#include "platform/audio/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

TEST(SoundLibrary, EverySoundIsAudibleInRangeAndStartsAndEndsInSilence) {
  struct Expected {
    const char* name;
    float minLength;
    float maxLength;
  };
  const SoundLibrary sounds = SoundLibrary::Generate();
  // Matched to all() by index, so a new or moved sound needs its row in the same place. Lengths
  // are in seconds.
  const Expected expected[] = {
      {"Bounce", 0.1f, 0.15f},       {"Click", 0.03f, 0.1f},        {"Wind", 1.9f, 2.1f},
      {"CoinPickup", 0.2f, 0.5f},    {"CoinsLost", 0.25f, 0.6f},    {"CoinsWon", 0.3f, 0.8f},
      {"LevelComplete", 0.8f, 1.2f}, {"ButtonClick", 0.02f, 0.06f}, {"AchievementChime", 0.6f, 1.5f}};
  const auto clips = sounds.all();
  // Fatal on purpose: the loop indexes the table by clip number.
  ASSERT_EQ(clips.size(), std::size(expected));
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const AudioClip& clip = *clips[i];
    SCOPED_TRACE(clip.name());
    EXPECT_EQ(clip.name(), expected[i].name);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_GE(clip.length(), expected[i].minLength);
    EXPECT_LE(clip.length(), expected[i].maxLength);
    const std::vector<float>& s = clip.data();
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.5f) << "a single sound leaves room for the others";
    // A clip that began or ended away from zero would jump from or to silence, heard as a click.
    EXPECT_LT(std::abs(s.front()), 1e-3f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
  }
}

TEST(SoundLibrary, IsTheSameOnEveryRun) {
  EXPECT_EQ(SoundLibrary::CoinsWon()->data(), SoundLibrary::CoinsWon()->data());
  EXPECT_EQ(SoundLibrary::Wind()->data(), SoundLibrary::Wind()->data());
}

}  // namespace
}  // namespace platform
