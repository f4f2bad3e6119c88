/*
 * Builds the bar with the boost, shield and buy buttons, the shield sphere on the ball and the
 * counter of the run's stars. Each button is made first, then gets a controller component holding
 * pointers to its widgets, and last a click listener that calls that controller. BuildSkillsBar
 * finally hands the same controllers and count labels to the StoreScreens and the StoreController,
 * so both work on one set of widgets. The run controller's hudUI must exist and have a parent
 * before the call.
 */
#include "scenes/skills_bar.h"

#include <string>

#include "game/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/game_icons.h"
#include "scenes/scene_kit.h"
#include "scenes/store_icons.h"
#include "scenes/tuning.h"
#include "store/boost_button_controller.h"
#include "store/buy_skills_button_controller.h"
#include "store/estrellas_actuales_controller.h"
#include "store/shield_button_controller.h"
#include "store/shield_radial_controller.h"
#include "store/skill_button_look.h"
#include "store/skills_hud_controller.h"
#include "store/store_controller.h"
#include "store/store_sections_controller.h"
#include "themes/settings_manager.h"

namespace torre {

using platform::Color;
using platform::GameObject;

namespace {

using kit::kAccent;
using kit::kGold;
using kit::kInk;
constexpr Color kShieldGlow{0.45f, 0.85f, 1, 0.32f};
constexpr Color kShieldFace{0.16f, 0.56f, 0.86f, 1};
constexpr Color kBadge{0.1f, 0.11f, 0.16f, 1};

constexpr float kStartHeight = 200;  // over the start screen's buttons; a run sends the bar to -50
constexpr float kShieldSeconds = 5;
// The skill buttons sit above the bar's middle, so they stay whole at the run height.
constexpr float kButtonLift = 45;

platform::Image* Icon(const std::string& name, platform::Transform& parent, glm::vec2 offset, float size,
                      const std::string& sprite, const Color& color) {
  platform::Image* icon = kit::Panel(name, parent, {0.5f, 0.5f}, offset, {size, size}, color);
  icon->sprite = sprite;
  // Icons lie on top of buttons and would otherwise take the press meant for them.
  icon->raycastTarget = false;
  return icon;
}

// A round, opaque skill button with its icon and, in its corner, the owned count; its
// look says whether it can be used.
platform::Button* SkillButton(const std::string& name, platform::Transform& bar, float x, const std::string& icon,
                              const Color& usable, platform::Text*& count) {
  // At the run height the bar's bottom is at -50 and its middle at 50; the lift of 45 puts this
  // centre at 95, so the 170-unit button spans 10 to 180 and stays on the screen.
  platform::Button* button = kit::Button(name, bar, {0.5f, 0.5f}, {x, kButtonLift}, {170, 170}, usable, "");
  auto* face = button->gameObject()->GetComponent<platform::Image>();
  face->sprite = game_icons::kDisc;
  // The look sets the face's colour itself: no see-through tint while unusable.
  button->colors.disabledColor = Color::white();
  platform::Image* sign = Icon("icono", button->transform(), {0, 0}, 100, icon, kInk);
  // Anchored to the top right corner and moved 18 inwards: with a half width of 35, the badge
  // sticks out 17 past the button's rect.
  platform::Image* badge = kit::Panel("insignia", button->transform(), {1, 1}, {-18, -18}, {70, 70}, kBadge);
  badge->sprite = game_icons::kDisc;
  badge->raycastTarget = false;
  // The label is returned through the reference parameter, because the caller's controller and the
  // store need it as well as the look.
  count = kit::Label("cantidad", badge->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70}, 38, kInk, "0", true);
  auto* look = button->gameObject()->AddComponent<SkillButtonLook>();
  look->button = button;
  look->face = face;
  look->icon = sign;
  look->badge = badge;
  look->count = count;
  // The look gets the same colours the button was built with, so its usable state matches the
  // first frame.
  look->usableFace = usable;
  look->usableBadge = kBadge;
  return button;
}

GameObject* ShieldAroundBall(GameObject& ball) {
  // As a child of the ball the shield moves with it and needs no code to follow.
  GameObject* shield = GameObject::Create("escudo", &ball.transform());
  shield->AddComponent<platform::MeshRenderer>(
      platform::MeshCache::Shared().Get(platform::SphereShape{tuning::kBallRadius * 1.7f}),
      platform::Material::Create("Escudo", kShieldGlow, platform::ShaderKind::UnlitTransparent));
  shield->SetActive(false);
  return shield;
}

// Beside the score: a star in the pattern's ball colour and the stars this attempt's coins are worth.
void BuildRunStars(GameManager& gm, StoreScreens& screens, SettingsManager& sm) {
  GameObject* holder = kit::Rect("estrellasActualesUI", gm.hudUI->transform(), {0.14f, 0.85f}, {0, 0}, {220, 90});
  platform::Image* star = Icon("estrella", holder->transform(), {-60, 0}, 70, game_icons::kStar, kGold);
  auto* counter = holder->AddComponent<EstrellasActualesController>();
  counter->texto = kit::Label("texto", holder->transform(), {0.5f, 0.5f}, {40, 0}, {140, 90}, 52, kInk, "0", true);
  // The star and the number share this holder, so hiding it hides both.
  holder->SetActive(false);
  screens.estrellasActualesUI = counter;
  sm.estrellasActualesUI = star;
}

}  // namespace

void BuildSkillsBar(GameManager& gm, StoreScreens& screens, GameObject& ball, StoreSectionsController& sections,
                    StoreController& store, SettingsManager& sm) {
  store_icons::Register();
  // The bar hangs from the canvas beside hudUI, not inside it, so it can be on show while the HUD
  // is hidden. The star counter does go inside hudUI.
  platform::Transform& canvas = *gm.hudUI->transform().parent();
  GameObject* bar = kit::Rect("skillsHUDUI", canvas, {0.5f, 0}, {0, 0}, {820, 200});
  auto* rect = bar->GetComponent<platform::RectTransform>();
  // Rect puts the pivot in the centre; moving it to the bottom edge makes the bar's y the height
  // of that edge. The position is set after the pivot, so it already counts from there.
  rect->SetPivot({0.5f, 0});
  rect->SetAnchoredPosition({0, kStartHeight});
  auto* hud = bar->AddComponent<SkillsHUDController>();
  hud->rect = rect;
  // The target equals the position just set, so the bar starts at rest.
  hud->finalY = kStartHeight;

  platform::Text* boostCount = nullptr;
  platform::Button* boostButton =
      SkillButton("botonSkillBoostUI", bar->transform(), -300, store_icons::kBolt, kAccent, boostCount);
  auto* boost = boostButton->gameObject()->AddComponent<BoostButtonController>();
  boost->gm = &gm;
  boost->button = boostButton;
  boost->text = boostCount;
  boostButton->onClick.AddListener([boost] { boost->ActivarBoost(); });

  // A ring behind the shield button empties with the shield's time; the time left also
  // sweeps the button's face.
  platform::Image* ring =
      kit::Panel("anillo", bar->transform(), {0.5f, 0.5f}, {300, kButtonLift}, {200, 200}, {0.45f, 0.85f, 1, 0.9f});
  ring->type = platform::ImageType::Filled;
  ring->raycastTarget = false;
  ring->SetFillAmount(0);
  platform::Text* shieldCount = nullptr;
  platform::Button* shieldButton =
      SkillButton("botonSkillShieldUI", bar->transform(), 300, store_icons::kShield, kShieldFace, shieldCount);
  platform::Image* fill =
      kit::Panel("tiempo", shieldButton->transform(), {0.5f, 0.5f}, {0, 0}, {170, 170}, {1, 1, 1, 0.3f});
  fill->type = platform::ImageType::Filled;
  fill->raycastTarget = false;
  fill->sprite = game_icons::kDisc;
  fill->SetFillAmount(0);
  auto* radial = ring->gameObject()->AddComponent<ShieldRadialController>();
  radial->image = ring;
  // The ring and the button's sweep run on separate controllers, so both must get the same
  // duration to end together.
  radial->duration = kShieldSeconds;
  auto* shield = shieldButton->gameObject()->AddComponent<ShieldButtonController>();
  shield->gm = &gm;
  shield->button = shieldButton;
  shield->image = fill;
  shield->text = shieldCount;
  shield->duration = kShieldSeconds;
  shield->shield = ShieldAroundBall(ball);
  // One click starts the shield and the ring's countdown. The listener keeps plain pointers to the
  // two controllers, both of which sit on objects of this same bar.
  shieldButton->onClick.AddListener([shield, radial] {
    shield->ActivarEscudo();
    radial->StartUnfilling();
  });

  platform::Button* buy =
      kit::Button("buySkillsButton", bar->transform(), {0.5f, 0.5f}, {0, -35}, {130, 130}, kAccent, "");
  Icon("icono", buy->transform(), {0, 0}, 96, store_icons::kBuySkills, kInk);
  auto* opener = buy->gameObject()->AddComponent<BuySkillsButtonController>();
  opener->gm = &gm;
  opener->ssc = &sections;
  buy->onClick.AddListener([opener] { opener->OnClick(); });
  hud->buySkillsButton = buy->gameObject();

  screens.skillsHUDUI = hud;
  screens.botonSkillBoostUI = boost;
  screens.botonSkillShieldUI = shield;
  screens.skillBoostAmountUI = boostCount;
  screens.skillShieldAmountUI = shieldCount;
  // The store writes to the same labels the skill buttons show, so there is no second count to
  // keep in step.
  store.boostUIAmountText = boostCount;
  store.shieldUIAmountText = shieldCount;
  BuildRunStars(gm, screens, sm);
}

}  // namespace torre
