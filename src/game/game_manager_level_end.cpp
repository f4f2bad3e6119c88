// Level end, death, second chance and restart.
#include <exception>
#include <string>

#include "ball/orbit.h"
#include "ball/orbit_controller.h"
#include "game/game_manager.h"
#include "game/player_collision.h"
#include "game/player_motor.h"
#include "game/score.h"
#include "localisation/strings.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"
#include "progress/achievements_manager.h"
#include "progress/counters.h"
#include "progress/data.h"
#include "store/estrellas_actuales_controller.h"

namespace torre {

using platform::GameObject;
using platform::ui_refs::Show;
using platform::ui_refs::ShowObjectOf;

namespace {

// A missing label, or one without a Score, gives 0, so a run can still end in a scene that has no
// score display.
int ReadScore(const platform::Ref<platform::Text>& label) {
  const Score* score = label ? label->gameObject()->GetComponent<Score>() : nullptr;
  return score ? score->GetScore() : 0;
}

// The run's own counters go into the lifetime ones at every end of a run.
void AddRunCounters(const GameManager& run) {
  CountUp(Data::saltosHechos, run.saltosHechos);
  CountUp(Data::plataformasPasadas, run.plataformasPasadas);
  // The two counts above are summed, but a streak is a record, so the larger one stays: a lifetime
  // best of 12 and a run's 9 leave 12.
  Data::maxPlataformasPasadasSeguidas =
      std::max(Data::maxPlataformasPasadasSeguidas, run.maxPlataformasPasadasSeguidas);
}

}  // namespace

void GameManager::CompleteLevel() {
  const int s = ReadScore(scoreUI);
  // The flag is shared with EndGame, so whichever ending comes first wins. Without it, a second
  // contact with the finish would pay the stars and raise the level again.
  if (gameEnded) return;
  gameEnded = true;
  Show(hudUI, false);
  if (playerOrbit) playerOrbit->SetEnabled(false);
  CameraZoomIn();
  ActualizarProgressBar();
  if (completeScoreUI) completeScoreUI->text = Strings::COMPLETE_SCORE_UI + std::to_string(s);
  Show(completeLevelUI, true);
  SetSkillButtons(false);
  // Each coin is worth valorMoneda stars: 7 coins at 5 add 35. A bonus level with no coins passes
  // the test too, but adds 0.
  if (isNivelBonus || monedasAgarradas > 0) CountUp(Data::estrellas, SaturatingMultiply(monedasAgarradas, valorMoneda));
  Data::previousScore = s;
  // The level goes up before ShowRewards runs, because that text names the level to come:
  // finishing level 7 must show 8.
  CountUp(Data::level);
  AddRunCounters(*this);
  CountUp(Data::levelsSeguidos);
  Data::maxLevelsSeguidos = std::max(Data::maxLevelsSeguidos, Data::levelsSeguidos);
  Data::Save();
  ShowRewards();
  // The next pattern is chosen just before the reload, so it shows from the next scene on.
  Invoke("CambiarColores", restartDelay - 0.1f);
  Invoke("Restart", restartDelay);
}

// What the level brought, with the counters as the finish left them: the challenges
// it completed (paid and shown one by one at the next start) and the level that comes.
void GameManager::ShowRewards() {
  if (winScreen_NextLevelUI)
    winScreen_NextLevelUI->text = Strings::Format(Strings::WIN_SCREEN_UI_NEXT_LEVEL, Data::level);
  if (platform::Text* challenges = winScreen_ChallengesUI.get()) {
    const int completed = AchievementsManager::CountReachedNotCompleted();
    // With nothing completed the whole object is hidden, so the text written next, with its 0, is
    // not seen.
    challenges->gameObject()->SetActive(completed > 0);
    challenges->text = Strings::Format(Strings::WIN_SCREEN_UI_CHALLENGES, completed);
  }
}

// Ends the run in two stages. Up to the first wait it books and saves the death and shows the
// death screen; after that it only looks for an advertisement to back the second chance. A player
// who leaves during the waits therefore loses none of the saved counters.
platform::Routine GameManager::EndGame() {
  const int s = ReadScore(scoreUI);
  if (gameEnded) co_return;
  gameEnded = true;
  Show(hudUI, false);
  if (playerOrbit) playerOrbit->SetEnabled(false);
  CameraZoomIn();
  // The ball is held where it died. usarSegundaChance later replaces this with constraints that
  // leave the vertical axis free.
  if (playerRigidbody) playerRigidbody->SetConstraints(platform::RigidbodyConstraints::FreezeAll);
  // The call both offers the score as the new maximum and tells whether it was one, so its result
  // is kept for the record line below.
  const bool newBest = Data::setMaxScore(s);
  if (finalScoreUI) {
    finalScoreUI->text = Strings::FINAL_SCORE_UI_FINAL_SCORE + std::to_string(s);
    if (newBest) finalScoreUI->text += "\n" + Strings::FINAL_SCORE_UI_NEW_RECORD;
  }
  // The coins of this attempt are lost.
  if (estrellasActualesUI) estrellasActualesUI->SetCantidad(0);
  // CompleteLevel stores the score here to carry it on; a death clears it.
  Data::previousScore = 0;
  AddRunCounters(*this);
  CountUp(Data::vecesMuerto);
  // The record is taken before the streak is cleared, as afterwards the comparison would be
  // against 0. A streak of 6 over a best of 4 leaves a best of 6 and a streak of 0.
  Data::maxLevelsSeguidos = std::max(Data::maxLevelsSeguidos, Data::levelsSeguidos);
  Data::levelsSeguidos = 0;
  Data::Save();
  Show(youDiedUI, true);
  SetSkillButtons(false);
  if (platform::Text* wait = pleasewaitUI.get()) {
    wait->SetEnabled(true);
    wait->text = Strings::PLEASE_WAIT_UI;
    wait->SetColor(platform::Color::white());
  }
  ShowObjectOf(secondChanceUI, false);
  if (botonSegundaChanceUI) botonSegundaChanceUI->gameObject()->SetActive(false);
  // Restarting is enabled by its own two-second timer, which does not wait for the advertisement
  // checks below.
  Invoke("activarPuedeReiniciar", 2.0f);
  // The second chance is given once per attempt: after it has been used, no advertisement is
  // loaded and the offer stays hidden.
  if (usoSegundaChance) {
    if (pleasewaitUI) pleasewaitUI->SetEnabled(false);
    ShowObjectOf(secondChanceUI, false);
    if (botonSegundaChanceUI) botonSegundaChanceUI->gameObject()->SetActive(false);
    co_return;
  }
  LoadRewardBasedAd();
  co_await platform::WaitForSeconds{1.5f};
  // A second request gets another 1.5 seconds, so the failure text appears about 3 seconds after
  // the first request. The offer was hidden above and stays so on that path.
  if (!IsLoadedRewardBasedAd()) {
    LoadRewardBasedAd();
    co_await platform::WaitForSeconds{1.5f};
    if (!IsLoadedRewardBasedAd()) {
      if (platform::Text* wait = pleasewaitUI.get()) {
        wait->text = Strings::TRY_AGAIN_LATER_UI;
        wait->SetColor(platform::Color::red());
      }
      co_return;
    }
  }
  ShowObjectOf(secondChanceUI, true);
  if (botonSegundaChanceUI) botonSegundaChanceUI->gameObject()->SetActive(true);
  if (pleasewaitUI) pleasewaitUI->SetEnabled(false);
}

void GameManager::activarPuedeReiniciar() {
  puedeReiniciar = true;
}

void GameManager::Restart() {
  CountUp(Data::reinicios);
  if (platform::Debug::logEnabled()) {  // every restart: no message for a log that drops it
    platform::Debug::Log("GameManager: Data.reinicios: " + std::to_string(Data::reinicios));
  }
  // The count was raised just above, so with a threshold of 5 the counts 1 to 4 reload at once and
  // 5 asks for the advertisement.
  if (Data::reinicios < reiniciosParaIntersticial) {
    RestartLevel();
    return;
  }
  interstitialHasToShow = true;
  // This path does not reload the scene itself; InterstitialGaveWay does that through
  // RestartLevel.
  ShowInterstitialAd();
}

void GameManager::RestartLevel() {
  // Saving comes first so that the restart count raised in Restart is stored before the scene is
  // replaced.
  Data::Save();
  DestroyBannerAd();
  auto& scenes = platform::SceneManager::Get();
  scenes.LoadScene(scenes.GetActiveScene().name);
}

void GameManager::LlamarSegundaChance() {
  // The flag must be up before the advertisement is asked for, since RewardedAsked withdraws the
  // offer only when it is set.
  llamoSegundaChance = true;
  ShowRewardBasedAd();
}

void GameManager::InterstitialGaveWay() {
  RestartLevel();
}

// The offer goes once its advertisement was asked for.
void GameManager::RewardedAsked() {
  // An advertisement asked for from the store leaves this flag alone, so the second chance offer
  // is not touched by it.
  if (!llamoSegundaChance) return;
  if (botonSegundaChanceUI) botonSegundaChanceUI->gameObject()->SetActive(false);
  if (secondChanceUI) secondChanceUI->SetEnabled(false);
}

// Takes back what EndGame did and puts the ball above a new ring. The three flags change before
// the try block, so they hold even if a later step throws; the catch logs the error and the steps
// after the throw are skipped.
void GameManager::usarSegundaChance() {
  usoSegundaChance = true;
  gameEnded = false;
  puedeReiniciar = false;
  try {
    Show(hudUI, true);
    Show(youDiedUI, false);
    // EndGame cleared only the displayed amount, not monedasAgarradas, so the figure can be
    // rebuilt: 4 coins at 5 show 20 again.
    if (estrellasActualesUI) estrellasActualesUI->SetCantidad(monedasAgarradas * valorMoneda);
    SetSkillButtons(true);
    const GameObject* killer = lastCollision.gameObject.get();
    // The height of the landing ring is taken from this object, so nothing can be placed without
    // it.
    if (!killer) throw std::runtime_error("the fatal contact's object is gone");
    if (!plataformas_facil.empty()) {
      // The ring is turned half a circle from the orbit: an orbit at 250 degrees gives 70. It sits
      // one platform step above the fatal object, so a killer at -24 with a step of 6 puts it at
      // -18.
      const float yaw = (orbit ? orbit->transform().eulerAngles().y : 0.0f) - 180.0f;
      GameObject* landing = platform::Instantiate(
          plataformas_facil[0], {0, killer->transform().position().y + platformDistance, 0},
          glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)), orbit_World ? &orbit_World->transform() : nullptr);
      // The top ring in play now: a boost pressed above it falls through it too.
      plataformasActivas.insert(plataformasActivas.begin(), platform::Ref<GameObject>(landing));
    }
    if (playerOrbit) playerOrbit->SetEnabled(true);
    // With a step of 6 the lift is 9.5. The ball, the orbit and the controller's stored playerPos
    // all take the same amount, so their relative positions stay as they were.
    const float lift = platformDistance + 3.5f;
    if (player) player->transform().Translate({0, lift, 0}, platform::Space::World);
    if (orbit) {
      orbit->transform().Translate({0, lift, 0}, platform::Space::World);
      if (auto* follow = orbit->GetComponent<OrbitController>()) follow->playerPos += lift;
    }
    CameraZoomOut();
    Show(monedasPierdeObj, true);
    if (platform::Rigidbody* body = playerRigidbody.get()) {
      body->SetUseGravity(true);
      // The jump values and the death flag are reset while the body is still frozen by EndGame, so
      // the ball does not move with the state of the dead attempt.
      if (playerMotor) playerMotor->ResetValoresSalto();
      if (playerCollision) {
        playerCollision->isDead = false;
        playerCollision->ActivarAnimatorsEnPlataformaKilled();
      }
      // Only vertical movement is left free: the ball falls and bounces on its line and cannot
      // drift sideways or spin.
      body->SetConstraints(platform::RigidbodyConstraints::FreezePositionX |
                           platform::RigidbodyConstraints::FreezePositionZ |
                           platform::RigidbodyConstraints::FreezeRotation);
      body->SetDetectCollisions(true);
    }
    CountUp(Data::segundasOportunidades);
    Data::Save();
  } catch (const std::exception& e) {
    platform::Debug::Log(std::string("GameManager/usarSegundaChance(): ") + e.what() + ", ");
  }
}

void GameManager::ActualizarProgressBar() {
  plataformasCruzadas += 1;
  platform::RectTransform* bar = progressBar.get();
  if (!bar) return;
  glm::vec2 size = bar->sizeDelta();
  // The bar grows by an equal share per platform: with 40 platforms each call adds 2.5, and calls
  // beyond the total set it to 100. That branch also avoids the division, so a total of 0 is
  // harmless once a platform has been counted.
  size.x = plataformasCruzadas <= totalPlataformas ? size.x + 100.0f / static_cast<float>(totalPlataformas) : 100.0f;
  size.y = 100.0f;
  bar->SetSizeDelta(size);
}

void GameManager::CameraZoomIn() {
  if (camAnimator) camAnimator->SetBool("zoomIn", true);
}

void GameManager::CameraZoomOut() {
  if (camAnimator) camAnimator->SetBool("zoomIn", false);
}

}  // namespace torre
