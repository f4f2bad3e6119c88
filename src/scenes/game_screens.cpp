#include "scenes/game_screens.h"

#include <utility>

#include "ball/orbit.h"
#include "game/drag_hint.h"
#include "game/level_banner_text.h"
#include "game/level_stars_count_up.h"
#include "game/level_start_ui_controller.h"
#include "game/link_notice.h"
#include "game/pause_controller.h"
#include "game/score.h"
#include "game/second_chance_btn_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "progress/data.h"
#include "scenes/game_icons.h"
#include "scenes/pause_screen.h"
#include "scenes/scene_kit.h"
#include "scenes/settings_icons.h"

namespace torre {

using platform::Color;
using platform::GameObject;

namespace {

using kit::kAccent;
using kit::kGold;
using kit::kInk;
using kit::kShade;
// Behind the end screens' texts: dark enough for white text on any pattern.
constexpr Color kBackdrop{0.04f, 0.05f, 0.1f, 0.85f};
constexpr Color kDangerLight{1, 0.42f, 0.42f, 1};    // red that reads on the backdrop
constexpr Color kShadeSolid{0.3f, 0.32f, 0.36f, 1};  // the game pad's marks, cut into its white body

// The banner slides in, holds, and removes itself at the end.
std::shared_ptr<const platform::AnimatorController> BannerController() {
  static const auto controller = [] {
    auto show = std::make_shared<platform::AnimationClip>("levelStart", platform::WrapMode::Once);
    show->SetCurve("", platform::AnimatedProperty::ScaleX,
                   platform::AnimationCurve::Smooth({{0, 0.2f}, {0.25f, 1}, {1.1f, 1}, {1.4f, 0}}));
    show->SetCurve("", platform::AnimatedProperty::ColorA,
                   platform::AnimationCurve::Linear({{0, 0}, {0.25f, 1}, {1.1f, 1}, {1.4f, 0}}));
    show->AddEvent(1.4f, "Destroy");
    auto idle = std::make_shared<platform::AnimationClip>("waiting", platform::WrapMode::ClampForever);
    auto c = std::make_shared<platform::AnimatorController>("LevelStart");
    c->AddParameter("animate", platform::AnimatorParameterType::Trigger);
    c->AddState("Waiting", idle);
    c->AddState("Show", show);
    c->AddTransition("Waiting", "Show").If("animate");
    return c;
  }();
  return controller;
}

GameObject* Canvas(const char* name, int order) {
  GameObject* canvas = platform::CreateUIObject(name);
  canvas->AddComponent<platform::Canvas>()->sortingOrder = order;
  return canvas;
}

}  // namespace

GameScreens BuildScreens() {
  game_icons::Register();
  using kit::Button;
  using kit::Fill;
  using kit::Label;
  using kit::Panel;
  GameScreens s;
  GameObject* canvas = Canvas("Canvas", 0);
  platform::Transform& root = canvas->transform();

  // HUD: the two level circles with the progress bar between them, the score below.
  s.run.hudUI = Fill("hudUI", root);
  platform::Transform& hud = s.run.hudUI->transform();
  s.barBackground = Panel("barraFondo", hud, {0.5f, 0.93f}, {0, 0}, {560, 34}, kShade);
  // The bar grows from its left end; the run controller gives it a full width and a
  // height of 100 units, so its parent is scaled to make 100 x 100 fill the track.
  GameObject* track = kit::Rect("barra", hud, {0.5f, 0.93f}, {-280, 0}, {100, 100});
  track->GetComponent<platform::RectTransform>()->SetPivot({0, 0.5f});
  track->transform().SetLocalScale({5.6f, 0.34f, 1});
  platform::Image* bar = Panel("progressBar", track->transform(), {0, 0.5f}, {0, 0}, {0, 100}, kAccent);
  s.progressBarImage = bar;
  s.run.progressBar = bar->gameObject()->GetComponent<platform::RectTransform>();
  s.run.progressBar->SetPivot({0, 0.5f});
  s.currentLevelCircle = Panel("nivelActual", hud, {0.5f, 0.93f}, {-330, 0}, {110, 110}, kAccent);
  s.run.currentLevelUI = Label("currentLevelUI", hud, {0.5f, 0.93f}, {-330, 0}, {110, 110}, 54, kInk, "1", true);
  s.nextLevelCircle = Panel("nivelSiguiente", hud, {0.5f, 0.93f}, {330, 0}, {110, 110}, kShade);
  s.run.nextLevelUI = Label("nextLevelUI", hud, {0.5f, 0.93f}, {330, 0}, {110, 110}, 54, kInk, "2", true);
  s.score = Label("scoreUI", hud, {0.5f, 0.85f}, {0, 0}, {600, 140}, 120, kInk, "0", true);
  s.score->gameObject()->AddComponent<Score>()->score = s.score;
  // The stars: the count beside a star, on a dark pill that reads on any pattern.
  Panel("estrellasFondo", hud, {0.88f, 0.85f}, {0, 0}, {230, 96}, kBackdrop);
  Panel("estrellaIcono", hud, {0.88f, 0.85f}, {-62, 0}, {76, 76}, kGold)->sprite = game_icons::kStar;
  s.stars = Label("estrellasUI", hud, {0.88f, 0.85f}, {38, 0}, {130, 80}, 52, kGold, "0", true);
  s.run.bonusLevelUI = Label("bonusLevelUI", hud, {0.5f, 0.79f}, {0, 0}, {700, 80}, 60, kGold, "", true);
  s.run.bonusLevelUI->gameObject()->SetActive(false);

  // Start screen: the ball bounces through the middle third of the screen. The prompt
  // sits under its lowest point, the best score over its highest, under the last score.
  s.run.menuUI = Fill("menuUI", root);
  s.run.tapToStartUI = Fill("tapToStartUI", s.run.menuUI->transform());
  s.run.tapUI = Label("tapUI", s.run.tapToStartUI->transform(), {0.5f, 0.33f}, {0, 0}, {900, 110}, 110, kInk, "", true);
  s.run.toStartUI = Label("toStartUI", s.run.tapToStartUI->transform(), {0.5f, 0.27f}, {0, 0}, {900, 80}, 60, kInk);
  s.run.bestScoreUI = Label("bestScoreUI", s.run.menuUI->transform(), {0.5f, 0.77f}, {0, 0}, {900, 60}, 50, kInk);
  // The info line: empty until there is something to tell.
  s.run.textoInfoUI =
      Label("textoInfoUI", s.run.menuUI->transform(), {0.5f, 0.2f}, {0, 0}, {900, 70}, 44, kInk)->gameObject();
  s.linkNotice = s.run.textoInfoUI->AddComponent<LinkNotice>();
  s.linkNotice->label = s.run.textoInfoUI->GetComponent<platform::Text>();
  s.run.botonConfigUI =
      Button("botonConfigUI", s.run.menuUI->transform(), {0.1f, 0.06f}, {0, 0}, {150, 150}, kShade, "");
  ShowSettingsIcon(*s.run.botonConfigUI);
  // The maker's other game: a game pad, unlike the skills bar's "more skills" button.
  s.run.botonTarvoxenUI =
      Button("botonTarvoxenUI", s.run.menuUI->transform(), {0.9f, 0.06f}, {0, 0}, {150, 150}, kShade, "");
  for (const auto& [sprite, colour] :
       {std::pair{game_icons::kGamePad, kInk}, std::pair{game_icons::kGamePadMarks, kShadeSolid}}) {
    platform::Image* part =
        Panel("icono", s.run.botonTarvoxenUI->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}, colour);
    part->sprite = sprite;
    part->raycastTarget = false;
  }

  // Level-start banner: until it has removed itself no touch starts the run.
  platform::Image* banner = Panel("levelStartUI", root, {0.5f, 0.62f}, {0, 0}, {1080, 200}, kAccent);
  platform::Text* bannerLabel = Label("nivel", banner->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 200}, 110, kInk,
                                      std::to_string(Data::level), true);
  bannerLabel->gameObject()->AddComponent<LevelBannerText>()->label = bannerLabel;
  banner->gameObject()->AddComponent<platform::Animator>()->SetController(BannerController());
  banner->gameObject()->AddComponent<LevelStartUIController>();
  s.run.levelStartUI = banner->gameObject();
  s.run.levelStartUI->SetActive(false);

  // Level complete, on a dimmed panel: the title, the score, what the level earned and
  // the level that comes next, in a column that closes up over the rows a level leaves
  // out. It hangs from above the ball, which the zoomed-in camera shows low down.
  s.run.completeLevelUI = Fill("completeLevelUI", root);
  platform::Image* panel =
      Panel("completeBackdrop", s.run.completeLevelUI->transform(), {0.5f, 0.7f}, {0, 0}, {920, 0}, kBackdrop);
  panel->raycastTarget = false;
  panel->gameObject()->GetComponent<platform::RectTransform>()->SetPivot({0.5f, 1});
  auto* column = panel->gameObject()->AddComponent<platform::VerticalLayoutGroup>();
  column->padding = {0, 0, 14, 24};
  column->childAlignment = platform::TextAnchor::UpperCenter;
  column->childControlWidth = false;
  column->childControlHeight = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  panel->gameObject()->AddComponent<platform::ContentSizeFitter>()->verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  platform::Transform& rows = panel->transform();
  auto row = [&rows](const char* name, float height, float fontSize, const Color& colour, bool bold = true) {
    return kit::Label(name, rows, {0.5f, 1}, {0, 0}, {860, height}, fontSize, colour, "", bold);
  };
  s.run.winScreen_LevelUI = row("winScreen_LevelUI", 120, 110, kInk);
  s.run.winScreen_CompleteUI = row("winScreen_CompleteUI", 100, 90, kAccent);
  s.run.completeScoreUI = row("completeScoreUI", 84, 60, kInk, false);
  // The stars the level's coins earned, counted up under the score.
  GameObject* starsRow = kit::Rect("estrellasNivel", rows, {0.5f, 1}, {0, 0}, {400, 84});
  Panel("estrella", starsRow->transform(), {0.5f, 0.5f}, {-70, 0}, {80, 80}, kGold)->sprite = game_icons::kStar;
  s.completeStars = s.run.completeLevelUI->AddComponent<LevelStarsCountUp>();
  s.completeStars->row = starsRow;
  s.completeStars->count =
      Label("cantidad", starsRow->transform(), {0.5f, 0.5f}, {60, 0}, {180, 84}, 60, kGold, "", true);
  s.completeStars->count->alignment = platform::TextAnchor::MiddleLeft;
  s.run.winScreen_ChallengesUI = row("winScreen_ChallengesUI", 66, 46, kGold);
  s.run.winScreen_NextLevelUI = row("winScreen_NextLevelUI", 66, 46, kInk);
  s.run.completeLevelUI->SetActive(false);

  // Lost, with the second-chance offer. The ball lies low on the screen once the camera
  // has zoomed in: the texts sit on a dimmed panel above it, the prompt below it.
  s.run.youDiedUI = Fill("youDiedUI", root);
  platform::Transform& died = s.run.youDiedUI->transform();
  Panel("lostBackdrop", died, {0.5f, 0.655f}, {0, 0}, {1000, 760}, kBackdrop)->raycastTarget = false;
  s.run.lostScreen_YouUI = Label("lostScreen_YouUI", died, {0.5f, 0.655f}, {0, 290}, {940, 140}, 120, kInk, "", true);
  s.run.lostScreen_LoseUI =
      Label("lostScreen_LoseUI", died, {0.5f, 0.655f}, {0, 160}, {940, 130}, 110, kDangerLight, "", true);
  s.run.finalScoreUI = Label("finalScoreUI", died, {0.5f, 0.655f}, {0, 10}, {940, 170}, 60, kInk);
  // Darker still where the wait message shows: its "try again later" is pure red.
  Panel("pleaseWaitBackdrop", died, {0.5f, 0.655f}, {0, -250}, {940, 160}, {0.02f, 0.02f, 0.04f, 0.9f})->raycastTarget =
      false;
  s.run.secondChanceUI = Label("secondChanceUI", died, {0.5f, 0.655f}, {0, -250}, {700, 150}, 56, kAccent, "", true);
  s.run.pleasewaitUI = Label("pleasewaitUI", died, {0.5f, 0.655f}, {0, -250}, {900, 100}, 56, kInk);
  // The offer: an unmistakable round button with a revive arrow, its ring draining away.
  s.run.botonSegundaChanceUI = Button("botonSegundaChanceUI", died, {0.5f, 0.245f}, {0, 0}, {280, 280}, kBackdrop, "");
  s.run.botonSegundaChanceUI->gameObject()->GetComponent<platform::Image>()->sprite = game_icons::kDisc;
  platform::Image* face =
      Panel("cara", s.run.botonSegundaChanceUI->transform(), {0.5f, 0.5f}, {0, 0}, {180, 180}, kAccent);
  face->sprite = game_icons::kDisc;
  face->raycastTarget = false;
  platform::Image* icon =
      Panel("icono", s.run.botonSegundaChanceUI->transform(), {0.5f, 0.5f}, {0, 0}, {118, 118}, kInk);
  icon->sprite = game_icons::kRevive;
  icon->raycastTarget = false;
  platform::Image* ring =
      Panel("circle", s.run.botonSegundaChanceUI->transform(), {0.5f, 0.5f}, {0, 0}, {244, 244}, kInk);
  ring->sprite = game_icons::kRing;
  ring->type = platform::ImageType::Filled;
  ring->fillMethod = platform::FillMethod::Radial360;
  ring->fillOrigin = platform::FillOrigin::Top;
  ring->raycastTarget = false;
  auto* countdown = s.run.botonSegundaChanceUI->gameObject()->AddComponent<SecondChanceBtnController>();
  countdown->circle = ring;
  countdown->label = s.run.secondChanceUI;
  // Clear of the skill buttons, which rest in the bottom corners during a run.
  Panel("restartBackdrop", died, {0.5f, 0.13f}, {0, 0}, {1080, 130}, kBackdrop)->raycastTarget = false;
  s.run.tapToRestartUI = Label("tapToRestartUI", died, {0.5f, 0.13f}, {0, 0}, {960, 110}, 60, kInk, "", true);
  s.run.youDiedUI->SetActive(false);

  // The first run's drag lesson: a finger between two arrows, sweeping over the tower.
  platform::Image* hand = Panel("manoArrastre", root, {0.5f, 0.14f}, {0, 0}, {230, 230}, kBackdrop);
  hand->sprite = game_icons::kDisc;
  hand->raycastTarget = false;
  platform::Image* handIcon = Panel("icono", hand->transform(), {0.5f, 0.5f}, {0, 0}, {180, 180}, kInk);
  handIcon->sprite = settings_icons::kSensitivity;
  handIcon->raycastTarget = false;
  s.dragHint = canvas->AddComponent<DragHint>();
  s.dragHint->hand = hand->gameObject()->GetComponent<platform::RectTransform>();

  s.pause = BuildPauseScreen(root);
  // The settings panel after the pause overlay, so it opens over it as well.
  s.settings = BuildSettingsPanel(root);
  s.run.configUI = s.settings.config;

  s.run.disableOnStart = {s.run.menuUI};

  // Over everything: floating scores.
  s.hudCanvas = Canvas("canvas_HUD", 1);
  return s;
}

}  // namespace torre
