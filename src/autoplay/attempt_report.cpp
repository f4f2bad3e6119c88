/*
 * Fills one AttemptRecord from the live run state and hands it to the sink. A scene unload and
 * Finish both look the run up afresh and go through Report, which advances the attempt count and
 * the time mark that the next record is measured from. Without a run to read, neither changes and
 * the sink is not called.
 */
#include "autoplay/attempt_report.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "autoplay/autoplay_bot.h"
#include "game/player_collision.h"
#include "game/run_host.h"
#include "game/score.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "progress/counters.h"
#include "progress/data.h"

namespace torre {

std::string AttemptRecord::ToJson() const {
  // ordered_json keeps the keys in the order they are set here; the plain json type would sort
  // them by name.
  nlohmann::ordered_json line;
  line["attempt"] = attempt;
  line["level"] = level;
  line["kind"] = kind;
  line["total"] = total;
  line["outcome"] = outcome;
  line["score"] = score;
  line["passed"] = passed;
  line["platforms"] = passed;
  line["coins"] = coins;
  line["stars"] = stars;
  line["secondChance"] = secondChance;
  // Rounds to hundredths: 12.346 becomes 1234.6, then 1235, then 12.35.
  line["seconds"] = std::round(seconds * 100) / 100;
  line["coinStars"] = coinStars;
  return line.dump();
}

namespace {

const RunState* FindRun() {
  const RunHost* host = RunHostOf(FindRunController());
  return host ? &host->Run() : nullptr;
}

}  // namespace

void AttemptReport::SceneUnloading() {
  if (const RunState* run = FindRun()) Report(*run);
}

void AttemptReport::Finish() {
  if (const RunState* run = FindRun()) Report(*run);
}

void AttemptReport::Report(const RunState& run) {
  AttemptRecord record;
  record.attempt = ++attempts_;
  const bool dead = run.playerCollision && run.playerCollision->isDead;
  // Death wins over gameEnded, so a run with both set pays no coinStars.
  const bool complete = run.gameEnded && !dead;
  record.level = run.towerLevel;
  record.kind = run.isNivelBonus ? "bonus" : run.isNivelFacil ? "easy" : "normal";
  record.total = run.totalPlataformas;
  const platform::GameObject* bot = platform::GameObject::Find(AutoplayBot::kObjectName);
  const AutoplayBot* player = bot ? bot->GetComponent<AutoplayBot>() : nullptr;
  // The first match wins: a bot that gave up reports "abandoned" even if the ball is dead.
  record.outcome = player && player->gaveUp() ? "abandoned" : complete ? "complete" : dead ? "dead" : "quit";
  if (run.scoreUI) {
    if (const auto* score = run.scoreUI->gameObject()->GetComponent<Score>()) record.score = score->GetScore();
  }
  record.passed = run.plataformasPasadas;
  record.coins = run.monedasAgarradas;
  record.stars = Data::estrellas;
  // Coins pay only for a completed level (a bonus level pays its value even for none).
  if (complete) record.coinStars = std::max(0, SaturatingMultiply(run.monedasAgarradas, run.valorMoneda));
  record.secondChance = run.usoSegundaChance;
  // Reports at 40 s and 65 s give 40 and 25.
  record.seconds = platform::Time::time() - lastEnd_;
  lastEnd_ = platform::Time::time();
  sink_(record);
}

}  // namespace torre
