/*
 * Takes the run controller from scene creation to the first touch of a run. Awake finds the ball's
 * components and prepares the texts and colours; Start then builds the first platforms, fills the
 * start screen and applies the stored settings, and OnStart hands the touches to the ball's
 * rotation. Player progress and settings live in the shared Data, while what must wait for the
 * frame step is left in flags such as justUnpaused and llamoMasEstrellas. Scene references are
 * tested before use, so a missing one skips its own step and the rest goes on.
 */
#include "game/game_manager.h"

#include <string>
#include <utility>

#include "ball/orbit.h"
#include "game/level_plan.h"
#include "game/object_pooler.h"
#include "game/player_collision.h"
#include "game/player_motor.h"
#include "localisation/strings.h"
#include "platform/adsdk/ads.h"
#include "platform/analytics/analytics_app.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"
#include "progress/achievement_texts.h"
#include "progress/achievements_manager.h"
#include "progress/counters.h"
#include "progress/data.h"
#include "store/skills_hud_controller.h"
#include "store/store_controller.h"
#include "themes/settings_manager.h"

namespace torre {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::OnDestroy() {
  StopAds();
}

const platform::OperationTable& GameManager::Operations() const {
  // Built on the first call and shared by every GameManager afterwards, so the entries must not
  // depend on one object's state.
  static const auto table = platform::MakeOperations<GameManager>({
      {"Restart", &GameManager::Restart},
      {"RestartLevel", &GameManager::RestartLevel},
      {"activarPuedeReiniciar", &GameManager::activarPuedeReiniciar},
      {"OnStart", &GameManager::OnStart},
      {"mostrarConfig", &GameManager::mostrarConfig},
      {"PlayButtonClick", &GameManager::PlayButtonClick},
      {"tarvoxenAbrir", &GameManager::tarvoxenAbrir},
      {"LlamarSegundaChance", &GameManager::LlamarSegundaChance},
      {"MostrarProximoLogroCompletado", &GameManager::MostrarProximoLogroCompletado},
      {"CambiarColores", &GameManager::CambiarColores},
      {"mostrarEstrellas", &GameManager::mostrarEstrellas},
      {"darMasEstrellas", &GameManager::darMasEstrellas},
      {"LlamarMasEstrellas", &GameManager::LlamarMasEstrellas},
      {"mostrarYouSureRewarded", &GameManager::mostrarYouSureRewarded},
      {"ocultarYouSureRewarded", &GameManager::ocultarYouSureRewarded},
  });
  return table;
}

// ---- Creation step ---------------------------------------------------------

void GameManager::Awake() {
  platform::Debug::SetLogEnabled(false);
  StartAds();
  if (platform::GameObject* ball = player.get()) {
    playerOrbit = ball->GetComponent<Orbit>();
    playerMotor = ball->GetComponent<PlayerMotor>();
    playerCollision = ball->GetComponent<PlayerCollision>();
    playerRigidbody = ball->GetComponent<platform::Rigidbody>();
  }
  // The language has to be set before the texts are prepared, and both before Start, where
  // PrepararUI copies the texts to the screen.
  Strings::idioma = platform::Device::systemLanguage();
  Strings::prepararStrings();
  // The pattern is painted first because SetColores takes the gradients just painted as the ones
  // the ball returns to after its fire colours.
  if (sm) sm->AplicarColor();
  if (playerCollision) playerCollision->SetColores();
}

// ---- First-frame step ------------------------------------------------------

void GameManager::Start() {
  if (levelStartUI) levelStartUI->SetActive(true);
  // Update sets this same pair again after a pause, so a change to the frame rate belongs in both
  // places.
  platform::Time::SetVSync(false);
  platform::Time::SetTargetFrameRate(60);
  objectPooler = ObjectPooler::Instance;
  // The level's kind and platform total are settled before the first platforms are built.
  ClassifyLevel();
  for (int i = 0; i < primerasPlataformas; ++i) NuevaPlataforma();
  // With X, Z and all rotation frozen, physics can move the ball only up and down.
  if (playerRigidbody) {
    playerRigidbody->SetConstraints(platform::RigidbodyConstraints::FreezePositionX |
                                    platform::RigidbodyConstraints::FreezePositionZ |
                                    platform::RigidbodyConstraints::FreezeRotation);
  }
  PaintSelectedBall();
  // Loads Data along the way, so the volume and sensitivity below must be read after it.
  PrepararUI();
  platform::AudioListener::volume = Data::volumen;
  // Both ends are allowed: 0.5 and 2 stay, while 2.5 goes back to 1 and is saved, so the next
  // launch does not meet it again.
  if (Data::sensibilidad < 0.5f || Data::sensibilidad > 2.0f) {
    platform::Debug::LogWarning("GameManager: sensibilidad " + FloatText(Data::sensibilidad) +
                                " is outside 0.5 to 2; it is back to 1");
    Data::sensibilidad = 1.0f;
    Data::Save();
  }
  if (playerOrbit) playerOrbit->sensitivityModifier = Data::sensibilidad;
  if (levelStartUI) {
    if (auto* banner = levelStartUI->GetComponent<platform::Animator>()) banner->SetTrigger("animate");
  }
  // The continuation captures nothing, so it does not matter whether this object still exists when
  // the check finishes.
  platform::AnalyticsApp::CheckAndFixDependenciesAsync().ContinueWith([](const platform::DependencyTask& task) {
    platform::Analytics::SetAnalyticsCollectionEnabled(true);
    // A task that ended without a result counts as UnavailableOther and takes the error branch.
    const platform::DependencyStatus status = task.Result().value_or(platform::DependencyStatus::UnavailableOther);
    if (status == platform::DependencyStatus::Available) {
      (void)platform::AnalyticsApp::DefaultInstance();
    } else {
      platform::Debug::LogError("Could not resolve all analytics dependencies: " +
                                std::string(platform::ToString(status)));
    }
  });
}

void GameManager::ClassifyLevel() {
  towerLevel = Data::level;
  // The qualifier is needed: inside this method the plain name finds the member, which takes no
  // argument. A plan that is neither Bonus nor Easy leaves both flags false.
  const LevelPlan plan = torre::ClassifyLevel(towerLevel);
  isNivelBonus = plan.kind == LevelKind::Bonus;
  isNivelFacil = plan.kind == LevelKind::Easy;
  if (isNivelBonus) {
    if (bonusLevelUI) bonusLevelUI->gameObject()->SetActive(true);
  } else {
    // Set for easy and ordinary levels alike; a bonus level keeps the value the field already had.
    valorMoneda = 7;
  }
  totalPlataformas = plan.totalPlataformas;
}

// ---- Run start and screens ---------------------------------------------------

void GameManager::OnStart() {
  for (const auto& hidden : disableOnStart) {
    if (hidden) hidden->SetActive(false);
  }
  if (Orbit* rotation = playerOrbit.get()) {
    // From here Update returns before HandleStartTouches, so later touches turn the tower and do
    // not start the run again.
    rotation->SetEnabled(true);
    rotation->Update();  // so the touch that started the run is the first drag's reference
  }
  if (SkillsHUDController* skills = skillsHUDUI.get()) {
    skills->gameObject()->SetActive(true);
    skills->Mover(-50);
  }
  SetSkillButtons(true);
}

// Start calls this once. A second call would add every listener again, and one press of a toggle
// such as mostrarConfig would then open and close its panel. The achievements are checked first
// because StartAchievementPopUps, at the end, needs the completed ones already queued.
void GameManager::PrepararUI() {
  if (am) am->ComprobarLogros();
  Data::Load();
  using platform::ui_refs::Write;
  Write(scoreUI, std::to_string(Data::previousScore));
  Write(currentLevelUI, std::to_string(Data::level));
  Write(nextLevelUI, std::to_string(SaturatingAdd(Data::level, 1)));
  Write(estrellasUI, std::to_string(Data::estrellas));
  WriteStoreTexts();

  // The opening button and the back button share one method, which switches the screen either way;
  // the achievements pair below works alike.
  if (botonEstrellasUI) botonEstrellasUI->onClick.AddListener([this] { mostrarEstrellas(); });
  if (botonEstrellasVolverUI) botonEstrellasVolverUI->onClick.AddListener([this] { mostrarEstrellas(); });
  if (botonMoreStarsUI) botonMoreStarsUI->onClick.AddListener([this] { mostrarYouSureRewarded(); });
  if (botonMoreStars_OkUI) botonMoreStars_OkUI->onClick.AddListener([this] { LlamarMasEstrellas(); });
  if (botonMoreStars_CancelUI) botonMoreStars_CancelUI->onClick.AddListener([this] { ocultarYouSureRewarded(); });
  if (botonConfigUI) botonConfigUI->onClick.AddListener([this] { mostrarConfig(); });
  if (botonAchievementsUI) botonAchievementsUI->onClick.AddListener([this] { mostrarAchievements(); });
  if (botonAchievementsVolverUI) botonAchievementsVolverUI->onClick.AddListener([this] { mostrarAchievements(); });
  if (botonSegundaChanceUI) botonSegundaChanceUI->onClick.AddListener([this] { LlamarSegundaChance(); });
  if (botonTarvoxenUI) botonTarvoxenUI->onClick.AddListener([this] { tarvoxenAbrir(); });
  // The click is a listener of its own, so invoking onClick from the back key sounds it too, while
  // code that calls a screen's method directly has to play it itself.
  for (const platform::Ref<platform::Button>& button :
       {botonEstrellasUI, botonEstrellasVolverUI, botonMoreStarsUI, botonMoreStars_OkUI, botonMoreStars_CancelUI,
        botonConfigUI, botonAchievementsUI, botonAchievementsVolverUI, botonSegundaChanceUI, botonTarvoxenUI}) {
    if (button) button->onClick.AddListener([this] { PlayButtonClick(); });
  }

  // The best score appears only when no score is carried over: with previousScore 340 the text is
  // empty, with 0 it shows maxScore. Quitting clears previousScore, which brings the best score
  // back at the next launch.
  Write(bestScoreUI, Data::previousScore != 0 ? "" : Strings::BEST_SCORE_UI + std::to_string(Data::maxScore));
  Write(tapUI, Strings::TAP_UI);
  Write(toStartUI, Strings::TO_START_UI);
  Write(bonusLevelUI, Strings::BONUS_LEVEL_UI);
  Write(winScreen_LevelUI, Strings::WIN_SCREEN_UI_LEVEL);
  Write(winScreen_CompleteUI, Strings::WIN_SCREEN_UI_COMPLETE);
  Write(lostScreen_YouUI, Strings::LOST_SCREEN_UI_YOU);
  Write(lostScreen_LoseUI, Strings::LOST_SCREEN_UI_LOSE);
  // No-break spaces keep the arrows with the words when a long language wraps.
  Write(tapToRestartUI, ">\u00A0" + Strings::TAP_TO_RESTART_UI + "\u00A0<");
  Write(secondChanceUI, Strings::SECOND_CHANCE_UI);
  Write(pleasewaitUI, Strings::PLEASE_WAIT_UI);
  WriteAchievementTexts();
  StartAchievementPopUps();
}

void GameManager::mostrarConfig() {
  using platform::ui_refs::Show;
  using platform::ui_refs::ShowObjectOf;
  // The direction comes from whether the panel is active now, not from a separate flag, so it
  // stays right when ShowStartScreen has hidden the panel.
  if (platform::ui_refs::IsActive(configUI)) {
    Show(configUI, false);
    ShowObjectOf(skillsHUDUI, true);
    Show(tapToStartUI, true);
  } else {
    Show(configUI, true);
    Show(textoInfoUI, false);
    ShowObjectOf(skillsHUDUI, false);
    Show(tapToStartUI, false);
  }
}

void GameManager::ShowStartScreen(bool shown) {
  using platform::ui_refs::Show;
  Show(hudUI, shown);
  Show(menuUI, shown);
  // The settings panel is only ever closed here; showing the start screen again does not reopen
  // it.
  if (!shown) Show(configUI, false);
  platform::ui_refs::ShowObjectOf(skillsHUDUI, shown);
  isMenuAbierto = !shown;
}

void GameManager::CloseSettingsPanel() {
  // mostrarConfig is a toggle, so without this test a closed panel would open.
  if (platform::ui_refs::IsActive(configUI)) mostrarConfig();
}

void GameManager::PlayButtonClick() {
  if (platform::AudioSource* click = audio_button.get()) click->PlayOneShot(click->clip);
}

void GameManager::tarvoxenAbrir() {
  tarvoxenLink = platform::Device::OpenURL("market://details?id=" + tarvoxenPackage);
}

// ---- Skills of the attempt ---------------------------------------------------

void GameManager::UsarSkillBoost() {
  usoSkillBoost = true;
  if (playerCollision) playerCollision->EntroBoost(true);
}

// The used flag and the shield are separate: SetEscudo(false) drops the shield, but usoSkillShield
// stays set and still tells the store that the skill was spent.
void GameManager::UsarSkillShield() {
  usoSkillShield = true;
  SetEscudo(true);
}

void GameManager::SetEscudo(bool up) {
  if (playerCollision) playerCollision->tieneEscudo = up;
}

// ---- Routines and the rewarded advertisement, for the store's display -----------

void GameManager::RunRoutine(platform::Routine routine) {
  StartCoroutine(std::move(routine));
}

bool GameManager::RewardedReady() const {
  return IsLoadedRewardBasedAd();
}

void GameManager::LoadRewarded() {
  LoadRewardBasedAd();
}

void GameManager::ShowRewardedForStars() {
  // Tells Update what the advertisement was for once it closes: a completed one grants the stars,
  // one closed early only prepares the button again.
  llamoMasEstrellas = true;
  ShowRewardBasedAd();
}

// ---- Application events ----------------------------------------------------

void GameManager::OnApplicationPause(bool paused) {
  // Returning may be reported as a pause ending or as focus gained, so both events raise the same
  // flag. Update acts on it later, once the pop-ups and the level-start banner are gone, and
  // settles a pending interstitial there.
  if (!paused) justUnpaused = true;
}

void GameManager::OnApplicationFocus(bool focused) {
  if (focused) justUnpaused = true;
}

void GameManager::OnApplicationQuit() {
  // Cleared before the save, so the next launch starts without a carried score or a restart count.
  Data::previousScore = 0;
  Data::reinicios = 0;
  Data::Save();
}

}  // namespace torre
