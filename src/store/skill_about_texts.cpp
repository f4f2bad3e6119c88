/*
 * Fills the two skill descriptions from Strings at each enable, so a language change shows at the
 * next opening.
 */
#include "store/skill_about_texts.h"

#include "localisation/strings.h"
#include "platform/ui/text.h"

namespace torre {

void SkillAboutTexts::OnEnable() {
  if (platform::Text* t = boost.get()) t->text = Strings::STORE_UI_SKILL_BOOST_ABOUT;
  if (platform::Text* t = shield.get()) t->text = Strings::STORE_UI_SKILL_SHIELD_ABOUT;
}

}  // namespace torre
