#pragma once
// How an in-run skill button shows whether it can be used: an opaque face in the
// skill's own colour with a white icon while it takes a tap, and a flat grey face with
// a faded icon and count while it does not, whatever lies behind the bar.
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace torre {

class SkillButtonLook : public platform::Component {
 public:
  static constexpr platform::Color kUnusableFace{0.24f, 0.25f, 0.3f, 1};

  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> face;   // the button's own round face
  platform::Ref<platform::Image> icon;   // the skill's sign on the face
  platform::Ref<platform::Image> badge;  // the count's disc
  platform::Ref<platform::Text> count;
  platform::Color usableFace{1, 1, 1, 1};
  platform::Color usableBadge{1, 1, 1, 1};

  // Shown from the first frame, before any update has run.
  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  [[nodiscard]] bool showsUsable() const { return showsUsable_; }

 private:
  void Refresh();

  bool showsUsable_ = false;
};

}  // namespace torre
