#pragma once
// The strip of store pages: the platform's scroll view drags it; this keeps it within
// its ends while dragging, follows the finger with the current page (dots and title
// too) and glides it to rest exactly on one page.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace torre {

class StoreController;
class StorePageDotsController;

class StoreScrollRectSnap : public platform::Component {
 public:
  platform::Ref<StoreController> sc;
  platform::Ref<StorePageDotsController> spdc;
  platform::Ref<platform::RectTransform> panel;            // the strip; its anchored x scrolls
  std::vector<platform::Ref<platform::GameObject>> pages;  // left to right, named after their content
  platform::Ref<platform::RectTransform> center;           // the reference point that picks the page while dragging
  float lerpEase = 10;
  platform::Ref<platform::Text> pageText;

  std::vector<float> distances;
  bool dragging = false;
  glm::vec3 panelPositionAtStartDrag{0.0f};
  glm::vec2 dragStartPosition{0.0f};
  int dragDirection = 0;
  int pageDistance = 0;
  int minPageNum = 0;

  void Start() override;
  void Update() override;

  // The scroll view's drag events.
  void StartDrag(const platform::PointerEventData& data);
  void Dragging(const platform::PointerEventData& data);
  void EndDrag(const platform::PointerEventData& data);

  // One page on (or back) when `changePage`; whether a further page exists that way.
  bool NextPage(bool changePage);
  bool PrevPage(bool changePage);
  void OnPageChange();
  void LerpToPage(float position);
  void AdjustLimitsOnDrag();
};

}  // namespace torre
