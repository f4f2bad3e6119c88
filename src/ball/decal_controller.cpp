#include "ball/decal_controller.h"

#include <algorithm>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/render/shadow_decal.h"

namespace torre {

void DecalController::Update() {
  const platform::GameObject* ball = player.get();
  if (!ball) return;
  const glm::vec3 ballPos = ball->transform().position();

  std::optional<platform::RaycastHit> hit;
  if (platform::PhysicsWorld::Exists()) {
    hit = platform::PhysicsWorld::Current().Raycast(ballPos, glm::vec3(0, -1, 0), maxPlayerY, layerMask);
  } else if (!reportedNoPhysics_) {
    platform::Debug::LogError("DecalController: no physics world; the shadow cannot find the surface.");
    reportedNoPhysics_ = true;
  }
  // Out of reach the shadow drops to 0 and keeps the size of the last measured height.
  float y = 0;
  if (hit) {
    y = hit->point.y;
    hitDistance = hit->distance;
  }
  transform().SetPosition({ballPos.x, y, ballPos.z});

  float t = 0;
  if (minPlayerY != maxPlayerY) t = std::clamp((hitDistance - minPlayerY) / (maxPlayerY - minPlayerY), 0.0f, 1.0f);
  const float s = maxSize + (minSize - maxSize) * t;
  transform().SetLocalScale({s, s, transform().localScale().z});

  // No surface within reach (over a gap): no shadow hanging in the air.
  if (platform::ShadowDecal* projector = decal.get()) {
    projector->SetEnabled(hit.has_value());
    projector->Rebuild();
  }
}

}  // namespace torre
