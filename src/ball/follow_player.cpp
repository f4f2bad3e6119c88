/*
 * Copies the followed object's world position every frame, with no easing or offset.
 */
#include "ball/follow_player.h"

#include "platform/core/game_object.h"

namespace torre {

void FollowPlayer::Update() {
  const platform::GameObject* followed = player.get();
  if (!followed) return;
  transform().SetPosition(followed->transform().position());
}

}  // namespace torre
