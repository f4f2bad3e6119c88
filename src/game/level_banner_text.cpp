/*
 * Joins the localised word and the level number once, at the start; a later level change is not
 * followed.
 */
#include "game/level_banner_text.h"

#include <string>

#include "localisation/strings.h"
#include "platform/ui/text.h"
#include "progress/data.h"

namespace torre {

void LevelBannerText::Start() {
  if (platform::Text* text = label.get()) text->text = Strings::WIN_SCREEN_UI_LEVEL + " " + std::to_string(Data::level);
}

}  // namespace torre
