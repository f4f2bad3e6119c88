// What recording a run and replaying it cost per frame: the same seeded bot run played
// plainly, recorded, and replayed from that recording (the bot's own touches dropped),
// each best of three; the figures are the differences from the plain run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>

#include "figures.h"
#include "headless_game.h"
#include "platform/core/log.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Mode { Plain, Record, Replay };

// Microseconds per frame of `frames` frames from the game's start, and the recording
// made on the way (Record) or checked (Replay).
double MicrosPerFrame(Mode mode, int frames, torre::replay::Replay& recording) {
  bench::HeadlessGame game(1, true, "torre-bench-replay");
  std::optional<torre::replay::ReplayRecorder> recorder;
  std::optional<torre::replay::ReplayPlayer> player;
  torre::replay::RunTape* tape = nullptr;
  if (mode == Mode::Record) tape = &recorder.emplace(*game.engine, torre::replay::Replay{});
  if (mode == Mode::Replay) tape = &player.emplace(*game.engine, recording);
  const float step = game.loop->frameSeconds();
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    game.loop->RunFrame(tape ? tape->BeginFrame(step) : step);
    game.services->ads.Flush();
  }
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
  if (recorder) recording = recorder->Take();
  if (player && player->divergedAt()) std::fprintf(stderr, "replay bench: %s\n", player->DivergenceMessage().c_str());
  return micros;
}

const bench::Scenario replay("replay", [](bool quick) {
  platform::Debug::SetLogEnabled(false);
  const int frames = quick ? 2000 : 12000;
  torre::replay::Replay recording;
  double best[3] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                    std::numeric_limits<double>::infinity()};
  for (int round = 0; round < 3; ++round) {
    for (const Mode mode : {Mode::Plain, Mode::Record, Mode::Replay}) {
      const auto i = static_cast<std::size_t>(mode);
      best[i] = std::min(best[i], MicrosPerFrame(mode, frames, recording));
    }
  }
  bench::ReportFigure("frame_plain_us", best[0], "us");
  bench::ReportFigure("record_overhead_us", best[1] - best[0], "us");
  bench::ReportFigure("replay_overhead_us", best[2] - best[0], "us");
});

}  // namespace
