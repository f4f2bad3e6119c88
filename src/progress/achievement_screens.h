#pragma once
// The achievement screens as the scene builds them: the completion pop-up over its
// darkened background, and the achievements screen with a section header and a row
// template, the list both go into, and the buttons that open and close it.
#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "shared/wiring.h"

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

// Every one of the achievement screens.
inline constexpr auto kAchievementScreensWiring = std::make_tuple(
    wiring::Set("achievementCompletedUI", &AchievementScreens::achievementCompletedUI),
    wiring::Set("hudUI_BackgroundLogros", &AchievementScreens::hudUI_BackgroundLogros),
    wiring::Set("hudUI_BackgroundLogros_animator", &AchievementScreens::hudUI_BackgroundLogros_animator),
    wiring::Set("achievementsTitleUI", &AchievementScreens::achievementsTitleUI),
    wiring::Set("achievementsTapToSkipUI", &AchievementScreens::achievementsTapToSkipUI),
    wiring::Set("progresoAchievementsUI", &AchievementScreens::progresoAchievementsUI),
    wiring::Set("achievementsUI", &AchievementScreens::achievementsUI),
    wiring::Set("achievementSection", &AchievementScreens::achievementSection),
    wiring::Set("achievement", &AchievementScreens::achievement),
    wiring::Set("achievementsUI_Content", &AchievementScreens::achievementsUI_Content),
    wiring::Set("botonAchievementsUI", &AchievementScreens::botonAchievementsUI),
    wiring::Set("botonAchievementsVolverUI", &AchievementScreens::botonAchievementsVolverUI));

}  // namespace torre
