#pragma once
// The simulated network's full-screen ad over the game: a dark page with the ad's kind,
// its countdown and a close button, which looks disabled until it takes clicks. It lives
// across scene loads; its page takes every touch while the ad covers the game. Headless
// runs have it too, so that a touch does the same with a window and without one.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace torre {

class AdPanelView : public platform::Component {
 public:
  // Makes the view on an object of its own that survives scene loads.
  static AdPanelView* Create();

  void Update() override;

 private:
  platform::Ref<platform::GameObject> page_;
  platform::Ref<platform::Text> caption_;
  platform::Ref<platform::Button> close_;
  platform::Ref<platform::Text> closeMark_;  // the X, faint while the close button waits
};

}  // namespace torre
