// Replays watched in a window: the picture is the recorded game's, in a window of any shape
// and sample count (offscreen, and under Xvfb with its multisampled visual), and the
// designer's controls (speed, pause, step, skipping ahead to an attempt) never change the
// run: its checks still match and it ends with the same lines and saves.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <regex>
#include <string>
#include <vector>

#include "interop/subprocess.h"
#include "platform/storage/temp_dir.h"
#include "replay/data_snapshot.h"

namespace {

using torre::testing::ProcessResult;

// The sanitizers' settings of the window programs (see replay_process_test.cpp).
const std::vector<std::string> kWindowEnv = {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0",
                                             TORRE_GL_TSAN_OPTIONS};

ProcessResult Spawn(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
  args.insert(args.begin(), {"timeout", "240"});
  if (!env.empty()) {
    args.insert(args.begin(), env.begin(), env.end());
    args.insert(args.begin(), "env");
  }
  return torre::testing::RunProcess(args);
}

// torre in a private Xvfb whose screen is `screen` (as "450x1000"); its GL visuals are
// multisampled, so the game's window gets the 4x it asks for.
ProcessResult UnderXvfb(const std::string& screen, std::vector<std::string> args) {
  args.insert(args.begin(), {"xvfb-run", "-a", "-s", "-screen 0 " + screen + "x24 -nolisten tcp", "env",
                             "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0", TORRE_GL_TSAN_OPTIONS, TORRE_EXE});
  return Spawn(args);
}

bool HaveXvfb() {
  return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

struct Png {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  [[nodiscard]] glm::vec3 At(int x, int y) const {  // from the top left
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

Png LoadPng(const std::filesystem::path& path) {
  Png png;
  int channels = 0;
  if (unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4)) {
    png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
  }
  return png;
}

// How far `a`, within `rect` (x, y, width, height from the top left), is from all of `b`
// scaled onto that rect: the mean over the pixels of the largest channel difference.
float MeanApart(const Png& a, glm::ivec4 rect, const Png& b) {
  double sum = 0;
  for (int y = 0; y < rect.w; ++y) {
    for (int x = 0; x < rect.z; ++x) {
      const glm::vec3 d = glm::abs(a.At(rect.x + x, rect.y + y) - b.At(x * b.width / rect.z, y * b.height / rect.w));
      sum += std::max({d.x, d.y, d.z});
    }
  }
  return static_cast<float>(sum / (static_cast<double>(rect.z) * rect.w));
}

// The share of the pixels in `rect` that are black.
float BlackShare(const Png& png, glm::ivec4 rect) {
  int black = 0;
  for (int y = rect.y; y < rect.y + rect.w; ++y) {
    for (int x = rect.x; x < rect.x + rect.z; ++x) black += png.At(x, y) == glm::vec3(0.0f);
  }
  return static_cast<float>(black) / (static_cast<float>(rect.z) * rect.w);
}

bool Matched(const ProcessResult& run) {
  return run.exitCode == 0 && run.err.find("the replay matched its recording") != std::string::npos;
}

class ReplayInAWindow : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
  std::string Folder(const std::string& name) const { return Path("data-" + name); }
  // The driver's counts: "presented P, presented while skipping S, frames skipped K".
  static std::vector<int> DriverCounts(const std::string& err) {
    std::smatch m;
    if (!std::regex_search(
            err, m, std::regex("driver: presented (\\d+), presented while skipping (\\d+), frames skipped (\\d+)"))) {
      return {};
    }
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
  }

  torre::testing::TempDir dir;
};

}  // namespace

// A run recorded in a window replays in a window to the very picture it showed; a headless
// run (a larger screen) replays to the same picture offscreen, in a multisampled window,
// and fitted between bars into a window of another shape.
TEST_F(ReplayInAWindow, ThePictureIsTheRecordedGamesInAnyWindow) {
  const ProcessResult recorded =
      Spawn({TORRE_EXE, "--autoplay", "--seed", "4", "--frames", "300", "--screenshot", Path("recorded.png"),
             "--data-dir", Folder("recorded"), "--record", Path("window.rec")},
            kWindowEnv);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const ProcessResult replayed =
      Spawn({TORRE_EXE, "--replay", Path("window.rec"), "--screenshot", Path("replayed.png")}, kWindowEnv);
  ASSERT_TRUE(Matched(replayed)) << replayed.err;
  const Png recordedPicture = LoadPng(Path("recorded.png"));
  const Png replayedPicture = LoadPng(Path("replayed.png"));
  ASSERT_EQ(replayedPicture.width, 540);
  ASSERT_EQ(replayedPicture.height, 960);
  EXPECT_LT(MeanApart(replayedPicture, {0, 0, 540, 960}, recordedPicture), 1.0f) << "the frame the recording showed";
  EXPECT_LT(BlackShare(recordedPicture, {0, 0, 540, 960}), 0.01f);

  ASSERT_EQ(Spawn({TORRE_EXE, "--headless", "--autoplay", "--seed", "4", "--frames", "360", "--data-dir",
                   Folder("headless"), "--record", Path("headless.rec")})
                .exitCode,
            0);
  const ProcessResult offscreen =
      Spawn({TORRE_EXE, "--replay", Path("headless.rec"), "--screenshot", Path("offscreen.png")}, kWindowEnv);
  ASSERT_TRUE(Matched(offscreen)) << offscreen.err;
  const Png scaled = LoadPng(Path("offscreen.png"));
  ASSERT_EQ(scaled.width, 540) << "the recorded 1080x1920, scaled into the window";
  ASSERT_EQ(scaled.height, 960);
  EXPECT_LT(BlackShare(scaled, {0, 0, 540, 960}), 0.01f) << "the game, not a black window";

  if (!HaveXvfb()) GTEST_SKIP() << "no xvfb-run: the multisampled windows are not tried";
  const ProcessResult multisampled =
      UnderXvfb("1280x1024", {"--replay", Path("headless.rec"), "--screenshot", Path("x11.png")});
  ASSERT_TRUE(Matched(multisampled)) << multisampled.err;
  const Png x11 = LoadPng(Path("x11.png"));
  ASSERT_EQ(x11.width, 540);
  ASSERT_EQ(x11.height, 960);
  EXPECT_LT(MeanApart(x11, {0, 0, 540, 960}, scaled), 1.0f) << "the same picture in a multisampled window";

  // A 9:20 phone shape: the 9:16 picture 450x800, with 100 black rows above and below.
  const ProcessResult phone =
      UnderXvfb("450x1000", {"--fullscreen", "--replay", Path("headless.rec"), "--screenshot", Path("phone.png")});
  ASSERT_TRUE(Matched(phone)) << phone.err;
  const Png tall = LoadPng(Path("phone.png"));
  ASSERT_EQ(tall.width, 450);
  ASSERT_EQ(tall.height, 1000);
  EXPECT_EQ(BlackShare(tall, {0, 0, 450, 99}), 1.0f);
  EXPECT_EQ(BlackShare(tall, {0, 901, 450, 99}), 1.0f);
  EXPECT_LT(BlackShare(tall, {0, 101, 450, 798}), 0.01f);
  EXPECT_LT(MeanApart(tall, {0, 100, 450, 800}, scaled), 6.0f) << "the same picture, smaller";
}

// Faster, slower, paused and stepped: the checks match all the way and the run ends with
// the lines and the saves a plain replay ends with.
TEST_F(ReplayInAWindow, SpeedPauseAndStepNeverChangeTheRun) {
  ASSERT_EQ(Spawn({TORRE_EXE, "--autoplay", "--seed", "4", "--frames", "300", "--data-dir", Folder("recorded"),
                   "--record", Path("window.rec")},
                  kWindowEnv)
                .exitCode,
            0);
  const ProcessResult plain =
      Spawn({TORRE_EXE, "--replay", Path("window.rec"), "--data-dir", Folder("plain")}, kWindowEnv);
  ASSERT_TRUE(Matched(plain)) << plain.err;
  // 4x, then 1/4x, paused and stepped three frames, played on, then 16x to the end.
  const std::string keys =
      "20:plus,20:plus,40:minus,40:minus,40:minus,40:minus,60:space,70:right,71:right,72:right,80:space,"
      "100:plus,100:plus,100:plus,100:plus,100:plus,100:plus,100:plus";
  const ProcessResult played =
      Spawn({TORRE_REPLAY_KEYS, keys, "--replay", Path("window.rec"), "--data-dir", Folder("keys")}, kWindowEnv);
  EXPECT_TRUE(Matched(played)) << played.err;
  EXPECT_EQ(played.out, plain.out);
  const auto saves = torre::replay::TakeSnapshot(Folder("recorded"));
  EXPECT_TRUE(saves == torre::replay::TakeSnapshot(Folder("keys")));
  const std::vector<int> counts = DriverCounts(played.err);
  ASSERT_EQ(counts.size(), 3u) << played.err;
  EXPECT_LT(counts[0], 150) << "at 16x most of the 300 frames were never shown";
}

// --replay-from-attempt runs the attempts before undrawn (the window shown again only
// now and then, to say how far it got), then plays that one: the run still matches.
TEST_F(ReplayInAWindow, SkippingAheadToAnAttemptDrawsNoneOfTheOnesBefore) {
  const ProcessResult recorded = Spawn({TORRE_EXE, "--headless", "--autoplay", "--seed", "4", "--attempts", "2",
                                        "--data-dir", Folder("recorded"), "--record", Path("two.rec")});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  // 16x from the start: it takes effect at the attempt.
  const ProcessResult skipped = Spawn({TORRE_REPLAY_KEYS, "0:plus,0:plus,0:plus,0:plus", "--replay", Path("two.rec"),
                                       "--replay-from-attempt", "2", "--data-dir", Folder("skipped")},
                                      kWindowEnv);
  EXPECT_TRUE(Matched(skipped)) << skipped.err;
  EXPECT_EQ(skipped.out, recorded.out) << "both attempts' lines, the skipped one's too";
  EXPECT_TRUE(torre::replay::TakeSnapshot(Folder("recorded")) == torre::replay::TakeSnapshot(Folder("skipped")));
  const std::vector<int> counts = DriverCounts(skipped.err);
  ASSERT_EQ(counts.size(), 3u) << skipped.err;
  EXPECT_GT(counts[2], 600) << "the first attempt's frames were run";
  EXPECT_LT(counts[1], counts[2] / 10) << "and not drawn";
}

TEST_F(ReplayInAWindow, AnAttemptTheRecordingNeverReachedIsSaid) {
  ASSERT_EQ(Spawn({TORRE_EXE, "--headless", "--autoplay", "--seed", "4", "--frames", "200", "--data-dir",
                   Folder("short"), "--record", Path("short.rec")})
                .exitCode,
            0);
  const ProcessResult never =
      Spawn({TORRE_EXE, "--replay", Path("short.rec"), "--replay-from-attempt", "3"}, kWindowEnv);
  EXPECT_EQ(never.exitCode, 1) << never.err;
  EXPECT_NE(never.err.find("torre: the replay ended before attempt 3 began\n"), std::string::npos) << never.err;
  EXPECT_NE(never.err.find("the replay matched its recording, 200 frames"), std::string::npos) << never.err;

  ASSERT_EQ(Spawn({TORRE_EXE, "--headless", "--autoplay", "--seed", "4", "--attempts", "1", "--data-dir", Folder("one"),
                   "--record", Path("one.rec")})
                .exitCode,
            0);
  const ProcessResult beyond =
      Spawn({TORRE_EXE, "--replay", Path("one.rec"), "--replay-from-attempt", "2"}, kWindowEnv);
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_EQ(beyond.err,
            "torre: " + Path("one.rec") + ": --replay-from-attempt 2: the run was recorded with --attempts 1\n");
}
