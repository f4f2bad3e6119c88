#include "scenes/achievements_screen.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "progress/achievement_controller.h"
#include "scenes/achievements_icons.h"
#include "scenes/game_icons.h"
#include "scenes/scene_kit.h"

namespace torre {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.11f, 0.96f};
constexpr Color kSection{0.17f, 0.20f, 0.33f, 1};
constexpr Color kRow{0.10f, 0.12f, 0.20f, 1};
using kit::kInk;
constexpr Color kCaption{1, 1, 1, 0.72f};
using kit::kAccent;
using kit::kGold;
constexpr Color kDone{0.30f, 0.78f, 0.45f, 1};
constexpr Color kTrack{1, 1, 1, 0.14f};
constexpr Color kKnob{1, 1, 1, 0.1f};
constexpr Color kClear{0, 0, 0, 0};  // takes the finger, draws nothing

constexpr float kListInset = 40;  // the list's margin at the screen's sides and bottom
constexpr float kListTop = 290;   // below the title bar
constexpr float kSectionHeight = 180;
constexpr float kRowHeight = 230;
constexpr float kPad = 40;  // inside sections and rows

platform::Image* Icon(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                      float size, const std::string& sprite, const Color& color) {
  platform::Image* icon = kit::Panel(name, parent, anchor, offset, {size, size}, color);
  icon->sprite = sprite;
  icon->raycastTarget = false;
  return icon;
}

platform::Text* LeftLabel(const std::string& name, platform::Transform& parent, glm::vec2 anchor, float left, float y,
                          glm::vec2 size, float fontSize, const Color& color, bool bold) {
  platform::Text* label = kit::Label(name, parent, anchor, {left + size.x / 2, y}, size, fontSize, color, "", bold);
  label->alignment = TextAnchor::MiddleLeft;
  return label;
}

// A template's root: a rounded panel that the list's column sizes to its width and
// `height`.
platform::Image* ListItem(const std::string& name, float height, const Color& color) {
  GameObject* root = platform::CreateUIObject(name);
  root->GetComponent<platform::RectTransform>()->SetValues(
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, height}});
  root->AddComponent<platform::LayoutElement>()->preferredHeight = height;
  auto* face = root->AddComponent<platform::Image>();
  face->SetColor(color);
  return face;
}

// The section header: its title, then a button over the whole header (the finger's
// target) whose first child is the arrow, pointing down while the section is closed.
GameObject* BuildSection() {
  platform::Image* face = ListItem("achievementSection", kSectionHeight, kSection);
  face->raycastTarget = false;  // the button above takes the finger
  platform::Transform& header = face->transform();
  LeftLabel("titulo", header, {0, 0.5f}, kPad, 0, {760, kSectionHeight - 20}, 50, kInk, true);
  GameObject* toggle = kit::Fill("boton", header);
  auto* hit = toggle->AddComponent<platform::Image>();
  hit->SetColor(kClear);
  toggle->AddComponent<platform::Button>()->targetGraphic = face;  // the whole header darkens under the finger
  Icon("flecha", toggle->transform(), {1, 0.5f}, {-90, 0}, 88, achievements_icons::kArrow, kAccent);
  return face->gameObject();
}

// The progress bar: a track, and the part filled up to the value; it only shows.
platform::Slider* RowBar(platform::Transform& row, float left, float width, float y) {
  GameObject* holder = kit::Rect("progresoSlider", row, {0, 0}, {left + width / 2, y}, {width, 30});
  kit::Panel("pista", holder->transform(), {0.5f, 0.5f}, {0, 0}, {width, 30}, kTrack)->raycastTarget = false;
  GameObject* fill = kit::Fill("relleno", holder->transform());
  auto* fillImage = fill->AddComponent<platform::Image>();
  fillImage->SetColor(kAccent);
  fillImage->raycastTarget = false;
  auto* slider = holder->AddComponent<platform::Slider>();
  slider->SetInteractable(false);
  slider->fillRect = fill->GetComponent<platform::RectTransform>();
  return slider;
}

// One row: the description over the amount, the bar and the percentage; the reward
// with its star at the top right and the completed mark under it. Built hidden: the
// row shows its entry once it is filled and its section opens.
GameObject* BuildRow() {
  platform::Image* face = ListItem("achievement", kRowHeight, kRow);
  face->raycastTarget = false;  // the finger drags the list through it
  platform::Transform& row = face->transform();
  auto* shown = face->gameObject()->AddComponent<AchievementController>();
  shown->descripcionObj = LeftLabel("descripcion", row, {0, 1}, kPad, -78, {740, 120}, 46, kInk, true);
  shown->progresoCantidadObj = LeftLabel("progresoCantidad", row, {0, 0}, kPad, 60, {240, 60}, 40, kCaption, false);
  shown->progresoSliderObj = RowBar(row, 290, 400, 60);
  shown->progresoPorcentajeObj = LeftLabel("progresoPorcentaje", row, {0, 0}, 712, 60, {140, 60}, 44, kAccent, true);
  Icon("estrella", row, {1, 1}, {-62, -62}, 60, game_icons::kStar, kGold);
  platform::Text* reward = kit::Label("estrellas", row, {1, 1}, {-168, -62}, {140, 70}, 50, kGold, "", true);
  reward->alignment = TextAnchor::MiddleRight;
  shown->estrellasObj = reward;
  platform::Image* mark = kit::Panel("completado", row, {1, 0}, {-80, 70}, {96, 96}, kDone);
  mark->raycastTarget = false;
  Icon("tick", mark->transform(), {0.5f, 0.5f}, {0, 0}, 72, achievements_icons::kTick, kInk);
  shown->completadoObj = mark->gameObject();
  mark->gameObject()->SetActive(false);
  face->gameObject()->SetActive(false);
  return face->gameObject();
}

// The list: a masked viewport the finger drags and the wheel turns, springing back at
// its ends, over a column that grows as sections open.
platform::RectTransform* BuildList(platform::Transform& screen) {
  GameObject* view = platform::CreateUIObject("achievementsScroll", &screen);
  view->GetComponent<platform::RectTransform>()->SetValues(
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -(kListTop - kListInset) / 2}, {-2 * kListInset, -(kListTop + kListInset)}});
  view->AddComponent<platform::Image>()->SetColor(kClear);
  view->AddComponent<platform::RectMask2D>();
  GameObject* content = platform::CreateUIObject("achievementsUI_Content", &view->transform());
  auto* contentRect = content->GetComponent<platform::RectTransform>();
  contentRect->SetValues({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto* column = content->AddComponent<platform::VerticalLayoutGroup>();
  column->spacing = 16;
  column->padding = {0, 0, 0, 60};
  column->childForceExpandHeight = false;
  content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<platform::ScrollRect>();
  scroll->content = contentRect;
  scroll->horizontal = false;
  scroll->movementType = platform::ScrollRect::MovementType::Elastic;
  scroll->scrollSensitivity = 180;
  return contentRect;
}

}  // namespace

void BuildAchievementsScreen(AchievementScreens& screens, GameObject& menu) {
  game_icons::Register();
  achievements_icons::Register();
  // Over the start screen and the HUD, under the completion pop-ups.
  GameObject* canvas = platform::CreateUIObject("canvas_Achievements");
  canvas->AddComponent<platform::Canvas>()->sortingOrder = 1;
  GameObject* screen = kit::Fill("achievementsUI", canvas->transform());
  screen->AddComponent<platform::Image>()->SetColor(kBackdrop);
  platform::Transform& top = screen->transform();

  platform::Button* back = kit::Button("botonAchievementsVolverUI", top, {0, 1}, {130, -145}, {150, 150}, kKnob, "");
  Icon("icono", back->transform(), {0.5f, 0.5f}, {0, 0}, 100, achievements_icons::kBack, kInk);
  screens.achievementsTitleUI =
      kit::Label("achievementsTitleUI", top, {0.5f, 1}, {-20, -145}, {500, 160}, 62, kInk, "", true);
  platform::Image* count = kit::Panel("progreso", top, {1, 1}, {-165, -145}, {250, 110}, kKnob);
  count->raycastTarget = false;
  Icon("trofeo", count->transform(), {0, 0.5f}, {55, 0}, 70, achievements_icons::kTrophy, kGold);
  platform::Text* completed =
      kit::Label("progresoAchievementsUI", count->transform(), {1, 0.5f}, {-80, 0}, {140, 100}, 48, kGold, "", true);
  completed->alignment = TextAnchor::MiddleRight;
  screens.progresoAchievementsUI = completed;
  screens.achievementsUI_Content = BuildList(top);
  screen->SetActive(false);

  // The start screen's trophy, beside the settings button.
  platform::Button* open =
      kit::Button("botonAchievementsUI", menu.transform(), {0.26f, 0.06f}, {0, 0}, {150, 150}, {0, 0, 0, 0.45f}, "");
  Icon("icono", open->transform(), {0.5f, 0.5f}, {0, 0}, 100, achievements_icons::kTrophy, kInk);

  screens.achievementsUI = screen;
  screens.botonAchievementsUI = open;
  screens.botonAchievementsVolverUI = back;
  screens.achievementSection = {"achievementSection", &BuildSection};
  screens.achievement = {"achievement", &BuildRow};
}

}  // namespace torre
