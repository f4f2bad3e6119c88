// The bot ends every attempt: a ball hopping on one spot faster than the bot's reaction
// time (as it did on the second chance's landing ring) once held the bot still for ever.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "interop/subprocess.h"
#include "platform/storage/temp_dir.h"
#include "save_edit.h"

namespace torre {
namespace {

TEST(AutoplayBot, EndsTheAttemptThatHoppedOnTheLandingRingAfterASecondChance) {
  const testing::TempDir dir;
  const std::string data = dir.path().string();
  ASSERT_EQ(testing::RunProcess({TORRE_EXE, "--headless", "--frames", "1", "--data-dir", data}).exitCode, 0);
  tools::SetGameDataMembers(dir.path() / "game_data.dat", {"level=32", "estrellas=0"});
  const auto run = testing::RunProcess({TORRE_EXE, "--headless", "--autoplay", "--attempts", "1", "--seed", "7",
                                        "--bot-reaction", "0.45", "--bot-aim-error", "14", "--data-dir", data});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto line = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
  EXPECT_TRUE(line["secondChance"].get<bool>()) << "the run no longer reaches the second chance: " << run.out;
  EXPECT_NE(line["outcome"], "abandoned") << run.out;
  EXPECT_LT(line["seconds"].get<double>(), 300) << run.out;
}

}  // namespace
}  // namespace torre
