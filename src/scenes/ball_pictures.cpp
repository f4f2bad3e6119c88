/*
 * Turns the ball models under a holder into square UI sprites, one model to a queued step. The
 * queueing pass skips models whose sprite is already registered and makes a step runner only when
 * something is left to shoot. A step gathers the model's renderers, frames them by their joint
 * bounds, draws them with the shared ball material recoloured for the moment and registers the
 * pixels, then enables the image of the matching store item. The model's name ties it together: it
 * gives the sprite's name, the colour and the store item to look for.
 */
#include "scenes/ball_pictures.h"

#include <algorithm>
#include <vector>

#include "platform/core/frame_steps.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture.h"
#include "platform/render/render_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_sprites.h"
#include "scenes/ball_models.h"
#include "store/store_controller.h"
#include "themes/settings.h"

namespace torre {
namespace {

// Shoots one model (a model without meshes has no picture); false when the backend
// draws no pictures.
bool Shoot(platform::GameObject& model, platform::Material& ballMaterial) {
  platform::RenderSystem* render = platform::RenderSystem::Current();
  if (!render) return false;
  GiveBallModelMeshes(model);  // a hidden model has none until it is needed
  const std::vector<platform::MeshRenderer*> parts = model.GetComponentsInChildren<platform::MeshRenderer>(true);
  // True, not false, because false makes the caller drop the whole queue; front() below also needs
  // at least one part.
  if (parts.empty()) return true;
  // Growing from the first part's own box, not from a zero one, keeps the origin out of the frame
  // when a model lies away from it.
  platform::Bounds bounds = parts.front()->bounds();
  for (const platform::MeshRenderer* part : parts) {
    const platform::Bounds b = part->bounds();
    bounds.min = glm::min(bounds.min, b.min);
    bounds.max = glm::max(bounds.max, b.max);
  }
  const glm::vec3 size = bounds.size();
  platform::PictureShot shot;
  shot.target = bounds.center();
  // Half the longest side: a model 2 x 3 x 1 units gives 1.5.
  shot.radius = std::max({size.x, size.y, size.z}) * 0.5f;
  // From the front and a little above, as the player sees the ball.
  shot.direction = glm::normalize(glm::vec3(0, -0.4f, 1));
  const platform::Color kept = ballMaterial.color;
  ballMaterial.color = Settings::GetColorBolaCustomColor(model.name);
  const std::vector<platform::Renderer*> renderers(parts.begin(), parts.end());
  platform::RenderFrame frame;
  platform::CollectPicture(renderers, shot, frame);
  std::vector<std::uint8_t> picture = render->DrawPicture(frame, {kBallPicturePixels, kBallPicturePixels});
  // Put back before the empty check, so a failed draw restores the colour as well.
  ballMaterial.color = kept;
  if (picture.empty()) return false;
  platform::UISprites::RegisterColor(BallPictureName(model.name), {kBallPicturePixels, kBallPicturePixels},
                                     std::move(picture));
  return true;
}

}  // namespace

std::string BallPictureName(std::string_view ball) {
  return "ball_" + std::string(ball);
}

void ShootBallPicturesLater(platform::GameObject& holder, std::shared_ptr<platform::Material> ballMaterial,
                            platform::Ref<StoreController> store) {
  platform::FrameSteps* steps = nullptr;
  for (const platform::Transform* child : holder.transform().children()) {
    platform::GameObject& model = *child->gameObject();
    if (platform::UISprites::Find(BallPictureName(model.name))) continue;
    if (!steps) steps = platform::GameObject::Create("BallPictures")->AddComponent<platform::FrameSteps>();
    // The model and the store may be gone when the step runs, so both are tested inside it; the
    // shared pointer keeps the material alive until then.
    steps->Add([steps, model = platform::Ref(&model), store, ballMaterial] {
      if (!model) return;
      if (!Shoot(*model, *ballMaterial)) {
        steps->Clear();  // no pictures here: the rest would draw none either
        return;
      }
      // A model without parts counts as shot but registers nothing, so the sprite is looked up
      // again before an image is switched on.
      if (!store || !platform::UISprites::Find(BallPictureName(model->name))) return;
      for (const platform::Ref<platform::GameObject>& item : store->items) {
        // There is no break after a match: items that share the ball's name are all shown.
        if (!item || item->name != model->name) continue;
        if (platform::Transform* face = item->transform().Find("imagen")) {
          if (auto* picture = face->gameObject()->GetComponent<platform::Image>()) picture->SetEnabled(true);
        }
      }
    });
  }
}

}  // namespace torre
