// --record and --replay as a player uses them: a recorded run plays back to the same
// lines and saves, headless and from a window; files that cannot be played, a changed
// data folder and a run that parts ways are each told in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "interop/subprocess.h"
#include "platform/storage/temp_dir.h"
#include "replay/data_snapshot.h"
#include "replay/replay_file.h"

namespace {

using torre::testing::ProcessResult;

ProcessResult Torre(std::vector<std::string> args, bool window = false) {
  args.insert(args.begin(), TORRE_EXE);
  args.insert(args.begin(), {"timeout", "120"});
  // The sanitizers' settings of the window test programs: the GL driver, unloaded at
  // exit, leaves allocations LeakSanitizer cannot name, and Mesa's software renderer
  // is not built for ThreadSanitizer (memory errors and the game's races still count).
  if (window) {
    args.insert(args.begin(),
                {"env", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", TORRE_GL_TSAN_OPTIONS});
  }
  return torre::testing::RunProcess(args);
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class ReplayProcess : public ::testing::Test {
 protected:
  // A bot's run of a few attempts, recorded; its own data folder keeps what it saved.
  void Record() {
    recorded = Torre({"--headless", "--autoplay", "--attempts", "4", "--seed", "9", "--ads", "flaky", "--data-dir",
                      (dir.path() / "recorded").string(), "--record", file.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_EQ(Lines(recorded.out), 4);
  }
  ProcessResult Replay(const std::filesystem::path& replayFile, const std::string& folder) {
    return Torre({"--headless", "--replay", replayFile.string(), "--data-dir", (dir.path() / folder).string()});
  }
  // The recording, changed by `edit` and written beside it as `name`.
  std::filesystem::path Edited(const std::function<void(torre::replay::Replay&)>& edit,
                               const std::string& name = "edited.torrereplay") {
    torre::replay::Replay replay = torre::replay::ReadReplayFile(file);
    edit(replay);
    const std::filesystem::path edited = dir.path() / name;
    torre::replay::WriteReplayFile(edited, replay);
    return edited;
  }

  torre::testing::TempDir dir;
  std::filesystem::path file = dir.path() / "run.torrereplay";
  ProcessResult recorded;
};

}  // namespace

TEST_F(ReplayProcess, ARecordedRunReplaysToTheSameLinesAndSaves) {
  Record();
  ASSERT_FALSE(HasFatalFailure());
  const ProcessResult replayed = Replay(file, "replayed");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out);
  EXPECT_EQ(Lines(replayed.err), 1) << replayed.err;
  EXPECT_NE(replayed.err.find("the replay matched its recording"), std::string::npos) << replayed.err;
  const auto saves = torre::replay::TakeSnapshot(dir.path() / "recorded");
  EXPECT_EQ(saves.files.size(), torre::replay::kSaveFileNames.size());
  EXPECT_TRUE(saves == torre::replay::TakeSnapshot(dir.path() / "replayed")) << "the same saves, byte for byte";

  // Without --data-dir the replay plays in a folder of its own, never the player's.
  const ProcessResult elsewhere = Torre({"--headless", "--replay", file.string()});
  EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
  EXPECT_EQ(elsewhere.out, recorded.out);
}

TEST_F(ReplayProcess, FilesItCannotPlayAndAChangedDataFolderAreRefusedInOneLine) {
  Record();
  ASSERT_FALSE(HasFatalFailure());
  const std::string whole = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const auto written = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    return dir.path() / name;
  };
  std::string flipped = whole;
  flipped[whole.size() / 2] ^= 0x01;
  struct Case {
    std::filesystem::path file;
    std::string folder;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           {written("cut.torrereplay", whole.substr(0, whole.size() / 2)), "a", "truncated"},
           {written("flipped.torrereplay", flipped), "b", "corrupted (checksum mismatch)"},
           {written("notes.txt", "a shopping list\n"), "c", "not a Torre replay"},
           {Edited([](torre::replay::Replay& r) { r.gameVersion = "0.0.1"; }), "d",
            "recorded by torre 0.0.1; this is torre"},
           // A terminal's escape and a 10 MB line, shown escaped and cut.
           {Edited([](torre::replay::Replay& r) { r.gameVersion = "\x1b]2;0.1.0\a" + std::string(10 << 20, '9'); },
                   "escape.torrereplay"),
            "e", "recorded by torre \\x1b]2;0.1.0\\x079999"},
           // Hours of frames claimed by a file whose hashes cover seconds: refused, not played.
           {Edited([](torre::replay::Replay& r) { r.frames = std::numeric_limits<std::int32_t>::max(); },
                   "hours.torrereplay"),
            "f", "corrupted (a run of 2147483647 frames, of which its state hashes cover"},
           // The recording's own folder has moved on since the run began.
           {file, "recorded", "holds other saves than the replay began with (game_data.dat differs)"},
       }) {
    const ProcessResult run = Replay(c.file, c.folder);
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_EQ(run.out, "") << c.says;
    EXPECT_EQ(Lines(run.err), 1) << run.err.substr(0, 300);
    EXPECT_LT(run.err.size(), 400u) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err.substr(0, 300);
  }
  // A recording that could not be written is told before the run, not after it.
  const ProcessResult intoAFolder = Torre({"--headless", "--frames", "5", "--record", dir.path().string()});
  EXPECT_EQ(intoAFolder.exitCode, 2);
  EXPECT_EQ(intoAFolder.err, "torre: --record: " + dir.path().string() + " is a folder\n");
}

TEST_F(ReplayProcess, AReplayMissingOneInputEventSaysWhereItPartedWays) {
  Record();
  ASSERT_FALSE(HasFatalFailure());
  std::uint32_t removedFrame = 0;
  const auto edited = Edited([&](torre::replay::Replay& r) {
    // A finger going down: without it the moves that follow turn nothing. (One move of a
    // steady slide can go missing without a trace: the next one puts the finger where
    // it would have been.)
    std::vector<std::size_t> inputs;
    for (std::size_t i = 0; i < r.events.size(); ++i) {
      const auto* input = std::get_if<platform::InputEvent>(&r.events[i].what);
      if (input && input->type == platform::InputEvent::Type::FingerDown) inputs.push_back(i);
    }
    ASSERT_GT(inputs.size(), 2u);
    const std::size_t removed = inputs[inputs.size() / 2];
    removedFrame = r.events[removed].frame;
    r.events.erase(r.events.begin() + static_cast<std::ptrdiff_t>(removed));
  });
  const ProcessResult run = Replay(edited, "replayed");
  EXPECT_EQ(run.exitCode, 3) << run.err;
  ASSERT_EQ(Lines(run.err), 1) << run.err;
  const std::string says = "the replay parted ways with the recording at frame ";
  const auto at = run.err.find(says);
  ASSERT_NE(at, std::string::npos) << run.err;
  const std::uint32_t frame = static_cast<std::uint32_t>(std::stoul(run.err.substr(at + says.size())));
  EXPECT_GE(frame, removedFrame) << "nothing differs before the missing event";
  EXPECT_LT(Lines(run.out), Lines(recorded.out)) << "it stopped there";
}

// A whole attempt, recorded one way and played the other: the game plays the same
// whether its frames are drawn or not. Seed 23's first attempt is one the shadow's ray
// cast shapes, and in it the bot takes a second chance, watching a rewarded ad that it
// closes with a tap (in a window; a headless recording's ad closes by itself).
TEST_F(ReplayProcess, AWholeAttemptReplaysExactlyInAWindowAndHeadlessWhereverItWasRecorded) {
  const auto savesOf = [&](const std::string& folder) { return torre::replay::TakeSnapshot(dir.path() / folder); };
  const std::vector<std::string> attempt{"--autoplay", "--seed", "23", "--attempts", "1"};
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), attempt.begin(), attempt.end());
    return more;
  };

  const std::filesystem::path headlessRun = dir.path() / "headless.torrereplay";
  const ProcessResult headless =
      Torre(with({"--headless", "--data-dir", (dir.path() / "headless").string(), "--record", headlessRun.string()}));
  ASSERT_EQ(headless.exitCode, 0) << headless.err;
  ASSERT_EQ(Lines(headless.out), 1);
  // In a window the game takes the recorded screen size and frame times, not the window's.
  const ProcessResult inAWindow =
      Torre({"--replay", headlessRun.string(), "--data-dir", (dir.path() / "in-a-window").string()}, true);
  EXPECT_EQ(inAWindow.exitCode, 0) << inAWindow.err;
  EXPECT_EQ(inAWindow.out, headless.out);
  EXPECT_TRUE(savesOf("in-a-window") == savesOf("headless"));

  // A capture steps 1/60 s a frame, so the recorded attempt is the same on every machine.
  const std::filesystem::path windowRun = dir.path() / "window.torrereplay";
  const ProcessResult window =
      Torre(with({"--frames", "100000", "--screenshot", (dir.path() / "last.png").string(), "--data-dir",
                  (dir.path() / "window").string(), "--record", windowRun.string()}),
            true);
  ASSERT_EQ(window.exitCode, 0) << window.err;
  ASSERT_EQ(Lines(window.out), 1);
  EXPECT_NE(window.out.find("\"secondChance\":true"), std::string::npos) << "the attempt has its ad: " << window.out;
  const ProcessResult replayed = Replay(windowRun, "headless-replay");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(replayed.out, window.out);
  EXPECT_GT(savesOf("window").files.at("game_data.dat").size(), 0u);
  EXPECT_TRUE(savesOf("headless-replay") == savesOf("window"));
}
