#include "game/intro_script.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/achievements.h"
#include "progress/data.h"
#include "scenes/game_icons.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "themes/settings.h"

namespace torre {
namespace {

using platform::Color;

constexpr Color kNight{0.09f, 0.10f, 0.20f, 1};
constexpr Color kGlow{0.16f, 0.18f, 0.36f, 1};
constexpr Color kAxis{0.86f, 0.87f, 0.95f, 1};
constexpr Color kRing{0.98f, 0.55f, 0.2f, 1};
constexpr Color kDeadly{0.92f, 0.22f, 0.27f, 1};
constexpr Color kBall{1, 0.86f, 0.25f, 1};

// One ring of the little tower, seen from the front: two segments either side of its
// gap, `gapAt` from -1 (far left) to 1 (far right); `deadly` paints the right one red.
void Ring(platform::Transform& parent, float y, float gapAt, bool deadly) {
  constexpr float kWidth = 560;
  constexpr float kGap = 120;
  constexpr float kHeight = 54;
  const float gapCentre = gapAt * (kWidth - kGap) / 2;
  const float leftWidth = gapCentre - kGap / 2 + kWidth / 2;
  const float rightWidth = kWidth / 2 - (gapCentre + kGap / 2);
  kit::Panel("anillo", parent, {0.5f, 0.5f}, {-kWidth / 2 + leftWidth / 2, y}, {leftWidth, kHeight}, kRing);
  kit::Panel("anillo", parent, {0.5f, 0.5f}, {kWidth / 2 - rightWidth / 2, y}, {rightWidth, kHeight},
             deadly ? kDeadly : kRing);
}

// The splash: the title under a small tower of rings with the ball on top, on a night
// blue, and a bar that fills over the splash's three seconds.
void BuildSplash() {
  game_icons::Register();
  platform::GameObject* canvas = platform::CreateUIObject("Splash");
  canvas->AddComponent<platform::Canvas>();
  platform::Transform& root = canvas->transform();
  kit::Fill("fondo", root)->AddComponent<platform::Image>()->SetColor(kNight);
  kit::Panel("brillo", root, {0.5f, 0.58f}, {0, 0}, {1000, 1000}, kGlow)->sprite = game_icons::kDisc;

  platform::Transform& tower = kit::Rect("torre", root, {0.5f, 0.58f}, {0, 0}, {600, 700})->transform();
  kit::Panel("eje", tower, {0.5f, 0.5f}, {0, -40}, {90, 620}, kAxis);
  Ring(tower, 140, -0.55f, false);
  Ring(tower, 10, 0.5f, false);
  Ring(tower, -120, -0.1f, true);
  Ring(tower, -250, 0.7f, false);
  kit::Panel("sombra", tower, {0.5f, 0.5f}, {-150, 172}, {110, 22}, {0, 0, 0, 0.35f})->sprite = game_icons::kDisc;
  kit::Panel("bola", tower, {0.5f, 0.5f}, {-150, 250}, {110, 110}, kBall)->sprite = game_icons::kDisc;

  kit::Label("titulo", root, {0.5f, 0.25f}, {0, 0}, {1000, 260}, 230, Color::white(), "TORRE", true);

  kit::Panel("cargaFondo", root, {0.5f, 0.13f}, {0, 0}, {520, 16}, {1, 1, 1, 0.18f});
  platform::Image* fill = kit::Panel("carga", root, {0.5f, 0.13f}, {-260, 0}, {520, 16}, kRing);
  fill->gameObject()->GetComponent<platform::RectTransform>()->SetPivot({0, 0.5f});
  auto clip = std::make_shared<platform::AnimationClip>("carga", platform::WrapMode::ClampForever);
  clip->SetCurve("", platform::AnimatedProperty::ScaleX,
                 platform::AnimationCurve::Linear({{0, 0}, {introScript::splashSeconds, 1}}));
  fill->gameObject()->AddComponent<platform::Animation>()->AddClip(clip);
}

}  // namespace

// The splash, and the process-wide player data, achievements and colour patterns: the
// intro loads once per launch, so their start-up (launch and day counting, the
// catalogue merge, the check of their files) runs once per launch.
void BuildIntroScene() {
  platform::GameObject::Create("Data")->AddComponent<Data>();
  platform::GameObject::Create("Achievements")->AddComponent<Achievements>();
  platform::GameObject::Create("Settings")->AddComponent<Settings>();
  BuildSplash();
  platform::GameObject::Create("Intro")->AddComponent<introScript>();
}

}  // namespace torre
