/*
 * Rewrites the label only when the slider's value differs from the last one shown; the first
 * complete pass always writes.
 */
#include "settings_screen/slider_value_text.h"

#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace torre {

void SliderValueText::LateUpdate() {
  const platform::Slider* s = slider.get();
  platform::Text* label = text.get();
  if (!s || !label || !format) return;
  const float v = s->value();
  if (shown_ && *shown_ == v) return;
  label->text = format(v);
  shown_ = v;
}

}  // namespace torre
