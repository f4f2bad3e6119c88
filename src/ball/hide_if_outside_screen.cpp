/*
 * Tests the corners of the object's RectTransform at intervals and switches the object off when
 * none is visible.
 */
#include "ball/hide_if_outside_screen.h"

#include "ball/renderer_extensions.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace torre {

void HideIfOutsideScreen::Update() {
  // Four calls return here with i at 1 to 4; the fifth resets it and looks.
  if (++i < 5) return;
  i = 0;
  const platform::RectTransform* rect = gameObject()->GetComponent<platform::RectTransform>();
  if (!rect) {
    // The look keeps recurring, so this flag limits the error to one log line per component.
    if (!reportedMissingRect_) {
      platform::Debug::LogError("HideIfOutsideScreen: " + gameObject()->name +
                                " has no RectTransform; put it on a UI object.");
      reportedMissingRect_ = true;
    }
    return;
  }
  // Without a main camera no corner counts as visible, so the element is hidden then too.
  if (!RendererExtensions::IsVisibleFrom(*rect, platform::Camera::main())) gameObject()->SetActive(false);
}

}  // namespace torre
