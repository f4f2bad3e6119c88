/*
 * Walks the root canvases and their draw lists backwards, so what is drawn last is tested first
 * and the first match wins.
 */
#include "platform/ui/ui_raycaster.h"

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

Graphic* UIRaycaster::Raycast(glm::vec2 screenPoint) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvases();
  std::vector<UIDrawItem> items;
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    items.clear();
    (*canvas)->CollectDrawList(items);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      Graphic* graphic = item->graphic;
      // A graphic that fails here is passed over rather than ending the search, so one beneath it
      // can still be hit.
      if (!graphic->raycastTarget || !item->blocksRaycasts) continue;
      if (item->clip && !item->clip->Contains(screenPoint)) continue;
      if (item->rect->ContainsScreenPoint(screenPoint)) return graphic;
    }
  }
  return nullptr;
}

}  // namespace platform
