/*
 * Builds the hidden settings panel from the kit's widgets and connects it to the run's objects in
 * a second step. BuildSettingsPanel registers the icon sprites, lays out two rows with SliderRow
 * and gives each a formatter through ShowValue: Percent for the volume, Factor for the
 * sensitivity. The handles needed later come back in SettingsPanel. WireInto then uses them, since
 * only that step needs the game manager and the orbit; before it the close button has no listener
 * from here and the sensitivity slider has no script.
 */
#include "scenes/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ball/orbit.h"
#include "game/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/game_icons.h"
#include "scenes/scene_kit.h"
#include "scenes/settings_icons.h"
#include "settings_screen/config_panel_texts.h"
#include "settings_screen/sensitivity_slider_script.h"
#include "settings_screen/slider_value_text.h"
#include "settings_screen/volume_slider_script.h"

namespace torre {

using platform::Color;
using platform::GameObject;

namespace {

constexpr Color kBackdrop{0.07f, 0.09f, 0.15f, 1.0f};
using kit::kInk;
constexpr Color kCaption{1, 1, 1, 0.8f};
using kit::kAccent;
constexpr Color kTrack{1, 1, 1, 0.16f};
constexpr glm::vec2 kPanelSize{940, 720};
constexpr float kIconX = -335;              // the icons' column, left of the sliders
constexpr float kSliderX = 105;             // the sliders' centre
constexpr glm::vec2 kSliderSize{580, 110};  // the whole height is the finger's target
constexpr float kTrackHeight = 22;
constexpr float kHandle = 78;

// Pointers to the parts of one row, which the caller still has to fill with texts, sprites and
// scripts. The scene's objects own them; the row is only a handle.
struct Row {
  platform::Text* caption;
  platform::Text* value;
  platform::Image* icon;
  GameObject* slider;
};

// A caption with the value at its right, and under them the icon and the slider: a
// track, the part filled up to the value, and a round handle.
Row SliderRow(const char* name, platform::Transform& panel, float top) {
  Row row{};
  const glm::vec2 centre{0.5f, 0.5f};
  row.caption = kit::Label(std::string(name) + "Titulo", panel, centre, {-90, top}, {600, 80}, 50, kCaption, "", true);
  row.caption->alignment = platform::TextAnchor::MiddleLeft;
  row.value = kit::Label(std::string(name) + "Valor", panel, centre, {305, top}, {170, 80}, 56, kAccent, "", true);
  row.value->alignment = platform::TextAnchor::MiddleRight;

  // The slider's centre lies 115 under the caption's. With top at 92 the caption spans 52 to 132
  // and the slider -78 to 32, so they do not overlap.
  const float y = top - 115;
  row.icon = kit::Panel(std::string(name) + "Icono", panel, centre, {kIconX, y}, {136, 136}, kInk);
  row.icon->raycastTarget = false;

  row.slider = kit::Rect(name, panel, centre, {kSliderX, y}, kSliderSize);
  row.slider->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0});  // catches the finger, draws nothing
  kit::Panel("pista", row.slider->transform(), centre, {0, 0}, {kSliderSize.x, kTrackHeight}, kTrack)->raycastTarget =
      false;
  platform::Image* fill = kit::Panel("relleno", row.slider->transform(), centre, {0, 0}, {0, 0}, kAccent);
  fill->raycastTarget = false;
  // On anchors stretched over the slider's 110 units of height, a delta of 22 - 110 = -88 leaves a
  // bar 22 high, level with the track.
  fill->rectTransform()->SetSizeDelta({0, kTrackHeight - kSliderSize.y});
  platform::Image* handle = kit::Panel("mango", row.slider->transform(), centre, {0, 0}, {0, 0}, kInk);
  // The same sum for the handle: 78 - 110 = -32 leaves 78 of the height, which matches its width
  // of 78.
  handle->rectTransform()->SetSizeDelta({kHandle, kHandle - kSliderSize.y});
  auto* slider = row.slider->AddComponent<platform::Slider>();
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  return row;
}

void ShowValue(const Row& row, std::string (*format)(float)) {
  auto* shown = row.value->gameObject()->AddComponent<SliderValueText>();
  // The row must already have its Slider component, which SliderRow adds before it returns.
  shown->slider = row.slider->GetComponent<platform::Slider>();
  shown->text = row.value;
  shown->format = format;
}

// Whole percent, but never "0%" for a sound that still plays nor "100%" short of full.
std::string Percent(float volume) {
  // The bounds depend on the exact volume: 0.004 rounds to 0 but is raised to 1, and 0.996 rounds
  // to 100 but is lowered to 99. Only a volume of 0 can read 0%, and only a full one 100%.
  const long percent = std::clamp(std::lround(volume * 100), volume > 0 ? 1L : 0L, volume < 1 ? 99L : 100L);
  return std::to_string(percent) + "%";
}

std::string Factor(float step) {
  char text[16];
  // Shows the factor that the script derives from the slider's step, not the step itself, so the
  // text and the applied value come from one formula. snprintf cuts the text to the buffer rather
  // than run past it.
  std::snprintf(text, sizeof text, "%.1f\u00d7", static_cast<double>(SensitivitySliderScript::GetValorReal(step)));
  return text;
}

}  // namespace

SettingsPanel BuildSettingsPanel(platform::Transform& canvas) {
  settings_icons::Register();
  game_icons::Register();
  SettingsPanel s;
  platform::Image* backdrop = kit::Panel("configUI", canvas, {0.5f, 0.5f}, {0, 40}, kPanelSize, kBackdrop);
  s.config = backdrop->gameObject();
  platform::Transform& panel = s.config->transform();
  auto* texts = s.config->AddComponent<ConfigPanelTexts>();
  // The title keeps clear of the close button in the corner.
  texts->title = kit::Label("configTitulo", panel, {0.5f, 0.5f}, {0, 252}, {640, 120}, 84, kInk, "", true);
  // The centre is at 940 / 2 - 80 = 390, so the button spans 330 to 450 across, while the title's
  // box ends at 320.
  s.close = kit::Button("configCerrar", panel, {0.5f, 0.5f}, {kPanelSize.x / 2 - 80, 260}, {120, 120}, kTrack, "");
  s.close->gameObject()->GetComponent<platform::Image>()->sprite = game_icons::kDisc;
  kit::Label("cruz", s.close->transform(), {0.5f, 0.5f}, {0, 4}, {120, 120}, 84, kInk, "\u00d7", true);
  kit::Panel("separador", panel, {0.5f, 0.5f}, {0, 177}, {780, 4}, {1, 1, 1, 0.12f})->raycastTarget = false;

  const Row volume = SliderRow("volumen", panel, 92);
  texts->volume = volume.caption;
  ShowValue(volume, &Percent);
  auto* volumeScript = volume.slider->AddComponent<VolumeSliderScript>();
  volumeScript->image = volume.icon;
  volumeScript->sprites = settings_icons::kVolume;
  s.volumeSlider = volume.slider;

  const Row sensitivity = SliderRow("sensibilidad", panel, -158);
  texts->sensitivity = sensitivity.caption;
  sensitivity.icon->sprite = settings_icons::kSensitivity;
  auto* steps = sensitivity.slider->GetComponent<platform::Slider>();
  // Whole steps from the slider's minimum up to 10; Factor turns each step into the number shown.
  steps->SetMaxValue(10);
  steps->SetWholeNumbers(true);
  ShowValue(sensitivity, &Factor);
  s.sensitivitySlider = sensitivity.slider;

  // Hidden only once every part is attached, so whoever opens the panel finds it complete.
  s.config->SetActive(false);
  return s;
}

void ShowSettingsIcon(platform::Button& button) {
  settings_icons::Register();
  platform::Image* gear = kit::Panel("icono", button.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100}, kInk);
  gear->sprite = settings_icons::kSettings;
  // The gear lies over the button, so it must let the press through.
  gear->raycastTarget = false;
}

// Call this once per panel: a second call would add another click listener and another script.
// Both arguments are kept by address, so they must live as long as the panel's widgets.
void SettingsPanel::WireInto(GameManager& gm, Orbit& rotation) const {
  close->onClick.AddListener([&gm] {
    // mostrarConfig is called only while the panel is open, so a click that arrives after it has
    // closed cannot bring it up again. The click sound plays either way.
    if (gm.configUI && gm.configUI->activeSelf()) gm.mostrarConfig();
    gm.PlayButtonClick();
  });
  auto* sensitivity = sensitivitySlider->AddComponent<SensitivitySliderScript>();
  sensitivity->playerOrbit = &rotation;
}

}  // namespace torre
