#pragma once
// The run controller: starts the scene's subsystems in order, prepares the start
// screen, decides what a touch and the back key do in each state of a run, builds the
// level's tower, ends and restarts runs, and places the advertisements.
//
// Its state is inherited from plain parts: the run's (RunState), the screens of a run
// (RunScreens), what it shows of the store and of the achievements (StoreDisplay in
// src/store, AchievementsDisplay in src/progress, each with its screens) and the
// advertisements' placements (AdPlacements, src/ads); it supplies what those parts ask
// of it. Its own operations live in game_manager.cpp (start-up, screens, the skills),
// game_manager_frame_step.cpp (the frame step), game_manager_tower.cpp (the tower),
// game_manager_level_end.cpp (completion, death, restart) and game_manager_colors.cpp
// (the colour pattern).
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "ads/ad_placements.h"
#include "game/run_host.h"
#include "game/run_screens.h"
#include "game/run_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/device/device.h"
#include "progress/achievements_display.h"
#include "store/store_display.h"

namespace platform {
class Animator;
class AudioSource;
class Button;
class Rigidbody;
class Text;
class Image;
class RectTransform;
}  // namespace platform

namespace torre {

class ObjectPooler;
class PlayerMotor;
class SettingsManager;

class GameManager : public platform::Component,
                    public RunHost,
                    public RunState,
                    public RunScreens,
                    public StoreDisplay,
                    public AchievementsDisplay,
                    public AdPlacements {
 public:
  GameManager();
  ~GameManager() override;

  // Level and tower (the run's own progress is its RunState).
  float restartDelay = 0;
  float platformDistance = 0;
  std::vector<platform::Template> plataformas_facil, plataformas_medio, plataformas_dificil;
  platform::Template plataformaFin;
  platform::Template plataformaGrav, plataformaAntiGrav;  // no step places them
  platform::Template boost, moneda;
  platform::Ref<platform::GameObject> eje;

  static inline bool isMenuAbierto = false;  // process-wide

  // Debug settings; no step reads them.
  bool debugEnable = false, debugEnableLog = false, debugSetEstrellasNivel = false;
  int debugEstrellas = 1000, debugNivel = 10;
  bool debugGuardarCambios = true, debugResetPrefs = false, debugElegirPatron = false;

  // Collaborators.
  platform::Ref<SettingsManager> sm;
  platform::Ref<PlayerMotor> playerMotor;
  platform::Ref<platform::GameObject> orbit;
  platform::Ref<platform::Animator> camAnimator;
  platform::Ref<platform::GameObject> monedasPierdeObj;
  platform::Ref<ObjectPooler> objectPooler;
  platform::Ref<platform::AudioSource> audio_button;

  // The maker's other game, opened by botonTarvoxenUI.
  std::string tarvoxenPackage;
  platform::LinkOutcome tarvoxenLink;  // how the last opening of that link went; none before

  // Engine callbacks: creation step, first-frame step, frame step, application events.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  // Run start and screens.
  void OnStart();
  void PrepararUI();
  void mostrarConfig();
  // The button click; the store and the achievements screen play it too.
  void PlayButtonClick() override;
  void tarvoxenAbrir();

  // The tower.
  void NuevaPlataforma() override;

  // Level end, death and restart.
  void CompleteLevel() override;
  platform::Routine EndGame() override;
  void Restart();
  void RestartLevel() override;
  void usarSegundaChance();
  void LlamarSegundaChance();
  void ActualizarProgressBar() override;
  void CameraZoomIn();
  void CameraZoomOut();
  void activarPuedeReiniciar();

  // The colour pattern.
  void CambiarColores();
  void CambiarColoresPorCustomColor(const std::string& nombreBola = "") override;

  const platform::OperationTable& Operations() const override;

  // What the ball's rules and the bot see of the run.
  [[nodiscard]] RunState& Run() override { return *this; }
  [[nodiscard]] const RunState& Run() const override { return *this; }
  [[nodiscard]] const RunScreens& RunUI() const override { return *this; }
  [[nodiscard]] const StoreScreens& StoreUI() const override { return *this; }
  [[nodiscard]] const AchievementScreens& AchievementsUI() const override { return *this; }

  // The skills of the attempt, for the store's buttons.
  [[nodiscard]] bool UsoSkillBoost() const override { return usoSkillBoost; }
  [[nodiscard]] bool UsoSkillShield() const override { return usoSkillShield; }
  void UsarSkillBoost() override;
  void UsarSkillShield() override;
  void SetEscudo(bool up) override;

 private:
  void ClassifyLevel();
  void BackKeyFirstPass();
  void BackKeySecondPass();
  void HandleStartTouches();
  [[nodiscard]] bool IsLateTapOnOffer(glm::vec2 screen) const;
  void PlaceOrdinaryPlatform();
  // What the store's and the achievements' displays ask of the run controller.
  void ShowStartScreen(bool shown) override;
  void CloseSettingsPanel() override;
  void RunRoutine(platform::Routine routine) override;
  [[nodiscard]] bool RewardedReady() const override;
  void LoadRewarded() override;
  void ShowRewardedForStars() override;
  void ShowRewards();
  void InterstitialGaveWay() override;
  void RewardedAsked() override;
};

}  // namespace torre
