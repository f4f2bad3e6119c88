#include "scenes/pause_screen.h"

#include "game/pause_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/game_icons.h"
#include "scenes/scene_kit.h"
#include "scenes/settings_panel.h"

namespace torre {

namespace {
constexpr platform::Color kVeil{0.04f, 0.05f, 0.1f, 0.72f};
constexpr platform::Color kGearBody{0.12f, 0.14f, 0.2f, 1};
}  // namespace

PauseController* BuildPauseScreen(platform::Transform& canvas) {
  game_icons::Register();
  using kit::kAccent;
  using kit::kInk;
  platform::GameObject* overlay = kit::Fill("pausaUI", canvas);
  auto* veilImage = overlay->AddComponent<platform::Image>();
  veilImage->SetColor(kVeil);
  auto* veil = overlay->AddComponent<platform::Button>();
  veil->targetGraphic = veilImage;
  platform::Transform& page = overlay->transform();

  // Above where the settings panel opens, so it still names the screen under it.
  platform::Text* title = kit::Label("pausaTitulo", page, {0.5f, 0.77f}, {0, 0}, {1000, 160}, 130, kInk, "", true);

  // The play button, large and in the accent: the first thing the eye meets.
  platform::Button* resume = kit::Button("botonReanudar", page, {0.5f, 0.53f}, {0, 0}, {320, 320}, kAccent, "");
  resume->gameObject()->GetComponent<platform::Image>()->sprite = game_icons::kDisc;
  platform::Image* play = kit::Panel("icono", resume->transform(), {0.5f, 0.5f}, {16, 0}, {180, 180}, kInk);
  play->sprite = game_icons::kPlay;
  play->raycastTarget = false;

  // The settings, a smaller round button under it, so volume and sensitivity are a tap
  // away without leaving the run.
  platform::Button* settings = kit::Button("botonPausaConfig", page, {0.5f, 0.38f}, {0, 0}, {190, 190}, kGearBody, "");
  settings->gameObject()->GetComponent<platform::Image>()->sprite = game_icons::kDisc;
  ShowSettingsIcon(*settings);

  auto* pause = canvas.gameObject()->AddComponent<PauseController>();
  pause->overlay = overlay;
  pause->veil = veil;
  pause->resume = resume;
  pause->settings = settings;
  pause->title = title;
  overlay->SetActive(false);
  return pause;
}

}  // namespace torre
