#pragma once
// The simulated network's full-screen ad over the game, drawn as the game's own ad: a
// card that shows one of the store's balls with its price, under the ad's kind, with
// the seconds the close button waits for (or that it may be closed now) below, and a close button that looks
// disabled until it takes clicks. Each ad shows the next ball of the store. It lives
// across scene loads; its page takes every touch while the ad covers the game.
// Headless runs have it too, so that a touch does the same with a window and without one.
#include <cstddef>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace torre {

class AdPanelView : public platform::Component {
 public:
  // Makes the view on an object of its own that survives scene loads.
  static AdPanelView* Create();

  void Update() override;

  // The ball the card shows now.
  [[nodiscard]] std::string_view ball() const;

 private:
  void ShowNextBall();

  platform::Ref<platform::GameObject> page_;
  platform::Ref<platform::Text> kind_;       // advertisement or rewarded ad
  platform::Ref<platform::Text> headline_;   // new in the store
  platform::Ref<platform::Image> picture_;   // the ball
  platform::Ref<platform::Text> price_;      // its price in stars
  platform::Ref<platform::Text> countdown_;  // seconds to wait, or that it closes when the player likes
  platform::Ref<platform::Button> close_;
  platform::Ref<platform::Text> closeMark_;  // the X, faint while the close button waits
  std::size_t ballIndex_ = 0;
  bool covering_ = false;
};

}  // namespace torre
