#pragma once
// The skills section's one-line accounts of what Boost and Shield do, in the current
// language, set each time the section shows (the texts are ready by then, whatever the
// scene's build order).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace torre {

class SkillAboutTexts : public platform::Component {
 public:
  platform::Ref<platform::Text> boost, shield;

  void OnEnable() override;
};

}  // namespace torre
