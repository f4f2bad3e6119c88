#pragma once
// The run controller: starts the scene's subsystems in order, prepares the start
// screen, decides what a touch and the back key do in each state of a run, builds the
// level's tower, ends and restarts runs, and places the advertisements.
//
// Its state is inherited from plain parts: the run's (RunState), the screens of a run,
// the store's and the achievements' (RunScreens, StoreScreens, AchievementScreens) and
// the advertisements' placements (AdPlacements, src/ads). Its operations live in
// game_manager.cpp (start-up, screens), game_manager_frame_step.cpp (the frame step),
// game_manager_tower.cpp (the tower), game_manager_level_end.cpp (completion, death,
// restart), game_manager_achievements.cpp (the achievement check, its completion
// pop-ups and the achievements screen), game_manager_colors.cpp (the colour pattern)
// and game_manager_store.cpp (the store screen, the skills and stars for an
// advertisement).
#include <glm/vec2.hpp>
#include <memory>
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
#include "progress/achievement_screens.h"
#include "store/store_host.h"
#include "store/store_screens.h"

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

struct Achievement;
class AchievementsManager;
class BoostButtonController;
class EstrellasActualesController;
class ObjectPooler;
class Orbit;
class PlayerMotor;
class PlayerCollision;
class SecondChanceBtnController;
class SettingsManager;
class ShieldButtonController;
class SkillsHUDController;
class StoreController;

class GameManager : public platform::Component,
                    public StoreHost,
                    public RunHost,
                    public RunState,
                    public RunScreens,
                    public StoreScreens,
                    public AchievementScreens,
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

  // The achievement check.
  platform::Ref<AchievementsManager> am;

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

  int idioma = 10;  // language of the achievement screens' texts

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
  void PlayButtonClick() override;
  void tarvoxenAbrir();

  // The store screen and stars for an advertisement.
  void mostrarEstrellas() override;
  platform::Routine prepararBotonMasEstrellas();
  void darMasEstrellas();
  void LlamarMasEstrellas();
  void mostrarYouSureRewarded();
  void ocultarYouSureRewarded();

  // The tower.
  void NuevaPlataforma() override;

  // Completion pop-ups.
  void MostrarProximoLogroCompletado();
  void MostrarLogroCompletadoEnUI(const Achievement& a);
  void ResetAnimacionLogroCompletado();

  // The achievements screen.
  void GenerarLogros(const std::string& separatorNameIng, const std::string& SeparatorNameEsp,
                     const std::vector<std::shared_ptr<Achievement>>& achievements);
  void AchvSeparador(platform::GameObject* separator, const std::vector<platform::Ref<platform::GameObject>>& achv);
  void mostrarAchievements();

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

  // What the store asks of the run controller.
  void IniciarPrepararBotonMasEstrellas() override;
  void MostrarEstrellasEnMenu(int estrellas) override;
  void MostrarProgresoTienda(int comprados, int total) override;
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
  [[nodiscard]] static bool IsActive(const platform::Ref<platform::GameObject>& object);
  void PlaceOrdinaryPlatform();
  void SkipAchievementPopUps();
  void WriteAchievementTexts();
  void StartAchievementPopUps();
  void FillAchievementsScreen();
  void PaintSelectedBall();
  [[nodiscard]] StoreController* Store() const;
  void WriteStoreTexts();
  void WireStoreButtons();
  void SetSkillButtons(bool usable);
  void InterstitialGaveWay() override;
  void RewardedAsked() override;
};

}  // namespace torre
