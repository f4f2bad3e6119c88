#pragma once
// The settings panel's title and slider captions in the current language, set each
// time the panel opens (the texts are ready by then, whatever the scene's build order).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace torre {

class ConfigPanelTexts : public platform::Component {
 public:
  platform::Ref<platform::Text> title, volume, sensitivity;

  void OnEnable() override;
};

}  // namespace torre
