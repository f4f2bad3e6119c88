/*
 * Each frame tests the object's position alone against the main camera; its size plays no part in
 * the decision.
 */
#include "ball/destroy_when_above_screen.h"

#include "ball/renderer_extensions.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace torre {

void DestroyWhenAboveScreen::Update() {
  if (RendererExtensions::IsAboveScreen(transform().position(), platform::Camera::main())) {
    platform::Destroy(gameObject());
  }
}

}  // namespace torre
