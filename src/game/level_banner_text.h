#pragma once
// On the level-start banner's label: on its first frame it writes the level in words,
// "LEVEL 22", from the string table of the player's language (filled by then).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}  // namespace platform

namespace torre {

class LevelBannerText : public platform::Component {
 public:
  platform::Ref<platform::Text> label;

  void Start() override;
};

}  // namespace torre
