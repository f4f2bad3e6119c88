#pragma once
// The row of dots under the store pages: the current page's dot stands out.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
}  // namespace platform

namespace torre {

class StorePageDotsController : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Image>> dots;  // one per page
  float alphaDesactivado = 40;                       // percent
  float alphaActivado = 100;                         // percent

  void ActivarDot(int pos);
};

}  // namespace torre
