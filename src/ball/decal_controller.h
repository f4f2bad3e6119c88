#pragma once
// The ball's shadow: every frame it sits on the surface under the ball and shrinks as
// the ball rises above it, maxSize wide up to minPlayerY above the surface, down to
// minSize at maxPlayerY; hidden while no surface is within maxPlayerY below the ball.
// It casts its ray whether frames are drawn or not: a ray cast brings the colliders
// along it up to date in the physics world, which shapes the next steps, so skipping
// it headless would make a run play differently there than in a window. Put it on the
// shadow object.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class ShadowDecal;
}  // namespace platform

namespace torre {

class DecalController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> player;  // the ball
  platform::Ref<platform::ShadowDecal> decal;  // the projector, rebuilt each frame
  float maxSize = 0;
  float minSize = 0;
  float minPlayerY = 0;
  float maxPlayerY = 0;   // also how far down the surface is looked for
  int layerMask = 0;      // the layers that receive the shadow (bit 1 << layer)
  float hitDistance = 0;  // the ball's last measured height above the surface

  void Update() override;

 private:
  bool reportedNoPhysics_ = false;
};

}  // namespace torre
