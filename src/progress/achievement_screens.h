#pragma once
// The achievement screens as the scene builds them: the completion pop-up over its
// darkened background, and the achievements screen with a section header and a row
// template, the list both go into, and the buttons that open and close it.
#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace platform {
class Animator;
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace torre {

struct AchievementScreens {
  platform::Ref<platform::GameObject> achievementCompletedUI, hudUI_BackgroundLogros;
  platform::Ref<platform::Animator> hudUI_BackgroundLogros_animator;
  platform::Ref<platform::Text> achievementsTitleUI, achievementsTapToSkipUI, progresoAchievementsUI;
  platform::Ref<platform::GameObject> achievementsUI;
  platform::Template achievementSection, achievement;
  platform::Ref<platform::RectTransform> achievementsUI_Content;
  platform::Ref<platform::Button> botonAchievementsUI, botonAchievementsVolverUI;
};

}  // namespace torre
