/*
 * Builds the achievement checker and the pop-up overlay, leaves the overlay inactive, and hands
 * its parts to the run controller and the screens. Two animators pace what follows through named
 * events: the shade's fade-in ends with MostrarLogrosCompletados, each showing of the card ends
 * with MostrarProximoLogro, and the fade-out ends with TerminaMostrarLogros. Nothing here sets a
 * trigger or activates an object; that is left to the code that receives these parts. The animator
 * controllers are built once and shared by later builds of the scene.
 */
#include "scenes/achievement_pop_ups.h"

#include <memory>

#include "game/game_manager.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/core/game_object.h"
#include "platform/device/device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/achievement_completed_controller.h"
#include "progress/achievements_manager.h"
#include "progress/background_logros_controller.h"
#include "scenes/scene_kit.h"

namespace torre {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorController;
using platform::AnimatorParameterType;
using platform::Color;
using platform::GameObject;
using platform::WrapMode;
namespace t = achievement_pop_ups;

namespace {

using kit::kGold;
using kit::kInk;
constexpr Color kCard{0.1f, 0.12f, 0.2f, 0.96f};
constexpr float kShadeAlpha = 0.8f;

// Hidden → fade-in (then the first entry) → shown → fade-out (then the input goes back).
std::shared_ptr<const AnimatorController> BackgroundController() {
  static const auto controller = [] {
    auto hidden = std::make_shared<AnimationClip>("hidden", WrapMode::ClampForever);
    // The empty path means the animated object itself, so the fades change the shade's own alpha
    // and not that of the card or texts under it. The single key holds it at 0.
    hidden->SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear({{0, 0}}));
    auto fadeIn = std::make_shared<AnimationClip>("fadeIn", WrapMode::Once);
    fadeIn->SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear({{0, 0}, {t::kFadeInSeconds, kShadeAlpha}}));
    // Placed on the curve's last key, so the first entry is called for when the shade has reached
    // its full 0.8, at 0.4 s.
    fadeIn->AddEvent(t::kFadeInSeconds, "MostrarLogrosCompletados");
    auto fadeOut = std::make_shared<AnimationClip>("fadeOut", WrapMode::Once);
    fadeOut->SetCurve("", AnimatedProperty::ColorA,
                      AnimationCurve::Linear({{0, kShadeAlpha}, {t::kFadeOutSeconds, 0}}));
    fadeOut->AddEvent(t::kFadeOutSeconds, "TerminaMostrarLogros");
    auto c = std::make_shared<AnimatorController>("BackgroundLogros");
    c->AddParameter("fadeIn", AnimatorParameterType::Trigger);
    c->AddParameter("fadeOut", AnimatorParameterType::Trigger);
    c->AddState("Hidden", hidden);
    c->AddState("FadeIn", fadeIn);
    c->AddState("FadeOut", fadeOut);
    // The only way into FadeIn: a fadeIn trigger set during either fade does not restart it.
    c->AddTransition("Hidden", "FadeIn").If("fadeIn");
    // A fade-out asked for during the fade-in cuts it short; asked for again, it does not restart.
    c->AddAnyStateTransition("FadeOut").If("fadeOut").CanTransitionToSelf(false);
    return c;
  }();
  return controller;
}

// One entry: the card pops in, the chime sounds with the reward, the card holds and
// shrinks away, then the next entry. "reset" drops the card back to hidden at once.
std::shared_ptr<const AnimatorController> PopUpController() {
  static const auto controller = [] {
    auto hidden = std::make_shared<AnimationClip>("hidden", WrapMode::ClampForever);
    hidden->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve::Linear({{0, 0}}));
    hidden->SetCurve("", AnimatedProperty::ScaleY, AnimationCurve::Linear({{0, 0}}));
    auto show = std::make_shared<AnimationClip>("animate", WrapMode::Once);
    const float end = t::kPopUpSeconds;
    // Grows to 1.1 at 0.25 s, settles at 1 by 0.35 s, holds until 2.3 s and is gone at 2.6 s. The
    // keys must stay in time order, so kPopUpSeconds has to be more than 0.65.
    const auto scale = AnimationCurve::Smooth({{0, 0}, {0.25f, 1.1f}, {0.35f, 1}, {end - 0.3f, 1}, {end, 0}});
    show->SetCurve("", AnimatedProperty::ScaleX, scale);
    show->SetCurve("", AnimatedProperty::ScaleY, scale);
    // The path is the name of the card's child label and must change with it. The reward stays
    // invisible until 0.40 s and is fully drawn at 0.45 s, just as PlaySound fires.
    show->SetCurve("stars", AnimatedProperty::ColorA,
                   AnimationCurve::Linear({{0, 0}, {t::kSoundAtSeconds - 0.05f, 0}, {t::kSoundAtSeconds, 1}}));
    show->AddEvent(t::kSoundAtSeconds, "PlaySound");
    show->AddEvent(end, "MostrarProximoLogro");
    auto c = std::make_shared<AnimatorController>("AchievementCompleted");
    c->AddParameter("animate", AnimatorParameterType::Trigger);
    c->AddParameter("reset", AnimatorParameterType::Trigger);
    c->AddState("Hidden", hidden);
    c->AddState("Animate", show);
    // Reset first: a skip sets both in one frame, and the next entry starts on the frame after.
    c->AddAnyStateTransition("Hidden").If("reset");
    // From any state, because after an entry the state is still Animate: only a reset leads back
    // to Hidden.
    c->AddAnyStateTransition("Animate").If("animate");
    return c;
  }();
  return controller;
}

// A bar that only shows progress: the slider takes no input, and neither the track nor the fill
// catches a tap, so touches go to what lies behind. The track is created before the fill so that
// it is drawn under it.
platform::Slider* ProgressBar(platform::Transform& parent) {
  GameObject* holder = kit::Rect("slider", parent, {0.5f, 0.5f}, {0, -40}, {640, 36});
  kit::Panel("pista", holder->transform(), {0.5f, 0.5f}, {0, 0}, {640, 36}, {0, 0, 0, 0.45f})->raycastTarget = false;
  GameObject* fill = kit::Fill("fill", holder->transform());
  auto* fillImage = fill->AddComponent<platform::Image>();
  fillImage->SetColor(kGold);
  fillImage->raycastTarget = false;
  auto* slider = holder->AddComponent<platform::Slider>();
  slider->SetInteractable(false);
  // The slider sizes this rect from its value: at half its range the fill covers 320 of the 640
  // units.
  slider->fillRect = fill->GetComponent<platform::RectTransform>();
  return slider;
}

}  // namespace

void BuildAchievementPopUps(GameManager& gm, AchievementScreens& screens) {
  auto* checker = GameObject::Create("AchievementsManager")->AddComponent<AchievementsManager>();

  // Over every other screen, so its background takes the taps meant for the buttons below.
  GameObject* canvas = platform::CreateUIObject("canvas_Logros");
  canvas->AddComponent<platform::Canvas>()->sortingOrder = 2;
  // Starts fully transparent, since the animator brings the alpha up. It still takes taps at alpha
  // 0 while it is active, as raycastTarget is left on.
  platform::Image* shade =
      kit::Panel("hudUI_BackgroundLogros", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {2400, 2400}, {0, 0, 0, 0});
  GameObject* background = shade->gameObject();
  auto* backgroundAnimator = background->AddComponent<platform::Animator>();
  backgroundAnimator->SetController(BackgroundController());
  auto* backgroundController = background->AddComponent<BackgroundLogrosController>();
  backgroundController->gm = &gm;
  // A pointer to the run controller's own flag, not a copy: both sides see each change, and gm has
  // to outlive this object.
  backgroundController->mostrandoLogros = &gm.mostrandoLogros;
  // On a dark strip of its own: the start screen's texts lie under it.
  kit::Panel("tapToSkipFondo", background->transform(), {0.5f, 0.5f}, {0, -610}, {1080, 170},
             {0.04f, 0.05f, 0.1f, 0.9f})
      ->raycastTarget = false;
  // Created after the strip so that it is drawn over it, and kept inside it: the strip spans -695
  // to -525, the text -665 to -575.
  platform::Text* tapToSkip =
      kit::Label("achievementsTapToSkipUI", background->transform(), {0.5f, 0.5f}, {0, -620}, {1000, 90}, 52, kInk);

  // A child of the shade, so deactivating the background hides the card as well, whatever the
  // card's own active flag says.
  platform::Image* card =
      kit::Panel("achievementCompletedUI", background->transform(), {0.5f, 0.5f}, {0, 80}, {860, 520}, kCard);
  GameObject* popUp = card->gameObject();
  platform::Transform& face = popUp->transform();
  auto* popUpAnimator = popUp->AddComponent<platform::Animator>();
  popUpAnimator->SetController(PopUpController());
  auto* controller = popUp->AddComponent<AchievementCompletedController>();
  controller->desc = kit::Label("desc", face, {0.5f, 0.5f}, {0, 150}, {800, 120}, 60, kInk, "", true);
  controller->progressAmount = kit::Label("progressAmount", face, {0.5f, 0.5f}, {-200, 30}, {360, 80}, 48, kInk);
  controller->progressPercent = kit::Label("progressPercent", face, {0.5f, 0.5f}, {200, 30}, {360, 80}, 48, kInk);
  controller->slider = ProgressBar(face);
  // The show clip finds this label by the name "stars" to fade it in.
  controller->stars = kit::Label("stars", face, {0.5f, 0.5f}, {0, -160}, {600, 110}, 80, kGold, "", true);
  controller->gm = &gm;
  controller->anim = popUpAnimator;
  GameObject* chime = GameObject::Create("audio_coinPickup", &face);
  auto* sound = chime->AddComponent<platform::AudioSource>();
  sound->clip = kit::Sounds().achievementChime;
  // The card is activated to show entries; the chime must wait for the clip's PlaySound event
  // instead of sounding on activation.
  sound->playOnAwake = false;
  controller->audio_coinPickup = sound;
  // Both flags start off, so both objects have to be activated before a card can be seen.
  popUp->SetActive(false);
  background->SetActive(false);

  gm.am = checker;
  screens.achievementCompletedUI = popUp;
  screens.hudUI_BackgroundLogros = background;
  screens.hudUI_BackgroundLogros_animator = backgroundAnimator;
  screens.achievementsTapToSkipUI = tapToSkip;
  // The achievement texts follow the device language, as the rest of the screens do.
  gm.idioma = platform::Device::systemLanguage();
}

}  // namespace torre
