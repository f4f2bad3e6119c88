#include "scenes/ball_pictures.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_sprites.h"
#include "themes/settings.h"

namespace torre {

std::string BallPictureName(std::string_view ball) {
  return "ball_" + std::string(ball);
}

void RenderBallPictures(const platform::GameObject& holder, platform::Material& ballMaterial) {
  platform::RenderSystem* render = platform::RenderSystem::Current();
  if (!render) return;
  const platform::Color kept = ballMaterial.color;
  platform::RenderFrame frame;
  for (const platform::Transform* child : holder.transform().children()) {
    const platform::GameObject& model = *child->gameObject();
    const std::string name = BallPictureName(model.name);
    if (platform::UISprites::Find(name)) continue;
    const std::vector<platform::MeshRenderer*> parts = model.GetComponentsInChildren<platform::MeshRenderer>(true);
    if (parts.empty()) continue;
    platform::Bounds bounds = parts.front()->bounds();
    for (const platform::MeshRenderer* part : parts) {
      const platform::Bounds b = part->bounds();
      bounds.min = glm::min(bounds.min, b.min);
      bounds.max = glm::max(bounds.max, b.max);
    }
    const glm::vec3 size = bounds.size();
    platform::PictureShot shot;
    shot.target = bounds.center();
    shot.radius = std::max({size.x, size.y, size.z}) * 0.5f;
    // From the front and a little above, as the player sees the ball.
    shot.direction = glm::normalize(glm::vec3(0, -0.4f, 1));
    ballMaterial.color = Settings::GetColorBolaCustomColor(model.name);
    const std::vector<platform::Renderer*> renderers(parts.begin(), parts.end());
    platform::CollectPicture(renderers, shot, frame);
    std::vector<std::uint8_t> picture = render->DrawPicture(frame, {kBallPicturePixels, kBallPicturePixels});
    if (picture.empty()) break;  // this backend draws no pictures
    platform::UISprites::RegisterColor(name, {kBallPicturePixels, kBallPicturePixels}, std::move(picture));
  }
  ballMaterial.color = kept;
}

}  // namespace torre
