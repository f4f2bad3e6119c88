/*
 * Highlights one dot by alpha, given in percent; a `pos` outside the list dims them all, and unset
 * dots are skipped.
 */
#include "store/store_page_dots_controller.h"

#include "platform/ui/image.h"

namespace torre {

void StorePageDotsController::ActivarDot(int pos) {
  for (std::size_t i = 0; i < dots.size(); ++i) {
    platform::Image* dot = dots[i].get();
    if (!dot) continue;
    platform::Color c = dot->color;
    c.a = (static_cast<int>(i) == pos ? alphaActivado : alphaDesactivado) / 100.0f;
    dot->SetColor(c);
  }
}

}  // namespace torre
