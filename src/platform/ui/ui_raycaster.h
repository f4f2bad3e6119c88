#pragma once
// Which UI graphic a screen point hits: the topmost active, enabled raycast target
// whose rect holds the point, whose masks let it through and whose canvas groups
// block raycasts. Topmost is the last drawn: the higher canvas order, then the
// deeper child, then the later sibling.
// Reads the geometry of the last layout pass (run Canvas::ForceUpdateCanvases()
// first when the UI changed since).
#include <glm/glm.hpp>

namespace platform {

class Graphic;

class UIRaycaster {
 public:
  [[nodiscard]] static Graphic* Raycast(glm::vec2 screenPoint);
};

}  // namespace platform
