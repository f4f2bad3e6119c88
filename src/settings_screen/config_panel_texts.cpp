/*
 * Fills the settings panel's title and captions from the string table at every enable, skipping a
 * label whose reference is empty.
 */
#include "settings_screen/config_panel_texts.h"

#include "localisation/strings.h"
#include "platform/ui/text.h"

namespace torre {

void ConfigPanelTexts::OnEnable() {
  if (platform::Text* t = title.get()) t->text = Strings::CONFIG_TITLE_UI;
  if (platform::Text* t = volume.get()) t->text = Strings::CONFIG_VOLUME_UI;
  if (platform::Text* t = sensitivity.get()) t->text = Strings::CONFIG_SENSITIVITY_UI;
}

}  // namespace torre
