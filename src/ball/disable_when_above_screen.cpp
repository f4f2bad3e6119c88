/*
 * Switches its object off once its position projects past the top edge; leaving by another edge
 * has no effect.
 */
#include "ball/disable_when_above_screen.h"

#include "ball/renderer_extensions.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace torre {

void DisableWhenAboveScreen::Update() {
  if (RendererExtensions::IsAboveScreen(transform().position(), platform::Camera::main())) {
    gameObject()->SetActive(false);
  }
}

}  // namespace torre
