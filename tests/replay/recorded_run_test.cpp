// The hash of a known run, held here: any change to the random sequence, the order of
// draws, the physics or the rules shows as a different number. The run is scripted
// (a tap and a few drags), not the bot, so tuning the bot changes nothing here.
#include <gtest/gtest.h>

#include "e2e/game_fixture.h"
#include "platform/core/random.h"
#include "replay/replay_recorder.h"
#include "replay/state_hasher.h"

namespace {

class RecordedRun : public testing_support::GameTest {
 protected:
  // Slides the finger from the centre by `dx` pixels over `frames` frames, then lifts it.
  void Slide(float dx, int frames) {
    const glm::vec2 from = Centre();
    loop->Press(from);
    PlayFrames(1);
    for (int i = 1; i <= frames; ++i) {
      loop->MoveTo(from + glm::vec2(dx * static_cast<float>(i) / static_cast<float>(frames), 0));
      PlayFrames(1);
    }
    loop->Release();
    PlayFrames(1);
  }
};

TEST_F(RecordedRun, AFixedSeedAndScriptedInputGiveTheHashOnRecord) {
  platform::Random::InitState(20261225);
  torre::replay::ReplayRecorder recorder(*engine, {});
  Boot();
  ASSERT_FALSE(HasFatalFailure());
  TapAt(Centre());  // the run starts
  for (const float dx : {-180.0f, 260.0f, -90.0f, 400.0f, -320.0f, 150.0f}) {
    Slide(dx, 12);
    Play(1.5);
  }
  const torre::replay::Replay run = recorder.Take();
  EXPECT_GT(gm().saltosHechos + gm().plataformasPasadas, 3) << "the script plays, not just waits";
  ASSERT_EQ(run.checks.size(), run.frames / torre::replay::kHashInterval);
  torre::replay::Hasher all;
  for (const auto& check : run.checks) all.Add(check.hash);
  // A deliberate change of the game's rules or draws changes this number: update it then.
  EXPECT_EQ(all.value(), 0x6bf278570343c91bull) << std::hex << "this build's hash: 0x" << all.value();
}

}  // namespace
